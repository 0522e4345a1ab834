#pragma once
// The operating-system seam under the engine core: clock, sleep, display, the one window, its
// events, the cursor and the GL context. The SDL2 backend drives a real window; the virtual
// backend (tests, harness) runs on a scripted clock and injected events and can wrap the SDL
// backend so that the real GL context still exists. Nothing above engine/platform includes SDL.
#include <cstdint>
#include <string>

namespace KOR {

// One window event, already translated to the engine's vocabulary (virtual-key codes, UTF-16).
struct KC_PLATFORM_EVENT {
    enum TYPE {
        FOCUS_GAINED,
        FOCUS_LOST,
        CLOSE,
        KEY_DOWN,  // code = virtual-key code (mouse buttons 1, 2, 4 included)
        KEY_UP,
        MOUSE_MOVE,  // x, y = cursor position in window client pixels
        TEXT,        // text/textLength = UTF-16 units typed: by the key press before, or by an input method
        EXPOSED,     // the window's picture must be drawn again: shown, uncovered, restored, resized, moved
        HIDDEN,      // the window is hidden or minimised: nothing of it can be seen
    };
    TYPE type = FOCUS_GAINED;
    int code = 0;
    int x = 0, y = 0;
    static constexpr int TEXT_UNITS = 32;  // SDL's text events hold up to 31 bytes of UTF-8
    char16_t text[TEXT_UNITS] = {};
    int textLength = 0;
    bool controller = false;  // a key event of a game controller's button, stick or trigger
};

class KC_PLATFORM {
public:
    virtual ~KC_PLATFORM() = default;

    // A 32-bit millisecond counter that wraps like timeGetTime.
    virtual uint32_t fMilliseconds() = 0;
    virtual void fSleep(uint32_t milliseconds) = 0;
    // 32 bits nobody can foresee (the system's entropy mixed with a fine clock), for seeding a new
    // deal; the virtual backend gives a fixed sequence so that scripted runs deal alike.
    virtual uint32_t fEntropy() = 0;
    // Today's date on the player's clock, in the local time zone (no network asked): year, month
    // 1..12, day 1..31. The virtual backend gives a settable fixed date.
    virtual void fLocalDate(int& year, int& month, int& day) = 0;

    // Size of the primary display in pixels (0, 0 when there is no display).
    virtual void fScreenSize(int& width, int& height) = 0;

    // Creates the window (hidden until placed) with the target's GL context (gl_target.h). False when it
    // cannot.
    virtual bool fCreateWindow(const std::string& caption, int width, int height) = 0;
    virtual bool fHasWindow() = 0;
    // Windowed: client area of width x height at (x, y), framed, resizable and maximisable. Full
    // screen: the desktop's full-screen mode, the window covering the whole display.
    virtual void fPlaceWindow(int x, int y, int width, int height, bool fullScreen) = 0;
    // Size of the client area in the units of mouse positions (on high-density screens the
    // drawable has more pixels than this).
    virtual void fWindowSize(int& width, int& height) = 0;
    virtual void fSetCaption(const std::string& caption) = 0;
    // Shows the picture file at path (PNG) as the window's icon. False, after a log line, when there
    // is no window or the picture cannot be read; the window keeps its old icon then.
    virtual bool fSetWindowIcon(const std::string& path) = 0;
    // Size of the drawable surface in pixels.
    virtual void fDrawableSize(int& width, int& height) = 0;
    virtual void fSwapBuffers() = 0;
    // Whether fPresentRect works: it shows one rectangle of the back buffer in the window, which
    // keeps the rest of its picture, and the back buffer keeps its pixels.
    virtual bool fCanPresentRect() = 0;
    // The rectangle in drawable pixels, origin top-left.
    virtual void fPresentRect(int x, int y, int width, int height) = 0;

    // Next pending event; false when the queue is empty.
    virtual bool fPollEvent(KC_PLATFORM_EVENT& event) = 0;
    // Waits until an event is pending (it stays queued for fPollEvent) or the milliseconds have
    // passed, whichever comes first, without spending the time: true when an event is pending. The
    // frame loop rests in it while nothing moves.
    virtual bool fWaitForEvent(uint32_t milliseconds) = 0;
    // Global cursor position relative to the window's client area.
    virtual void fCursorPosition(int& x, int& y) = 0;
    virtual void fShowCursor(bool show) = 0;
};

// The platform in use. Defaults to the SDL2 backend on first use.
KC_PLATFORM* fPlatform();
// Replaces the platform (tests); returns the previous one. Does not take ownership.
KC_PLATFORM* fSetPlatform(KC_PLATFORM* platform);
// The process-wide SDL2 backend.
KC_PLATFORM* fSdlPlatform();

}  // namespace KOR
