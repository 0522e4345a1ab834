/*
 * Stands in for a graphics device by answering from plain fields and containers. Texture memory is
 * a map from handle to pixels, and the functions that write to it refuse an unknown or locked
 * texture or a render target. Setters leave the clip, blend, target and bound texture in fields,
 * and fDrawBatch copies them into its entry, so a recorded draw shows the state set by the calls
 * before it. Frame calls and state changes are also written as text into calls, which keeps their
 * order.
 */
#include "engine/render/recording_backend.h"

#include <algorithm>
#include <cstddef>

namespace KOR {

bool KC_RECORDING_BACKEND::fCreateDevice(std::string& missing) {
    ++creates;
    missing = lacking;
    // A non-empty lacking rules the device out even when creatable is true. With creatable false
    // and lacking empty, creation fails and missing comes back empty.
    hasDevice = creatable && lacking.empty();
    if (hasDevice) status = KC_DEVICE_STATUS::OK;
    return hasDevice;
}

KC_RESET_RESULT KC_RECORDING_BACKEND::fResetDevice(int, int) {
    ++resets;
    // A failed reset leaves status alone, so a simulated loss lasts until a reset reports OK or a
    // device is created.
    if (resetResult == KC_RESET_RESULT::OK) status = KC_DEVICE_STATUS::OK;
    return resetResult;
}

bool KC_RECORDING_BACKEND::fCreateBuffers(int, int, int) {
    buffersExist = true;
    return true;
}

uint32_t KC_RECORDING_BACKEND::fCreateTexture(int width, int height) {
    // Handles count up from 1, which leaves 0 to mean no texture.
    uint32_t handle = _nextHandle++;
    TEXTURE& t = textureMemory[handle];
    t.width = width;
    t.height = height;
    t.pixels.assign(static_cast<size_t>(width) * height, 0);
    return handle;
}

void KC_RECORDING_BACKEND::fReleaseTexture(uint32_t texture) { textureMemory.erase(texture); }

uint32_t* KC_RECORDING_BACKEND::fLockTexture(uint32_t texture) {
    auto found = textureMemory.find(texture);
    if (found == textureMemory.end() || found->second.locked || found->second.target) return nullptr;
    found->second.locked = true;
    // The pointer leads into the pixel vector itself and holds only while that vector keeps its
    // size, so fResizeTexture refuses a locked texture.
    return found->second.pixels.data();
}

bool KC_RECORDING_BACKEND::fUnlockTexture(uint32_t texture) {
    auto found = textureMemory.find(texture);
    if (found == textureMemory.end() || !found->second.locked) return false;
    found->second.locked = false;
    ++uploads;
    return true;
}

bool KC_RECORDING_BACKEND::fResizeTexture(uint32_t texture, int height) {
    auto found = textureMemory.find(texture);
    if (found == textureMemory.end() || found->second.locked || found->second.target || height <= 0) return false;
    TEXTURE& t = found->second;
    // Rows lie one after another and the width stays, so the rows that remain keep their place. A
    // texture 4 wide that grows from 2 to 3 rows goes from 8 to 12 pixels, the last 4 zero.
    t.pixels.resize(static_cast<size_t>(t.width) * height, 0);
    t.height = height;
    return true;
}

bool KC_RECORDING_BACKEND::fUploadRect(uint32_t texture, int x, int y, int width, int height, const uint32_t* pixels) {
    auto found = textureMemory.find(texture);
    if (found == textureMemory.end() || found->second.locked || found->second.target) return false;
    TEXTURE& t = found->second;
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t.width || y + height > t.height) return false;
    // The source is packed at width pixels a row, while the destination steps by the texture's
    // width: in a texture 8 wide, a rectangle at x 2, y 1 starts at pixel 10.
    for (int row = 0; row < height; ++row)
        std::copy(pixels + static_cast<size_t>(row) * width, pixels + static_cast<size_t>(row + 1) * width,
                  t.pixels.begin() + static_cast<ptrdiff_t>(y + row) * t.width + x);
    ++rectUploads;
    return true;
}

uint32_t KC_RECORDING_BACKEND::fCreateTarget(int width, int height) {
    uint32_t handle = fCreateTexture(width, height);
    textureMemory[handle].target = true;
    return handle;
}

bool KC_RECORDING_BACKEND::fSetRenderTarget(uint32_t target) {
    // Handle 0 is the screen and needs no entry in the map.
    if (target && !textureMemory.count(target)) return false;
    renderTarget = target;
    calls.push_back("target " + std::to_string(target));
    return true;
}

bool KC_RECORDING_BACKEND::fBeginScene() {
    // Recorded even when sceneBegins makes the call fail.
    calls.push_back("begin scene");
    return sceneBegins;
}

bool KC_RECORDING_BACKEND::fClear(uint32_t argb, float) {
    calls.push_back("clear " + std::to_string(argb));
    return true;
}

void KC_RECORDING_BACKEND::fSetClip(const KC_RECTI* rect) {
    clipped = rect != nullptr;
    clip = rect ? *rect : KC_RECTI{};
    calls.push_back(rect ? "clip " + std::to_string(rect->x) + " " + std::to_string(rect->y) + " " +
                               std::to_string(rect->width) + " " + std::to_string(rect->height)
                         : "clip off");
}

void KC_RECORDING_BACKEND::fPresentRect(const KC_RECTI& rect) { presentedRects.push_back(rect); }

bool KC_RECORDING_BACKEND::fSetTransforms(const KC_MATRIX& w, const KC_MATRIX& v, const KC_MATRIX& p) {
    world = w;
    view = v;
    projection = p;
    calls.push_back("transforms");
    return true;
}

void KC_RECORDING_BACKEND::fDrawBatch(KC_PRIMITIVE primitive, int primitiveCount, const KC_VERTEX* vertices,
                                      int vertexCount, const uint16_t* indices, int indexCount) {
    // The geometry is copied, so the entry stays as drawn when the caller reuses its arrays.
    DRAW draw{primitive, primitiveCount, boundTexture, renderTarget, {vertices, vertices + vertexCount},
              {},        additive,       clipped,      clip};
    if (indices) draw.indices.assign(indices, indices + indexCount);
    draws.push_back(std::move(draw));
}

void KC_RECORDING_BACKEND::fDrawPoints(const KC_POINT_VERTEX*, int count, int offset) {
    pointDraws.push_back({count, offset, boundTexture});
}

bool KC_RECORDING_BACKEND::fReadPixels(uint32_t, KC_VEC2I&, std::vector<uint32_t>&) {
    return false;  // nothing is rasterised
}

void KC_RECORDING_BACKEND::fClearRecord() {
    // The counters and presentedRects are kept as well.
    draws.clear();
    pointDraws.clear();
    calls.clear();
}

KC_RENDER_BACKEND* fCreateRecordingBackend() { return new KC_RECORDING_BACKEND; }

}  // namespace KOR
