// KC_RENDER's frames: each frame is recorded as it is queued and compared with the picture on
// screen; a frame like it is neither drawn nor presented, and where the device can show part of its
// back buffer a small change is drawn and shown in the rectangles around it alone.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/result_codes.h"
#include "engine/platform/memory.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"

namespace KOR {

namespace {

bool fIsDraw(KC_FRAME_RECORD::KIND kind) { return kind == KC_FRAME_RECORD::BATCH || kind == KC_FRAME_RECORD::POINTS; }

}  // namespace

int KC_RENDER::fBeginFrame() {
    if (frameState != IDLE || !_started || !_windowShown || !deviceMissing.empty()) return -1;
    KC_DEVICE_STATUS status = _backend->fDeviceStatus();
    if (status == KC_DEVICE_STATUS::LOST) {
        // What was on screen may be gone by the time the device is back.
        fDrawWhole(1);
        return -1;
    }
    // A device that could not be made or reset last time gets another try, like one that asks for it.
    if (status == KC_DEVICE_STATUS::NOT_RESET || !_deviceReady) {
        fLog("D3DERR_DEVICENOTRESET");
        ResetDevice();
        return RESULT_DEVICE_RESET;
    }
    KC_VEC2I drawable;
    fPlatform()->fDrawableSize(drawable.x, drawable.y);
    if (drawable != _fittedDrawable) fFitDrawable(drawable);
    if (!_backend->fBeginScene()) {
        fLog("ERROR BeginScene");
        return 0;
    }
    _live = _wholeFrames > 0 || clearColor != _shown.clearColor;
    _wholeFrames = std::max(0, _wholeFrames - 1);
    _partial = _backend->fCanPresentRect();
    _toClip = world * view * projection;
    _damage.fClear();
    _startDevice = _device;
    _frame.fBegin(clearColor);
    if (_live && !_backend->fClear(clearColor, 1.0f)) {
        fDrawWhole(1);
        return -1;
    }
    frameState = IN_SCENE;
    drawRequests = batches = stateChanges = 0;
    return 1;
}

void KC_RENDER::fEndFrame() {
    if (frameState != IN_SCENE) return;
    fFlush();
    std::vector<KC_RECTI> rects;
    bool changed = _live;
    if (!_live && !_frame.fSameDraws(_shown)) {
        // Where the device shows rectangles, only those around what differs are drawn again.
        _damage.fClear();
        if (!_partial || !_diff.fDamage(_frame, _shown, _toClip, _damage) || !fDamageRects(rects)) fGoLive();
        // Batched otherwise, but every primitive the same: the picture has not changed.
        changed = _live || !_damage.fEmpty();
    }
    frameState = IDLE;
    lastFrameShown = changed;
    lastRects = _live ? std::vector<KC_RECTI>() : rects;
    if (!changed) {
        _backend->fEndScene();
        // Nothing of this frame reached the device, which still holds what the last one left.
        currentState = _shownEnd.state;
        currentTexture = _shownEnd.texture;
        _device = _shownEnd.device;
        // A still picture after pictures came and went: what decoding and releasing left free on
        // the heap goes back to the system, once, while nothing is happening.
        if (_texturesChanged) fReturnFreeMemory();
        _texturesChanged = false;
        return;
    }
    ++framesShown;
    if (_live) {
        _backend->fEndScene();
        _backend->fPresent();
    } else {
        ++framesShownInPart;
        fDrawInside(rects);
    }
    std::swap(_frame, _shown);
    _shownEnd = fTracked();
}

void KC_RENDER::fDrawInside(const std::vector<KC_RECTI>& rects) {
    // Where each primitive lands, once for every rectangle.
    const size_t count = _frame.fPrimitives().size();
    _primitiveRects.resize(count);
    for (size_t p = 0; p < count; ++p) {
        KC_FRAME_RECORD::BOX box;
        _primitiveRects[p] = _frame.fPrimitiveBox(p, _toClip, box) ? fPixelRect(box) : KC_RECTI{0, 0, -1, -1};
    }
    // Each rectangle is cleared and gets what reaches into it, in the frame's order: the window
    // keeps the rest of its picture.
    std::vector<bool> reaches(count);
    for (size_t i = 0; i < rects.size(); ++i) {
        const KC_RECTI& r = rects[i];
        for (size_t p = 0; p < count; ++p) {
            const KC_RECTI& q = _primitiveRects[p];
            reaches[p] = q.width < 0 ||
                         (q.x < r.x + r.width && r.x < q.x + q.width && q.y < r.y + r.height && r.y < q.y + q.height);
        }
        if (i > 0) fSendStartState();
        _backend->fSetClip(&r);
        if (!_backend->fClear(clearColor, 1.0f)) fDrawWhole(1);
        _frame.fReplayInside(*_backend, reaches);
    }
    _backend->fSetClip(nullptr);
    _backend->fEndScene();
    for (const KC_RECTI& rect : rects) _backend->fPresentRect(rect);
}

void KC_RENDER::fWindowExposed() {
    _windowShown = true;
    fDrawWhole(SETTLE_FRAMES);
}

void KC_RENDER::fWindowHidden() { _windowShown = false; }

void KC_RENDER::fGoLive() {
    if (_live) return;
    _live = true;
    _backend->fClear(clearColor, 1.0f);
    _frame.fReplay(*_backend);
}

void KC_RENDER::fSent() {
    if (frameState != IN_SCENE) {
        _outside.fReplay(*_backend);
        _outside.fBegin({});
    } else if (_live) {
        _frame.fReplay(*_backend, _frame.commands.size() - 1);
    } else if (!_partial && fIsDraw(_frame.commands.back().kind) && !_frame.fLastDrawMatches(_shown)) {
        // Shown only whole, a frame is drawn from its first draw that differs from the picture on
        // screen; where parts can be shown, what differs is found once the frame is complete.
        fGoLive();
    }
}

KC_RECTI KC_RENDER::fPixelRect(const KC_FRAME_RECORD::BOX& box) const {
    const KC_VEC2I size = _fittedDrawable;
    // Filtering, line width and pixel-centre rounding reach a pixel or so past the geometry.
    constexpr int MARGIN = 2;
    const auto pixelX = [&](float x) { return (std::clamp(x, -1.0f, 1.0f) + 1.0f) * 0.5f * size.x; };
    const auto pixelY = [&](float y) { return (1.0f - std::clamp(y, -1.0f, 1.0f)) * 0.5f * size.y; };
    const int x0 = std::max(0, static_cast<int>(std::floor(pixelX(box.x0))) - MARGIN);
    const int x1 = std::min(size.x, static_cast<int>(std::ceil(pixelX(box.x1))) + MARGIN);
    const int y0 = std::max(0, static_cast<int>(std::floor(pixelY(box.y1))) - MARGIN);
    const int y1 = std::min(size.y, static_cast<int>(std::ceil(pixelY(box.y0))) + MARGIN);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool KC_RENDER::fDamageRects(std::vector<KC_RECTI>& rects) const {
    const KC_VEC2I size = _fittedDrawable;
    if (size.x <= 0 || size.y <= 0) return false;
    long area = 0;
    for (const KC_FRAME_RECORD::BOX& box : _damage.boxes) {
        rects.push_back(fPixelRect(box));
        area += static_cast<long>(rects.back().width) * rects.back().height;
    }
    // Past half the picture, clipping saves too little to be worth a frame of its own kind.
    return 2 * area <= static_cast<long>(size.x) * size.y;
}

void KC_RENDER::fSendStartState() {
    _backend->fSetBlending(_startDevice.blending);
    _backend->fSetAdditive(_startDevice.additive);
    _backend->fSetFilter(_startDevice.filter);
    _backend->fSetDepthTest(_startDevice.depthTest);
    _backend->fSetPointSprites(_startDevice.pointSprites);
    _backend->fBindTexture(_startDevice.texture);
}

void KC_RENDER::fSetting(KC_FRAME_RECORD::KIND kind, uint32_t value) {
    fRecord().fSetting(kind, value);
    fSent();
}

void KC_RENDER::fUnrecordedChange() {
    fDrawWhole(1);
    if (frameState == IN_SCENE) fGoLive();
}

}  // namespace KOR
