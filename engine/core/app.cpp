#include "engine/core/app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/window.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/files.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/message_box.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"

namespace KOR {

namespace {

// The engine's own image-released handler: a widget dropping a texture hands it back here.
void fImageReleased(void* argument) {
    auto* texture = static_cast<KC_TEXTURE*>(argument);
    // The texture is looked up by its address, so one the loader has no record of, or a release
    // that comes when there is no loader, is ignored.
    KC_RESOURCE* record = gLoader ? gLoader->fFindByContent(texture) : nullptr;
    if (record && record->kind == KC_RESOURCE::TEXTURE) {
        gLoader->fUnscribeImage(texture);
        fLog("texture unscribed");
    }
}

// Leading decimal digits of text; 0 when it does not start with one.
int fLeadingInt(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

KC_APP* kcAPP() {
    static std::unique_ptr<KC_APP> app;
    if (!app) app = std::make_unique<KC_APP>();
    return app.get();
}

KC_APP::KC_APP() {
    gInput = nullptr;
    gRender = nullptr;
    gTimer = nullptr;
    gRandom = nullptr;
    gWindow = nullptr;
    gApp = this;
    gMixer = nullptr;
    gLoader = nullptr;
    gFileSystem = fGetFileSystem();
}

KC_APP::~KC_APP() {
    fRelease();
    if (gApp == this) gApp = nullptr;
}

namespace {
// Frees what the application made and clears the global when it still points there.
template <typename T>
void fReleaseInstance(std::unique_ptr<T>& owned, T*& global) {
    if (!owned) return;
    // The global is cleared before the object is destroyed, so code running in the destructor
    // already finds null. A global that points to some other instance is left alone.
    if (global == owned.get()) global = nullptr;
    owned.reset();
}
}  // namespace

void KC_APP::fRelease() {
    fReleaseInstance(_loader, gLoader);
    fReleaseInstance(_mixer, gMixer);
    fReleaseInstance(_random, gRandom);
    fReleaseInstance(_timer, gTimer);
    fReleaseInstance(_render, gRender);
    fReleaseInstance(_window, gWindow);
    fReleaseInstance(_input, gInput);
}

int KC_APP::fStart(const std::string& title) {
    fRelease();
    gameName = title;
    fPlatform()->fScreenSize(screenWidth, screenHeight);

    _input = std::make_unique<KC_INPUT>();
    gInput = _input.get();
    fLog("Input initialised");

    _window = std::make_unique<KC_WINDOW>();
    gWindow = _window.get();
    gWindow->width = resolutionWidth;
    gWindow->height = resolutionHeight;
    fLog(gWindow->fInit(gameName) ? "Window initialised" : "Window creation error");

    _render = std::make_unique<KC_RENDER>(renderBackend.release());
    gRender = _render.get();
    fLog(gRender->fInit(gWindow, 0.1f, 0.0f) == 1 ? "Render initialised" : "Render error");
    if (!gRender->deviceMissing.empty()) {
        // Nothing could ever be drawn: the player is told what the system lacks, and the game ends.
        fShowErrorBox(gameName, gameName + " cannot draw: the graphics driver lacks " + gRender->deviceMissing + ".");
        fSetExitStatus(1);
        return -1;
    }

    _timer = std::make_unique<KC_TIMER>();
    gTimer = _timer.get();
    gTimer->publish = &gFrameDelta;
    fLog("Timer initialised");

    _random = std::make_unique<KC_RANDOM>(0);
    gRandom = _random.get();
    fLog("Random initialised");

    _mixer = std::make_unique<KC_MIXER>(audioBackend.release());
    gMixer = _mixer.get();
    gMixer->fInit();
    fLog("Sound initialised");

    _loader = std::make_unique<KC_RESOURCE_LOADER>();
    gLoader = _loader.get();
    fLog("Resouce loader inited");

    gSlots.imageReleased = fCreateCallback(fImageReleased, "image released");
    fInvoke(gSlots.init);
    // The init callback may have chosen the window's mode: it shows now, once, in that mode.
    if (gWindow->created && !gWindow->placed) fSetResolution(resolutionWidth, resolutionHeight, fullScreen);
    return 0;
}

void KC_APP::fRun() {
    fLog("Start");
    if (!gInput || !gRender || !gRandom) {
        fLog("Some component does not exist? or you may fogot initialise game class");
        return;
    }
    if (!gWindow || !gWindow->created) {
        // Without a window nothing can be shown and no close request can ever arrive.
        fLog("No window: the frame loop does not start");
        return;
    }
    running = true;
    fInvoke(gSlots.start);
    // The desktop waits between two passes (fWait); in the browser the page's next animation frame
    // is the wait, and only the pass is called (engine/platform/frame_loop.h).
    fPlatformRunFrames(
        [](void* app) {
            static_cast<KC_APP*>(app)->fPass();
            return static_cast<KC_APP*>(app)->running;
        },
        [](void* app) { static_cast<KC_APP*>(app)->fWait(); }, this);
}

void KC_APP::fPass() {
    fUpdateStep();
    fRenderStep();
}

float KC_APP::fUntilUpdate() const {
    if (upsLimit == 0) return 0.0f;
    const float target = (1.0f / float(upsLimit)) * float(updatesThisSecond + 1);
    // The accumulator holds the time up to this pass's tick; the pass itself took some since.
    const float since = static_cast<float>(fPlatform()->fMilliseconds() - pacingTimer.previousTime) / 1000.0f;
    return std::max(0.0f, target - (updateAccumulator + since));
}

bool KC_APP::fResting() const {
    if (!(quietFor > 0.0f) || _inputCame || !gRender) return false;
    return gRender->fHidden() || (_drawnSinceUpdate && gRender->fStill());
}

float KC_APP::fWaitSeconds() const {
    const float pace = fUntilUpdate();
    if (!fResting()) return pace;
    const float since = static_cast<float>(fPlatform()->fMilliseconds() - _updatedAt) / 1000.0f;
    const float sound = gMixer ? gMixer->fUpdateWithin() : FOREVER;
    return std::max(pace, std::min({quietFor, sound, LONGEST_REST}) - since);
}

void KC_APP::fWait() {
    // The update pace first, as when things move: an event that ends the rest cannot bring the next
    // update any sooner than that.
    const float pace = fUntilUpdate();
    if (pace > 0.0f) fPlatform()->fSleep(static_cast<uint32_t>(std::ceil(pace * 1000.0f)));
    const float rest = fWaitSeconds();
    if (!fResting() || rest <= 0.0f) return;
    const uint32_t before = fPlatform()->fMilliseconds();
    fPlatform()->fWaitForEvent(static_cast<uint32_t>(std::ceil(rest * 1000.0f)));
    // Time spent resting is no second the machine kept pace in: the pass after it begins a new one.
    _rested = fPlatform()->fMilliseconds() != before;
}

bool KC_APP::fIsUpdateDue() {
    const float tick = pacingTimer.fTick();
    if (_rested) {
        // After a rest the update is due at once, the first of a new second of updates and frames,
        // so that the rest neither brings a burst of updates to catch up nor lowers the FPS limit.
        _rested = false;
        _restEnded = true;
        updateAccumulator = upsLimit == 0 ? 0.0f : 1.0f / float(upsLimit);
        renderAccumulator = 0.0f;
        updatesThisSecond = framesThisSecond = 0;
        return true;
    }
    updateAccumulator += tick;
    if (upsLimit == 0) return true;
    float target = (1.0f / float(upsLimit)) * float(updatesThisSecond + 1);
    // Not due yet: fWait sleeps until it is.
    return target <= updateAccumulator;
}

void KC_APP::fUpdateStep() {
    if (!fIsUpdateDue()) return;
    ++updatesThisSecond;
    if (updateAccumulator >= 1.0f) {
        measuredUps = updatesThisSecond;
        updateAccumulator = 0.0f;
        updatesThisSecond = 0;
    }
    if (gTimer) gTimer->fTick();
    _updatedAt = fPlatform()->fMilliseconds();
    _drawnSinceUpdate = false;
    quietFor = 0.0f;
    fInvoke(gSlots.update);
    if (gInput) gInput->fEndUpdate();
    if (gMixer) gMixer->fUpdate();
    _inputCame = fPumpMessages(gInput, gWindow);
}

bool KC_APP::fIsRenderDue() {
    // The first pass after a rest counts one frame's time, not the rest's.
    renderAccumulator += _restEnded && fpsLimit > 0 ? 1.0f / float(fpsLimit) : gFrameDelta;
    _restEnded = false;
    if (fpsLimit == 0) return true;
    float target = (1.0f / float(fpsLimit)) * float(framesThisSecond + 1);
    return target <= renderAccumulator;
}

void KC_APP::fRenderStep() {
    if (!fIsRenderDue()) return;
    if (!gRender || gRender->fBeginFrame() != 1) return;
    int n = ++framesThisSecond;
    if (renderAccumulator >= 1.0f) {
        measuredFps = n;
        renderAccumulator = 0.0f;
        framesThisSecond = 0;
        // The limit follows what the machine sustained, never below 30 by this rule, never back up.
        if (n < fpsLimit && n >= 30) fpsLimit = n;
    }
    fInvoke(gSlots.draw);
    gRender->fEndFrame();
    _drawnSinceUpdate = true;
}

void KC_APP::fSetResolution(int width, int height, bool full) {
    resolutionWidth = width;
    resolutionHeight = height;
    fullScreen = full;
    // Before fStart neither global exists, so the size is only stored. Otherwise the window
    // changes mode first, then the renderer follows, and the camera is applied again for the new
    // size.
    if (gWindow) gWindow->fSetMode(width, height, full, desktopFullScreen);
    if (gRender) {
        gRender->fResolutionChange(width, height, full, desktopFullScreen);
        gRender->fApplyCamera();
    }
}

int KC_APP::fAddPack(const char* path, const char* password) {
    return gLoader ? gLoader->fAddPack(path, password) : -1;
}

KC_TEXTURE* KC_APP::fSubscribeImage(const char* name) {
    return gLoader ? gLoader->fSubscribeImage(name) : (gRender ? gRender->defaultTexture : nullptr);
}

int KC_APP::fUnsubscribeImage(KC_TEXTURE* texture) { return gLoader ? gLoader->fUnscribeImage(texture) : 0; }

std::string KC_APP::fSettingsFolder() const {
    const char* documents = gFileSystem ? gFileSystem->fGetUserFolder() : nullptr;
    return std::string(documents ? documents : ".") + "/" + companyName + "/" + gameName;
}

void KC_APP::fSaveEngineConfig() {
    std::string folder = fSettingsFolder();
    if (gFileSystem->fPathKind(folder) == 0) gFileSystem->fCreateFolders(folder);
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("tessel_settings");
    root.append_attribute("game_name") = gameName.c_str();
    root.append_attribute("company_name") = companyName.c_str();
    char resolution[64];
    // The precision pads each number to at least three digits, so 64 is written as 064;
    // fLeadingInt reads it back as 64.
    std::snprintf(resolution, sizeof resolution, "%.*i %.*i", 3, resolutionWidth, 3, resolutionHeight);
    root.append_attribute("resolution") = resolution;
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
    const std::string bytes = text.str();
    if (!fPlatformWriteFileAtomic(folder + "/config.xml", bytes.data(), bytes.size()))
        fLog("Cant save " + folder + "/config.xml");
}

void KC_APP::LoadEngineConfig() {
    fLog("-LoadEngineConfig");
    std::string file = fSettingsFolder() + "/config.xml";
    // On a first run the current values are written out first, so the read below normally finds a
    // file.
    if (gFileSystem->fPathKind(file) == 0) fSaveEngineConfig();
    pugi::xml_document document;
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (fPlatformReadFile(file, bytes, size) == 1) {
        // load_buffer parses its own copy of the bytes, so they can be freed at once.
        document.load_buffer(bytes, size);
        std::free(bytes);
    }
    pugi::xml_node root = document.document_element();
    gameName = root.attribute("game_name").value();
    companyName = root.attribute("company_name").value();
    std::string resolution = root.attribute("resolution").value();
    std::vector<std::string> parts;
    size_t start = 0;
    // Splits at single spaces: "1024 768" gives "1024", then start moves to 5 and the rest, "768",
    // is the last piece. An empty text still gives one empty piece.
    while (start <= resolution.size()) {
        size_t space = resolution.find(' ', start);
        parts.push_back(resolution.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    // A missing attribute reads as empty text in pugixml and ends here with one piece, so the
    // resolution in use is kept.
    if (parts.size() < 2) return;
    resolutionWidth = fLeadingInt(parts[0]);
    resolutionHeight = fLeadingInt(parts[1]);
}

}  // namespace KOR
