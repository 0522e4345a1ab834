#pragma once
// The scripted driver: the real engine on a virtual clock with injected window events, the log
// captured. With a real window the SDL platform underneath provides the GL context, so frames can
// be read back.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/virtual_platform.h"

namespace KOR {

class KC_APP;

class KC_HARNESS {
public:
    // realWindow: wrap the SDL platform (needs a display or SDL's offscreen driver).
    explicit KC_HARNESS(bool realWindow = false);
    ~KC_HARNESS();
    KC_HARNESS(const KC_HARNESS&) = delete;
    KC_HARNESS& operator=(const KC_HARNESS&) = delete;

    // Runs action before pass number pass (0-based, counted from the first fRunPasses call).
    void fAt(int pass, std::function<void()> action);
    // Scripted mouse: move there, press, and release one pass later.
    void fClick(int pass, int x, int y, int button = 1);
    // Runs passes of app's frame loop, each with its wait, advancing the clock by msPerPass before
    // each pass (on top of whatever the loop slept). Stops early when the app stops running;
    // returns the passes run.
    int fRunPasses(KC_APP& app, int passes, uint32_t msPerPass = 16);

    KC_VIRTUAL_PLATFORM platform;
    KC_LOG_CAPTURE log;
    int pass = 0;

private:
    KC_PLATFORM* _previous;
    std::multimap<int, std::function<void()>> _script;
};

}  // namespace KOR
