// Game controllers as the SDL platform reads them, on SDL's virtual controllers: plugged in and out
// while running, buttons, the D-pad and the stick as the engine's key codes, a stick's thresholds,
// the D-pad and the stick pushed together, the repeat of a held direction, and an unplugged
// controller letting go of what it held.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/key_codes.h"
#include "engine/core/log.h"
#include "engine/platform/game_controllers.h"

using namespace KOR;

namespace {

// Drives one SDL virtual controller and compares the keys that KC_GAME_CONTROLLERS produces with
// exact expected lists. A helper changes one button or axis, then pumps: SDL's state is refreshed,
// its events go into the controllers, and the resulting keys are drained in order. Time is the
// fixture's own `now`, which the repeat test moves by hand, so nothing sleeps. Buttons and axes
// are set through `stick`, so fAttach has to succeed first.
struct KEY {
    int code;
    bool down;
    // Compares code and direction together, so an EXPECT_EQ on two lists also checks their length
    // and order.
    bool operator==(const KEY&) const = default;
};

std::ostream& operator<<(std::ostream& out, const KEY& key) { return out << (key.down ? "down " : "up ") << key.code; }

class GameControllers : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before fAttach, because SDL can attach a virtual device only once its joystick
        // subsystem runs. A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(controllers.fInit()) << SDL_GetError();
        fAttach();
    }
    void TearDown() override {
        // A device of -1 is already detached, as after the unplugging test, and must not be
        // detached again.
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        fPump();
    }
    // A virtual controller with every button and axis SDL's mapping knows, plugged in and opened.
    void fAttach() {
        // Returns a device index, not an instance ID. No hats are asked for, so the D-pad exists
        // only as buttons.
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        // The lookup below finds only joysticks that are open, and the controllers open this one
        // while taking the events of this pump. Without it `stick` would be null.
        fPump();
        stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(stick, nullptr) << "the controller was not opened";
    }
    void fDetach() {
        SDL_JoystickDetachVirtual(device);
        device = -1;
        stick = nullptr;
        fPump();
    }
    // What SDL's queue holds, through the controllers, as the engine's key events.
    std::vector<KEY> fPump() {
        // Values set on a virtual joystick take effect at the next update; without this call a
        // change could miss its own pump.
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event)) controllers.fTake(event, now);
        std::vector<KEY> keys;
        KC_PLATFORM_EVENT out;
        // Can yield keys even when SDL's queue was empty: a held direction's repeats come out here
        // because `now` has moved on.
        while (controllers.fNext(now, out)) {
            EXPECT_TRUE(out.controller);
            keys.push_back({out.code, out.type == KC_PLATFORM_EVENT::KEY_DOWN});
        }
        return keys;
    }
    std::vector<KEY> fButton(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(stick, button, down ? 1 : 0);
        return fPump();
    }
    std::vector<KEY> fAxis(SDL_GameControllerAxis axis, int value) {
        // The cast does not check the range, so values have to stay within -32768 to 32767.
        SDL_JoystickSetVirtualAxis(stick, axis, static_cast<Sint16>(value));
        return fPump();
    }

    // Declared before the controllers, so it is already capturing when SetUp connects the device
    // and is destroyed after them.
    KC_LOG_CAPTURE log;
    KC_GAME_CONTROLLERS controllers;
    int device = -1;
    SDL_Joystick* stick = nullptr;
    uint32_t now = 5000;
};

using KEYS = std::vector<KEY>;

}  // namespace

TEST_F(GameControllers, ButtonsArriveAsTheEngineKeys) {
    // The line was logged during SetUp, when the device was attached.
    EXPECT_TRUE(log.fHasLine("Game controller connected: Virtual Controller"));
    const struct {
        SDL_GameControllerButton button;
        int code;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, KEY_ENTER},
        {SDL_CONTROLLER_BUTTON_B, KEY_ESCAPE},
        {SDL_CONTROLLER_BUTTON_X, KEY_PAD_X},
        {SDL_CONTROLLER_BUTTON_Y, KEY_PAD_Y},
        {SDL_CONTROLLER_BUTTON_START, KEY_PAD_START},
        {SDL_CONTROLLER_BUTTON_BACK, KEY_PAD_BACK},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KEY_PAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KEY_PAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KEY_PAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KEY_PAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KEY_PAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KEY_PAD_RIGHT},
    };
    // Each button is released before the next is pressed, so a leftover or additional key would
    // show up in one of the exact lists.
    for (const auto& c : cases) {
        EXPECT_EQ(fButton(c.button, true), (KEYS{{c.code, true}})) << c.button;
        EXPECT_EQ(fButton(c.button, false), (KEYS{{c.code, false}})) << c.button;
    }
    // The guide button is the system's.
    EXPECT_EQ(fButton(SDL_CONTROLLER_BUTTON_GUIDE, true), KEYS{});
}

TEST_F(GameControllers, TheStickPressesPastItsThresholdAndLetsGoWellInside) {
    // The same 12000 gives nothing from rest here and keeps the key held after 20000 below. The
    // press threshold therefore lies above 12000, and the release threshold between 4000 and
    // 12000.
    EXPECT_EQ(fAxis(SDL_CONTROLLER_AXIS_LEFTX, 12000), KEYS{}) << "a little push is no press";
    EXPECT_EQ(fAxis(SDL_CONTROLLER_AXIS_LEFTX, 20000), (KEYS{{KEY_PAD_RIGHT, true}}));
    EXPECT_EQ(fAxis(SDL_CONTROLLER_AXIS_LEFTX, 12000), KEYS{}) << "between the thresholds it stays pressed";
    EXPECT_EQ(fAxis(SDL_CONTROLLER_AXIS_LEFTX, 4000), (KEYS{{KEY_PAD_RIGHT, false}}));
    // Straight across: the right lets go as the left presses.
    fAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    // One pump carries both keys, and the order matters: were the left pressed first, both
    // directions would be down at once.
    EXPECT_EQ(fAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000), (KEYS{{KEY_PAD_RIGHT, false}, {KEY_PAD_LEFT, true}}));
    fAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    // SDL's vertical axis grows downwards, so a negative value means up.
    EXPECT_EQ(fAxis(SDL_CONTROLLER_AXIS_LEFTY, -30000), (KEYS{{KEY_PAD_UP, true}}));
    EXPECT_EQ(fAxis(SDL_CONTROLLER_AXIS_LEFTY, 0), (KEYS{{KEY_PAD_UP, false}}));
    EXPECT_EQ(fAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), (KEYS{{KEY_PAD_LEFT_TRIGGER, true}}));
    // The right stick is not read.
    EXPECT_EQ(fAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), KEYS{});
}

TEST_F(GameControllers, TheDpadAndTheStickTheSameWayPressOnce) {
    EXPECT_EQ(fButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), (KEYS{{KEY_PAD_DOWN, true}}));
    // Down is already held by the D-pad, so the second source adds no press; the key goes up only
    // when both have let go.
    EXPECT_EQ(fAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000), KEYS{});
    EXPECT_EQ(fButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false), KEYS{}) << "the stick still holds it";
    EXPECT_EQ(fAxis(SDL_CONTROLLER_AXIS_LEFTY, 0), (KEYS{{KEY_PAD_DOWN, false}}));
}

TEST_F(GameControllers, AHeldDirectionRepeatsAndAButtonDoesNot) {
    // Stays held to the end of the test, so that the last pump can show it never repeated.
    fButton(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(controllers.fUntilRepeat(now), UINT32_MAX) << "a button gives the wait no end";
    fButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(controllers.fUntilRepeat(now), KC_GAME_CONTROLLERS::REPEAT_DELAY) << "the wait ends for the repeat";
    // One tick short of the delay: the wait has shrunk to 1 and the pump must still give nothing.
    now += KC_GAME_CONTROLLERS::REPEAT_DELAY - 1;
    EXPECT_EQ(controllers.fUntilRepeat(now), 1u);
    EXPECT_EQ(fPump(), KEYS{});
    now += 1;
    // A repeat is another key down with no key up before it. From here the shorter-named step,
    // REPEAT_INTERVAL, sets the time to the next one.
    EXPECT_EQ(fPump(), (KEYS{{KEY_PAD_RIGHT, true}}));
    now += KC_GAME_CONTROLLERS::REPEAT_INTERVAL - 1;
    EXPECT_EQ(fPump(), KEYS{});
    now += 1;
    EXPECT_EQ(fPump(), (KEYS{{KEY_PAD_RIGHT, true}}));
    EXPECT_EQ(fButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), (KEYS{{KEY_PAD_RIGHT, false}}));
    EXPECT_EQ(controllers.fUntilRepeat(now), UINT32_MAX);
    now += 10 * KC_GAME_CONTROLLERS::REPEAT_DELAY;
    EXPECT_EQ(fPump(), KEYS{}) << "A never repeats";
}

TEST_F(GameControllers, UnpluggedItLetsGoAndPluggedInAgainItPlays) {
    fButton(SDL_CONTROLLER_BUTTON_A, true);
    fAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    // Detached directly because the keys of the following pump are what the test examines, and
    // fDetach discards them.
    SDL_JoystickDetachVirtual(device);
    device = -1;
    const KEYS released = fPump();
    // The count and the two searches together demand exactly these releases while leaving their
    // order open.
    EXPECT_EQ(released.size(), 2u);
    for (const KEY& key : {KEY{KEY_ENTER, false}, KEY{KEY_PAD_LEFT, false}})
        EXPECT_NE(std::find(released.begin(), released.end(), key), released.end()) << key;
    EXPECT_TRUE(log.fHasLine("Game controller disconnected: Virtual Controller"));
    // An ASSERT inside fAttach only leaves fAttach. This wrapper stops the test as well, before it
    // could use a stale `stick`.
    ASSERT_NO_FATAL_FAILURE(fAttach());
    EXPECT_EQ(fButton(SDL_CONTROLLER_BUTTON_B, true), (KEYS{{KEY_ESCAPE, true}}));
}
