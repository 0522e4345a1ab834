#pragma once
// Game controllers through SDL's game-controller API, for the SDL platform: every controller plugged
// in (at start-up or while the game runs) is opened and its buttons, D-pad, left stick and triggers
// become key events of the engine's codes (key_codes.h): A and B as Enter and Escape, the stick as
// the D-pad, the rest as the KEY_PAD_ codes. A code is down while any button, stick or controller
// holds it, so a D-pad and a stick pushed the same way press once. A held direction repeats like a
// held key; a controller pulled out lets go of everything it held.
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "engine/platform/platform.h"

union SDL_Event;

namespace KOR {

class KC_GAME_CONTROLLERS {
public:
    // A stick pushed this far (of 32767) presses its direction; back within RELEASE it lets go.
    static constexpr int PRESS = 16000, RELEASE = 8000;
    // A held direction repeats after REPEAT_DELAY milliseconds, then every REPEAT_INTERVAL.
    static constexpr uint32_t REPEAT_DELAY = 400, REPEAT_INTERVAL = 110;

    // The controllers stay open until the process ends, as the window does.
    KC_GAME_CONTROLLERS() = default;
    KC_GAME_CONTROLLERS(const KC_GAME_CONTROLLERS&) = delete;
    KC_GAME_CONTROLLERS& operator=(const KC_GAME_CONTROLLERS&) = delete;

    // Starts SDL's controller support once; controllers already plugged in then arrive as device
    // events like those plugged in later. False (logged) when SDL cannot.
    bool fInit();
    // Takes a controller event of SDL's queue (device added or removed, button, axis): what it
    // changed is queued for fNext. False for events that are not a controller's.
    bool fTake(const SDL_Event& event, uint32_t now);
    // The next event the controllers have for the engine: what fTake queued, else a repeat of a
    // held direction that is due at `now`.
    bool fNext(uint32_t now, KC_PLATFORM_EVENT& out);
    // Milliseconds from `now` until a held direction repeats (0 when one is due), UINT32_MAX while
    // none is held: how long the platform may sleep waiting for events.
    uint32_t fUntilRepeat(uint32_t now) const;

private:
    struct HELD {
        int count = 0;  // buttons, axes and controllers holding the code
        uint32_t nextRepeat = 0;
    };
    struct PAD {
        void* controller = nullptr;  // SDL_GameController
        std::string name;
        std::map<int, int> holds;  // a source (button or axis half) -> the code it holds
    };
    // A source of pad (a button, or one half of an axis) holds or lets go of code.
    void fSet(PAD& pad, int source, int code, bool down, uint32_t now);
    void fQueue(int code, bool down);

    bool _ready = false;
    bool _failed = false;
    std::map<int, PAD> _pads;  // by SDL joystick instance id
    std::map<int, HELD> _held;
    std::deque<KC_PLATFORM_EVENT> _queue;
};

}  // namespace KOR
