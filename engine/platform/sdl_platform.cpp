// The SDL2 backend of the platform seam: one window with the target's GL context (gl_target.h), its
// events, the cursor, the millisecond clock and sleep.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <exception>
#include <random>
#include <vector>

#include "engine/core/key_codes.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/platform/game_controllers.h"
#include "engine/platform/gl_target.h"
#include "engine/platform/image_decode.h"
#include "engine/platform/keymap.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_audio_backend.h"
#if KOR_GLX
#include "engine/platform/glx_present.h"
#endif
#if KOR_WEB
#include "engine/platform/canvas_web.h"
#endif

namespace KOR {

namespace {

// A window smaller than this would make the picture too small to play.
constexpr int SMALLEST_WINDOW[2] = {320, 240};
// How often a wait for events looks for them where SDL cannot sleep until they come.
constexpr int LOOK_EVERY = 10;

class KC_SDL_PLATFORM : public KC_PLATFORM {
public:
    uint32_t fMilliseconds() override {
        fInitTimer();
        return SDL_GetTicks();
    }

#if KOR_WEB
    // The page runs a pass per frame of its own; waiting in one would hold the page up.
    void fSleep(uint32_t) override {}
#else
    void fSleep(uint32_t milliseconds) override { SDL_Delay(milliseconds); }
#endif

    uint32_t fEntropy() override {
        // The clock alone would give two programs started together the same deal; the system's
        // source alone may be missing in a sandbox. Mixed, each covers the other.
        const uint64_t ticks = SDL_GetPerformanceCounter() * 0x9E3779B97F4A7C15ull;
        uint32_t seed = static_cast<uint32_t>(ticks >> 32) ^ static_cast<uint32_t>(ticks);
        try {
            std::random_device device;
            seed ^= device();
        } catch (const std::exception& error) {
            fLog(std::string("no system entropy (") + error.what() + "): the deal is seeded from the clock");
        }
        return seed;
    }

    void fLocalDate(int& year, int& month, int& day) override {
        // The day the player sees on the system's clock; a clock before 1970 or a failed conversion
        // reads as the first day of the epoch rather than as nonsense.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) {
            fLog("the local date cannot be read: 1970-01-01 is used");
            year = 1970;
            month = day = 1;
            return;
        }
        year = local.tm_year + 1900;
        month = local.tm_mon + 1;
        day = local.tm_mday;
    }

    void fScreenSize(int& width, int& height) override {
        width = height = 0;
        if (!fInitVideo()) return;
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width = mode.w;
            height = mode.h;
        }
    }

    bool fCreateWindow(const std::string& caption, int width, int height) override {
        if (_window) return true;
        if (!fInitVideo()) return false;
        fAskForGlContext();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Nothing is drawn into the window with a depth test or a stencil (paint order decides, and
        // render targets carry their own): a window without them saves a buffer of its size.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
#if KOR_WEB
        // SDL keeps a resizable canvas at the size the page gives it, which SDL cannot change later.
        flags |= SDL_WINDOW_RESIZABLE;
#endif
        _window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!_window) {
            fLog(std::string("SDL window error: ") + SDL_GetError());
            return false;
        }
        _context = SDL_GL_CreateContext(_window);
        if (!_context) {
            // Most often a driver without the kind of context the device draws with: say which.
            fLog(std::string("SDL GL context error: ") + SDL_GetError() + "; the game needs an " + fGlContextName() +
                 " context");
            SDL_DestroyWindow(_window);
            _window = nullptr;
            return false;
        }
        SDL_GL_SetSwapInterval(0);  // presentation is immediate; the frame loop paces itself
        _presentRect = fRectPresentation();
        SDL_StartTextInput();
        return true;
    }

    bool fHasWindow() override { return _window != nullptr; }

    void fPlaceWindow(int x, int y, int width, int height, bool fullScreen) override {
        if (!_window) return;
#if KOR_WEB
        fPlaceCanvas(_window, fullScreen);
        return SDL_ShowWindow(_window);
#endif
        if (fullScreen) {
            // The window covers the display itself first: without a window manager to honour the
            // full-screen request it would keep its old place while drawing for the whole display.
            if (!(SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
                SDL_SetWindowPosition(_window, x, y);
                SDL_SetWindowSize(_window, width, height);
            }
            SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_SetWindowFullscreen(_window, 0);
            SDL_SetWindowBordered(_window, SDL_TRUE);
            SDL_SetWindowResizable(_window, SDL_TRUE);
            SDL_SetWindowMinimumSize(_window, SMALLEST_WINDOW[0], SMALLEST_WINDOW[1]);
            SDL_SetWindowSize(_window, width, height);
            SDL_SetWindowPosition(_window, x, y);
        }
        SDL_ShowWindow(_window);
    }

    void fWindowSize(int& width, int& height) override {
        width = height = 0;
        if (_window) SDL_GetWindowSize(_window, &width, &height);
    }

    void fSetCaption(const std::string& caption) override {
        if (_window) SDL_SetWindowTitle(_window, caption.c_str());
    }

    bool fSetWindowIcon(const std::string& path) override {
#if KOR_WEB
        // The page shows the game's icon as its own (dist/web).
        return _window != nullptr;
#endif
        KC_VEC2I size;
        std::vector<uint32_t> pixels;
        if (!_window || !fDecodeImageFile(path, size, pixels)) {
            fLog("No window icon " + path);
            return false;
        }
        // The decoded words are 0xAARRGGBB, which is SDL's ARGB8888.
        SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!icon) {
            fLog(std::string("SDL icon error: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowIcon(_window, icon);
        SDL_FreeSurface(icon);
        return true;
    }

    void fDrawableSize(int& width, int& height) override {
        width = height = 0;
        if (_window) SDL_GL_GetDrawableSize(_window, &width, &height);
    }

    void fSwapBuffers() override {
        if (_window) SDL_GL_SwapWindow(_window);
    }

    bool fCanPresentRect() override { return _window && _presentRect != RECT_NONE; }

    void fPresentRect(int x, int y, int width, int height) override {
        if (!_window) return;
        if (_presentRect == RECT_IN_PLACE) return SDL_GL_SwapWindow(_window);
#if KOR_GLX
        int drawableWidth = 0, drawableHeight = 0;
        SDL_GL_GetDrawableSize(_window, &drawableWidth, &drawableHeight);
        fGlxCopySubBuffer(x, drawableHeight - y - height, width, height);
#endif
    }

    bool fPollEvent(KC_PLATFORM_EVENT& out) override {
        if (!_videoReady) return false;
        SDL_Event event;
        while (!_controllers.fNext(SDL_GetTicks(), out)) {
            if (!SDL_PollEvent(&event)) return false;
            if (!_controllers.fTake(event, SDL_GetTicks()) && fTranslate(event, out)) return true;
        }
        return true;
    }

    bool fWaitForEvent(uint32_t milliseconds) override {
        // A held stick or D-pad sends nothing while it is held: its repeats wake the wait.
        const uint32_t wait = std::min(milliseconds, _controllers.fUntilRepeat(SDL_GetTicks()));
        const int timeout = static_cast<int>(std::min<uint32_t>(wait, INT32_MAX));
        if (!_videoReady) {
            SDL_Delay(static_cast<uint32_t>(timeout));
            return false;
        }
        // SDL sleeps on the window system's connection until an event or the time comes.
        if (_eventsWake) return SDL_WaitEventTimeout(nullptr, timeout) == 1;
        // A driver without a connection to sleep on (offscreen, dummy) would have SDL look every
        // millisecond: a look every few milliseconds is enough for its few events.
        for (int left = timeout;; left -= LOOK_EVERY) {
            SDL_PumpEvents();
            if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
            if (left <= 0) return false;
            SDL_Delay(static_cast<uint32_t>(std::min(left, LOOK_EVERY)));
        }
    }

    void fCursorPosition(int& x, int& y) override {
        x = _mouseX;
        y = _mouseY;
    }

    void fShowCursor(bool show) override {
        if (_videoReady) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }

private:
    // How part of a frame reaches the window: not at all (frames are presented whole); by
    // presenting the surface, which is the picture itself (the offscreen driver's single buffer, a
    // page's canvas that keeps its picture); by a GLX copy that keeps the back buffer, where the
    // target has GLX.
    enum RECT_PRESENTATION { RECT_NONE, RECT_IN_PLACE, RECT_COPY };

    static RECT_PRESENTATION fRectPresentation() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver) return RECT_NONE;
        if (SDL_strcmp(driver, "offscreen") == 0) return RECT_IN_PLACE;
#if KOR_WEB
        if (fCanvasKeepsPicture()) return RECT_IN_PLACE;
#endif
#if KOR_GLX
        // Only an X11 window can have a GLX context; asking anywhere else would load GLX for nothing.
        if (SDL_strcmp(driver, "x11") == 0 && fGlxCanCopySubBuffer()) return RECT_COPY;
#endif
        return RECT_NONE;
    }

    bool fInitVideo() {
        if (_videoReady) return true;
        if (_videoFailed) return false;
#if KOR_LINUX_DISPLAY
        // Without a display SDL falls back to an offscreen surface, and the game would render at
        // full speed for nobody. A video driver chosen on purpose (tests, kiosks) is respected.
        const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
        if (!(chosen && *chosen) && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
            fLog(
                "No display: DISPLAY and WAYLAND_DISPLAY are not set, so no window can open "
                "(SDL_VIDEODRIVER names a video driver explicitly)");
            _videoFailed = true;
            return false;
        }
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            fLog(std::string("SDL video error: ") + SDL_GetError());
            _videoFailed = true;
            return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
#if KOR_LINUX_DISPLAY
        // A DISPLAY where no server answers makes SDL fall back to a driver without a screen, where
        // the game would run unseen; only a driver chosen on purpose may be one.
        if (!(chosen && *chosen) && driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
            const char* x11 = SDL_getenv("DISPLAY");
            const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
            fLog(std::string("No display: no X server answers at DISPLAY=") + (x11 ? x11 : "") +
                 " and no Wayland compositor at WAYLAND_DISPLAY=" + (wayland ? wayland : "") +
                 ", so no window can open (SDL_VIDEODRIVER names a video driver explicitly)");
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            _videoFailed = true;
            return false;
        }
#endif
        _videoReady = true;
        _eventsWake = driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
        // Controllers are a nicety: without them the keyboard and the mouse still play.
        _controllers.fInit();
        return true;
    }

    void fInitTimer() {
        if (!_timerReady) _timerReady = SDL_InitSubSystem(SDL_INIT_TIMER) == 0;
    }

    bool fTranslate(const SDL_Event& event, KC_PLATFORM_EVENT& out) {
        out = KC_PLATFORM_EVENT{};
        switch (event.type) {
        case SDL_QUIT: out.type = KC_PLATFORM_EVENT::CLOSE; return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = KC_PLATFORM_EVENT::FOCUS_GAINED; return true;
            case SDL_WINDOWEVENT_FOCUS_LOST: out.type = KC_PLATFORM_EVENT::FOCUS_LOST; return true;
            case SDL_WINDOWEVENT_CLOSE: out.type = KC_PLATFORM_EVENT::CLOSE; return true;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: out.type = KC_PLATFORM_EVENT::EXPOSED; return true;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED: out.type = KC_PLATFORM_EVENT::HIDDEN; return true;
            default: return false;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = fVirtualKey(event.key.keysym.scancode, event.key.keysym.sym);
            if (code == 0) return false;
            out.type = event.type == SDL_KEYDOWN ? KC_PLATFORM_EVENT::KEY_DOWN : KC_PLATFORM_EVENT::KEY_UP;
            out.code = code;
            return true;
        }
        case SDL_TEXTINPUT:
            out.type = KC_PLATFORM_EVENT::TEXT;
            out.textLength = fUtf8ToUtf16(event.text.text, out.text, KC_PLATFORM_EVENT::TEXT_UNITS);
            return out.textLength > 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int code = event.button.button == SDL_BUTTON_LEFT     ? KEY_LEFT_BUTTON
                       : event.button.button == SDL_BUTTON_RIGHT  ? KEY_RIGHT_BUTTON
                       : event.button.button == SDL_BUTTON_MIDDLE ? KEY_MIDDLE_BUTTON
                                                                  : 0;
            if (code == 0) return false;
            _mouseX = event.button.x;
            _mouseY = event.button.y;
            out.type = event.type == SDL_MOUSEBUTTONDOWN ? KC_PLATFORM_EVENT::KEY_DOWN : KC_PLATFORM_EVENT::KEY_UP;
            out.code = code;
            return true;
        }
        case SDL_MOUSEMOTION:
            _mouseX = event.motion.x;
            _mouseY = event.motion.y;
            out.type = KC_PLATFORM_EVENT::MOUSE_MOVE;
            out.x = _mouseX;
            out.y = _mouseY;
            return true;
        case SDL_AUDIODEVICEADDED:
        case SDL_AUDIODEVICEREMOVED: fSdlAudioDeviceEvent(event.adevice); return false;
        default: return false;
        }
    }

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    RECT_PRESENTATION _presentRect = RECT_NONE;
    bool _videoReady = false;
    bool _eventsWake = false;  // the video driver can sleep until its events come
    bool _videoFailed = false;
    bool _timerReady = false;
    int _mouseX = 0, _mouseY = 0;
    KC_GAME_CONTROLLERS _controllers;
};

KC_PLATFORM* gPlatform = nullptr;

}  // namespace

KC_PLATFORM* fSdlPlatform() {
    static KC_SDL_PLATFORM platform;
    return &platform;
}

KC_PLATFORM* fPlatform() {
    if (!gPlatform) gPlatform = fSdlPlatform();
    return gPlatform;
}

KC_PLATFORM* fSetPlatform(KC_PLATFORM* platform) {
    KC_PLATFORM* previous = gPlatform;
    gPlatform = platform;
    return previous;
}

}  // namespace KOR
