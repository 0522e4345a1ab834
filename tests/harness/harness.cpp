/*
 * Drives the app's frame loop pass by pass on a virtual platform, which replaces the current one
 * for the driver's lifetime, and fires the actions scripted for a pass just before it runs.
 */
#include "tests/harness/harness.h"

#include "engine/core/app.h"

namespace KOR {

KC_HARNESS::KC_HARNESS(bool realWindow) : platform(realWindow ? fSdlPlatform() : nullptr) {
    _previous = fSetPlatform(&platform);
}

KC_HARNESS::~KC_HARNESS() { fSetPlatform(_previous); }

void KC_HARNESS::fAt(int at, std::function<void()> action) { _script.emplace(at, std::move(action)); }

void KC_HARNESS::fClick(int at, int x, int y, int button) {
    fAt(at, [this, x, y, button] {
        platform.fMouseMove(x, y);
        platform.fKeyDown(button);
    });
    fAt(at + 1, [this, button] { platform.fKeyUp(button); });
}

int KC_HARNESS::fRunPasses(KC_APP& app, int passes, uint32_t msPerPass) {
    app.running = true;
    int ran = 0;
    for (; ran < passes; ++ran, ++pass) {
        auto [first, last] = _script.equal_range(pass);
        for (auto it = first; it != last; ++it) it->second();
        // Done with: a long run (the soak) must not keep every action it ever scripted.
        _script.erase(first, last);
        platform.fAdvance(msPerPass);
        app.fPass();
        if (app.running) app.fWait();
        // The break skips the loop's own increments, so the pass that stopped the app is counted
        // here: stopping in the third of ten passes returns 3.
        if (!app.running) {
            ++ran;
            ++pass;
            break;
        }
    }
    return ran;
}

}  // namespace KOR
