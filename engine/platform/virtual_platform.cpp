/*
 * Stands in for a real window system: it records what the program asks of its window and feeds it
 * a queue of scripted events. With an inner platform set, window and drawing calls are passed on
 * to it as well, so a real window can exist behind the script; without one, the answers come from
 * the recorded fields. Cursor, screen size and waiting are answered from this object's own state
 * either way.
 */
#include "engine/platform/virtual_platform.h"

#include "engine/core/utf.h"

namespace KOR {

void KC_VIRTUAL_PLATFORM::fScreenSize(int& width, int& height) {
    width = screenWidth;
    height = screenHeight;
}

bool KC_VIRTUAL_PLATFORM::fCreateWindow(const std::string& text, int width, int height) {
    // Recorded before the outcome is known, so a failed creation leaves the new caption too.
    caption = text;
    windowCreated = inner ? inner->fCreateWindow(text, width, height) : windowCreatable;
    return windowCreated;
}

bool KC_VIRTUAL_PLATFORM::fHasWindow() { return inner ? inner->fHasWindow() : windowCreated; }

void KC_VIRTUAL_PLATFORM::fPlaceWindow(int x, int y, int width, int height, bool fullScreen) {
    placedX = x;
    placedY = y;
    placedWidth = width;
    placedHeight = height;
    placedFullScreen = fullScreen;
    ++placements;
    if (inner) inner->fPlaceWindow(x, y, width, height, fullScreen);
}

void KC_VIRTUAL_PLATFORM::fSetCaption(const std::string& text) {
    caption = text;
    if (inner) inner->fSetCaption(text);
}

bool KC_VIRTUAL_PLATFORM::fSetWindowIcon(const std::string& path) {
    iconPath = path;
    return inner ? inner->fSetWindowIcon(path) : windowCreated;
}

void KC_VIRTUAL_PLATFORM::fDrawableSize(int& width, int& height) {
    if (inner) {
        inner->fDrawableSize(width, height);
    } else {
        // Full screen covers the display whatever size was asked for: 800 x 600 placed full screen
        // on a 1920 x 1080 screen reads as 1920 x 1080.
        width = placedFullScreen ? screenWidth : placedWidth;
        height = placedFullScreen ? screenHeight : placedHeight;
    }
}

void KC_VIRTUAL_PLATFORM::fWindowSize(int& width, int& height) {
    if (inner) {
        inner->fWindowSize(width, height);
    } else {
        width = placedFullScreen ? screenWidth : placedWidth;
        height = placedFullScreen ? screenHeight : placedHeight;
    }
}

void KC_VIRTUAL_PLATFORM::fSwapBuffers() {
    if (inner) inner->fSwapBuffers();
}

void KC_VIRTUAL_PLATFORM::fPresentRect(int x, int y, int width, int height) {
    if (inner) inner->fPresentRect(x, y, width, height);
}

bool KC_VIRTUAL_PLATFORM::fPollEvent(KC_PLATFORM_EVENT& event) {
    if (inner) {
        // Drain the real queue so the window stays responsive, but only scripted events count, and
        // those of a real game controller when the test asks for them.
        KC_PLATFORM_EVENT real;
        // Controller events join the back of the queue, behind scripted ones still waiting; other
        // real events are dropped here.
        while (inner->fPollEvent(real))
            if (innerControllers && real.controller) events.push_back(real);
    }
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    // The cursor moves when its event is taken out, not when it is injected, so position and event
    // order agree for the reader.
    if (event.type == KC_PLATFORM_EVENT::MOUSE_MOVE) {
        mouseX = event.x;
        mouseY = event.y;
    }
    return true;
}

// Never sleeps and never asks the inner platform. The counters grow by the full request even when
// an event is pending, but the clock then stands still: with restsTakeTime, a wait of 50 on an
// empty queue moves now by 50.
bool KC_VIRTUAL_PLATFORM::fWaitForEvent(uint32_t milliseconds) {
    ++waits;
    waited += milliseconds;
    if (!events.empty()) return true;
    if (restsTakeTime) now += milliseconds;
    return false;
}

void KC_VIRTUAL_PLATFORM::fCursorPosition(int& x, int& y) {
    x = mouseX;
    y = mouseY;
}

void KC_VIRTUAL_PLATFORM::fKeyDown(int code) {
    KC_PLATFORM_EVENT event;
    event.type = KC_PLATFORM_EVENT::KEY_DOWN;
    event.code = code;
    fInject(event);
}

void KC_VIRTUAL_PLATFORM::fKeyUp(int code) {
    KC_PLATFORM_EVENT event;
    event.type = KC_PLATFORM_EVENT::KEY_UP;
    event.code = code;
    fInject(event);
}

void KC_VIRTUAL_PLATFORM::fText(const char* utf8) {
    KC_PLATFORM_EVENT event;
    event.type = KC_PLATFORM_EVENT::TEXT;
    // Text beyond TEXT_UNITS is cut: of 40 ASCII letters the first 32 arrive.
    event.textLength = fUtf8ToUtf16(utf8, event.text, KC_PLATFORM_EVENT::TEXT_UNITS);
    fInject(event);
}

void KC_VIRTUAL_PLATFORM::fMouseMove(int x, int y) {
    KC_PLATFORM_EVENT event;
    event.type = KC_PLATFORM_EVENT::MOUSE_MOVE;
    event.x = x;
    event.y = y;
    fInject(event);
}

void KC_VIRTUAL_PLATFORM::fFocus(bool gained) {
    KC_PLATFORM_EVENT event;
    event.type = gained ? KC_PLATFORM_EVENT::FOCUS_GAINED : KC_PLATFORM_EVENT::FOCUS_LOST;
    fInject(event);
}

void KC_VIRTUAL_PLATFORM::fClose() {
    KC_PLATFORM_EVENT event;
    event.type = KC_PLATFORM_EVENT::CLOSE;
    fInject(event);
}

}  // namespace KOR
