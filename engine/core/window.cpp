#include "engine/core/window.h"

#include <algorithm>
#include <cmath>

#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"

namespace KOR {

// fSetMode centres and fills by the size read here; fInit asks again only to check that a display
// exists.
KC_WINDOW::KC_WINDOW() { fPlatform()->fScreenSize(screenWidth, screenHeight); }

bool KC_WINDOW::fInit(const std::string& caption) {
    fLog("===========================\nWindowInit");
    KC_PLATFORM* platform = fPlatform();
    int w = 0, h = 0;
    platform->fScreenSize(w, h);
    if (w == 0 || h == 0) {
        // No display to register a window with.
        fLog("Не удалось зарегистрировать класс окна");
        return false;
    }
    created = platform->fCreateWindow(caption, width, height);
    fLog(created ? "Window created\n===========================" : " Window create error ");
    fApplyStyles();
    return created;
}

void KC_WINDOW::fApplyStyles() {
    if (fullScreen) return;
    fLog(std::string("border= ") + (border ? "1" : "0"));
    fLog(std::string("minimize= ") + (minimize ? "1" : "0"));
    fLog(std::string("maximize= ") + (maximize ? "1" : "0"));
    fLog(std::string("resize= ") + (resize ? "1" : "0"));
}

void KC_WINDOW::fSetMode(int w, int h, bool full, bool desktop) {
    // Leaving the window for full screen keeps the size the player gave the window.
    if (full && !fullScreen) fRememberWindowedSize();
    width = w;
    height = h;
    fullScreen = full;
    desktopFullScreen = desktop;
    KC_PLATFORM* platform = fPlatform();
    if (full) {
        platform->fPlaceWindow(0, 0, screenWidth, screenHeight, true);
        fFitPicture(w, h, screenWidth, screenHeight, scale, offsetX, offsetY);
    } else {
        fApplyStyles();
        const int cw = windowedWidth > 0 ? windowedWidth : w, ch = windowedHeight > 0 ? windowedHeight : h;
        platform->fPlaceWindow(screenWidth / 2 - cw / 2, screenHeight / 2 - ch / 2, cw, ch, false);
        fFitPicture(w, h, cw, ch, scale, offsetX, offsetY);
    }
    placed = created;
}

void KC_WINDOW::fClientSize(int& clientWidth, int& clientHeight) const {
    fPlatform()->fWindowSize(clientWidth, clientHeight);
}

void KC_WINDOW::fSetWindowedSize(int clientWidth, int clientHeight) {
    if (clientWidth <= 0 || clientHeight <= 0) return;
    windowedWidth = clientWidth;
    windowedHeight = clientHeight;
    if (placed && !fullScreen) fSetMode(width, height, false, desktopFullScreen);
}

void KC_WINDOW::fRememberWindowedSize() {
    // A window not shown yet has only the size it was made with, not one the player gave it.
    if (!placed || fullScreen) return;
    int w = 0, h = 0;
    fClientSize(w, h);
    if (w > 0 && h > 0) {
        windowedWidth = w;
        windowedHeight = h;
    }
}

void KC_WINDOW::fSetBorder(bool on) {
    // In full screen the call is dropped and the flag is not stored for later; the other style
    // setters do the same. When windowed, fSetMode also moves the window back to the centre at its
    // stored size.
    if (fullScreen) return;
    border = on;
    fSetMode(width, height, fullScreen, desktopFullScreen);
}

void KC_WINDOW::fSetResize(bool on) {
    if (fullScreen) return;
    resize = on;
    fSetMode(width, height, fullScreen, desktopFullScreen);
}

void KC_WINDOW::fSetMinimize(bool on) {
    if (fullScreen) return;
    minimize = on;
    fSetMode(width, height, fullScreen, desktopFullScreen);
}

void KC_WINDOW::fSetMaximize(bool on) {
    if (fullScreen) return;
    maximize = on;
    fSetMode(width, height, fullScreen, desktopFullScreen);
}

void KC_WINDOW::fSetCaption(const std::string& caption) { fPlatform()->fSetCaption(caption); }

bool KC_WINDOW::fSetIcon(const std::string& path) { return fPlatform()->fSetWindowIcon(path); }

void KC_WINDOW::fScreenToGame(int x, int y, int& gameX, int& gameY) const {
    // The client area may have been resized or maximised since it was placed.
    int cw = 0, ch = 0;
    fClientSize(cw, ch);
    // The stored fit stands in when the client area is empty, because fFitPicture would reset the
    // scale to 1 and the offsets to 0.
    float s = scale, ox = offsetX, oy = offsetY;
    if (cw > 0 && ch > 0) fFitPicture(width, height, cw, ch, s, ox, oy);
    // The game pixel under the middle of the client pixel.
    gameX = static_cast<int>(std::floor((static_cast<float>(x) + 0.5f - ox) / s));
    // Rounding down keeps points in the top or left bar negative, where a plain cast would pull
    // them to 0. With scale 1 and oy = 16, y = 15 gives -0.5 and so -1, while y = 16 gives 0.5 and
    // so 0.
    gameY = static_cast<int>(std::floor((static_cast<float>(y) + 0.5f - oy) / s));
}

void KC_WINDOW::fSleep(unsigned milliseconds) { fPlatform()->fSleep(milliseconds); }

namespace {

// Reports one event to the input (when there is one), the focus callbacks or the render device.
void fDeliver(KC_PLATFORM_EVENT& event, KC_INPUT* input, KC_WINDOW* window) {
    switch (event.type) {
    case KC_PLATFORM_EVENT::FOCUS_GAINED:
        fLog("WM_ACTIVATE");
        fLog("FOCUS GAIN");
        fInvoke(gSlots.focusGained);
        break;
    case KC_PLATFORM_EVENT::FOCUS_LOST:
        fLog("WM_ACTIVATE");
        fLog("FOCUS LOST");
        fInvoke(gSlots.focusLost);
        break;
    case KC_PLATFORM_EVENT::CLOSE: fInvoke(gSlots.close); break;
    case KC_PLATFORM_EVENT::KEY_DOWN:
        if (input) input->fKeyDown(event.code);
        break;
    case KC_PLATFORM_EVENT::KEY_UP:
        if (input) input->fKeyUp(event.code);
        break;
    case KC_PLATFORM_EVENT::TEXT:
        if (input) {
            // What is left of a text typed in part waits at the front for the next update.
            const int used = input->fTypeText(event.text, event.textLength);
            std::copy(event.text + used, event.text + event.textLength, event.text);
            event.textLength -= used;
        }
        break;
    case KC_PLATFORM_EVENT::MOUSE_MOVE: {
        int x = event.x, y = event.y;
        if (window) window->fScreenToGame(event.x, event.y, x, y);
        if (input) input->fSetMousePosition(x, y);
        break;
    }
    case KC_PLATFORM_EVENT::EXPOSED:
        if (gRender) gRender->fWindowExposed();
        break;
    case KC_PLATFORM_EVENT::HIDDEN:
        if (gRender) gRender->fWindowHidden();
        break;
    }
}

}  // namespace

bool fPumpMessages(KC_INPUT* input, KC_WINDOW* window) {
    bool came = false;
    KC_PLATFORM_EVENT event;
    // Everything the platform holds comes over at once, so its queue never grows, and a request to
    // close (SIGTERM arrives as one) is answered at once however much input waits.
    while (fPlatform()->fPollEvent(event)) {
        came = true;
        if (event.type == KC_PLATFORM_EVENT::CLOSE || !input)
            fDeliver(event, input, window);
        else
            input->waiting.fPush(event);
    }
    if (!input) return came;
    // Then, in order, what this update can take; what follows an event that must wait waits too.
    while (!input->waiting.fEmpty() && input->fCanTake(input->waiting.fFront())) {
        KC_PLATFORM_EVENT& next = input->waiting.fFront();
        fDeliver(next, input, window);
        if (next.type == KC_PLATFORM_EVENT::TEXT && next.textLength > 0) break;
        input->waiting.fPop();
    }
    // What waits for a later update has come as much as what came now.
    return came || !input->waiting.fEmpty();
}

void fFitPicture(int w, int h, int clientWidth, int clientHeight, float& scale, float& offsetX, float& offsetY) {
    scale = 1.0f;
    offsetX = offsetY = 0.0f;
    // An empty picture or client area keeps scale 1 and no offsets, which also avoids dividing by
    // zero.
    if (w <= 0 || h <= 0 || clientWidth <= 0 || clientHeight <= 0) return;
    const float sx = float(clientWidth) / float(w), sy = float(clientHeight) / float(h);
    // The smaller ratio lets both sides fit. For 1024 x 768 in 1920 x 1080 it is 1080 / 768 =
    // 1.40625, so the picture is 1440 wide and offsetX is 240.
    scale = sy < sx ? sy : sx;
    offsetX = (float(clientWidth) - float(w) * scale) / 2.0f;
    offsetY = (float(clientHeight) - float(h) * scale) / 2.0f;
}

void fShowSystemCursor(bool show) { fPlatform()->fShowCursor(show); }

}  // namespace KOR
