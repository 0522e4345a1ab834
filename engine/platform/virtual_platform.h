#pragma once
// A platform on a scripted clock with injected events, for tests and the harness. Sleeping advances
// the clock instead of waiting. Window and GL calls go to an inner platform when one is given (so
// the real GL backend can run under a virtual clock) and are pretended otherwise.
#include <deque>

#include "engine/platform/platform.h"

namespace KOR {

class KC_VIRTUAL_PLATFORM : public KC_PLATFORM {
public:
    explicit KC_VIRTUAL_PLATFORM(KC_PLATFORM* inner = nullptr) : inner(inner) {}

    uint32_t fMilliseconds() override { return now; }
    void fSleep(uint32_t milliseconds) override {
        now += milliseconds;
        slept += milliseconds;
        ++sleeps;
    }
    // The next number of a fixed sequence starting at `entropy`.
    uint32_t fEntropy() override {
        entropy = entropy * 747796405u + 2891336453u;
        return entropy;
    }
    void fLocalDate(int& year, int& month, int& day) override {
        year = dateYear;
        month = dateMonth;
        day = dateDay;
    }
    void fScreenSize(int& width, int& height) override;
    bool fCreateWindow(const std::string& caption, int width, int height) override;
    bool fHasWindow() override;
    void fPlaceWindow(int x, int y, int width, int height, bool fullScreen) override;
    void fSetCaption(const std::string& text) override;
    bool fSetWindowIcon(const std::string& path) override;
    void fDrawableSize(int& width, int& height) override;
    void fWindowSize(int& width, int& height) override;
    void fSwapBuffers() override;
    bool fCanPresentRect() override { return inner && inner->fCanPresentRect(); }
    void fPresentRect(int x, int y, int width, int height) override;
    bool fPollEvent(KC_PLATFORM_EVENT& event) override;
    // An injected event is pending at once; else the clock moves on by the time only where a test
    // asks for it (restsTakeTime), so that a script's passes keep their time whether the loop rests.
    bool fWaitForEvent(uint32_t milliseconds) override;
    void fCursorPosition(int& x, int& y) override;
    void fShowCursor(bool show) override { cursorShown = show; }

    void fAdvance(uint32_t milliseconds) { now += milliseconds; }
    void fInject(const KC_PLATFORM_EVENT& event) { events.push_back(event); }
    void fKeyDown(int code);
    void fKeyUp(int code);
    void fText(const char* utf8);
    void fMouseMove(int x, int y);
    void fFocus(bool gained);
    void fClose();

    KC_PLATFORM* inner;
    uint32_t now = 1000;
    uint32_t entropy = 1;
    int dateYear = 2026, dateMonth = 11, dateDay = 1;  // what fLocalDate gives: scripted runs share one day
    uint32_t slept = 0;  // milliseconds of sleep requested so far
    int sleeps = 0;      // sleep calls so far
    bool restsTakeTime = false;
    uint32_t waited = 0;  // milliseconds of waiting for events asked for so far
    int waits = 0;        // waits for events so far
    int screenWidth = 1920, screenHeight = 1080;
    bool windowCreatable = true;  // without an inner platform: what window creation reports
    bool windowCreated = false;
    bool cursorShown = true;
    bool innerControllers = false;  // the inner platform's game-controller events count as scripted
    int placedX = 0, placedY = 0, placedWidth = 0, placedHeight = 0;
    bool placedFullScreen = false;
    int placements = 0;  // fPlaceWindow calls so far
    std::string caption;
    std::string iconPath;  // the last icon asked for
    int mouseX = 0, mouseY = 0;
    std::deque<KC_PLATFORM_EVENT> events;
};

}  // namespace KOR
