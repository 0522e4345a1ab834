/*
 * Turns SDL controller events into key events queued for the engine. fTake finds the pad and hands
 * each button or axis half to fSet, which records the source in the pad's holds and counts the
 * holders of each code in _held; only a code's first press and last release reach _queue. fNext
 * drains that queue and, when it is empty, makes repeats from _held, whose deadlines fUntilRepeat
 * reads too. All calls must take `now` from the same millisecond clock.
 */
#include "engine/platform/game_controllers.h"

#include <algorithm>

#include <SDL2/SDL.h>

#include "engine/core/key_codes.h"
#include "engine/core/log.h"

namespace KOR {

namespace {

// The engine code of a controller button; 0 for the buttons the game does not read.
int fButtonCode(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KEY_ENTER;
    case SDL_CONTROLLER_BUTTON_B: return KEY_ESCAPE;
    case SDL_CONTROLLER_BUTTON_X: return KEY_PAD_X;
    case SDL_CONTROLLER_BUTTON_Y: return KEY_PAD_Y;
    case SDL_CONTROLLER_BUTTON_BACK: return KEY_PAD_BACK;
    case SDL_CONTROLLER_BUTTON_START: return KEY_PAD_START;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KEY_PAD_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KEY_PAD_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KEY_PAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KEY_PAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KEY_PAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KEY_PAD_RIGHT;
    default: return 0;
    }
}

// The range test needs the four direction codes to lie together, KEY_PAD_UP lowest and
// KEY_PAD_RIGHT highest; a code put between them would repeat too.
bool fRepeats(int code) { return code >= KEY_PAD_UP && code <= KEY_PAD_RIGHT; }

// Sources of a pad: its buttons by number, each axis by two halves above them.
constexpr int AXIS_SOURCES = 100;
// Axis 0 gives sources 100 (negative half) and 101 (positive), axis 1 gives 102 and 103. Button
// numbers must stay below 100 to keep clear of them.
int fAxisSource(int axis, bool positive) { return AXIS_SOURCES + 2 * axis + (positive ? 1 : 0); }

}  // namespace

bool KC_GAME_CONTROLLERS::fInit() {
    if (_ready) return true;
    // A failed start is remembered, so later calls neither retry nor log again.
    if (_failed) return false;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        fLog(std::string("SDL game controller error: ") + SDL_GetError());
        _failed = true;
        return false;
    }
    _ready = true;
    return true;
}

void KC_GAME_CONTROLLERS::fQueue(int code, bool down) {
    KC_PLATFORM_EVENT event;
    event.type = down ? KC_PLATFORM_EVENT::KEY_DOWN : KC_PLATFORM_EVENT::KEY_UP;
    event.code = code;
    event.controller = true;
    _queue.push_back(event);
}

void KC_GAME_CONTROLLERS::fSet(PAD& pad, int source, int code, bool down, uint32_t now) {
    const auto it = pad.holds.find(source);
    const bool held = it != pad.holds.end();
    // Axis motion reports the same state many times; counting each report would leave the code
    // down after its release.
    if (held == down) return;
    if (down) {
        pad.holds[source] = code;
    } else {
        // The code recorded at the press is the one released, so a removed pad can pass 0.
        code = it->second;
        pad.holds.erase(it);
    }
    HELD& state = _held[code];
    // D-pad left and stick left together take the count to 1, then 2, with one KEY_DOWN; letting
    // go of both takes it to 1, then 0, with one KEY_UP.
    state.count += down ? 1 : -1;
    if (down && state.count == 1) {
        state.nextRepeat = now + REPEAT_DELAY;
        fQueue(code, true);
    } else if (!down && state.count == 0) {
        // This stops the repeats and ends the life of `state`, which must not be used afterwards.
        _held.erase(code);
        fQueue(code, false);
    }
}

bool KC_GAME_CONTROLLERS::fTake(const SDL_Event& event, uint32_t now) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // Here `which` is a device index, good for opening only; the other controller events carry
        // the instance id that keys _pads.
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (!controller) {
            fLog(std::string("Game controller cannot be opened: ") + SDL_GetError());
            return true;
        }
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        PAD& pad = _pads[id];
        if (pad.controller) {
            // SDL announces a controller once more when support starts while it is plugged in.
            SDL_GameControllerClose(controller);
            return true;
        }
        pad.controller = controller;
        const char* name = SDL_GameControllerName(controller);
        pad.name = name ? name : "unnamed";
        fLog("Game controller connected: " + pad.name);
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        const auto it = _pads.find(event.cdevice.which);
        if (it == _pads.end()) return true;
        // The pad lets go of its holds before it is erased, or their codes would stay down with no
        // source left to release them. Each fSet erases one hold, which ends the loop.
        PAD& pad = it->second;
        while (!pad.holds.empty()) fSet(pad, pad.holds.begin()->first, 0, false, now);
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
        fLog("Game controller disconnected: " + pad.name);
        _pads.erase(it);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto it = _pads.find(event.cbutton.which);
        const int code = fButtonCode(event.cbutton.button);
        if (it != _pads.end() && code != 0)
            fSet(it->second, event.cbutton.button, code, event.type == SDL_CONTROLLERBUTTONDOWN, now);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const auto it = _pads.find(event.caxis.which);
        if (it == _pads.end()) return true;
        PAD& pad = it->second;
        const int axis = event.caxis.axis, value = event.caxis.value;
        int negative = 0, positive = 0;  // the codes of the axis' two halves
        switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: negative = KEY_PAD_LEFT, positive = KEY_PAD_RIGHT; break;
        case SDL_CONTROLLER_AXIS_LEFTY: negative = KEY_PAD_UP, positive = KEY_PAD_DOWN; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: positive = KEY_PAD_LEFT_TRIGGER; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: positive = KEY_PAD_RIGHT_TRIGGER; break;
        default: return true;
        }
        // Between the two thresholds a half keeps what it had, so a stick resting near the
        // threshold does not chatter.
        // A stick swung across lets go of one side before it presses the other.
        for (const bool pressing : {false, true})
            for (const bool up : {false, true}) {
                const int code = up ? positive : negative;
                // At value -20000 the negative half reaches 20000 and is pressed, while the
                // positive half reaches -20000 and lets go. At 12000 the positive half keeps its
                // state.
                const int reach = up ? value : -value;
                if (code == 0) continue;
                if (pressing && reach >= PRESS) fSet(pad, fAxisSource(axis, up), code, true, now);
                if (!pressing && reach < RELEASE) fSet(pad, fAxisSource(axis, up), code, false, now);
            }
        return true;
    }
    default: return false;
    }
}

bool KC_GAME_CONTROLLERS::fNext(uint32_t now, KC_PLATFORM_EVENT& out) {
    if (_queue.empty()) {
        for (auto& [code, held] : _held) {
            // The clock wraps like timeGetTime: compare by difference.
            if (!fRepeats(code) || static_cast<int32_t>(now - held.nextRepeat) < 0) continue;
            // Counted from now, not from the missed deadline, so a late caller gets one repeat
            // instead of a burst.
            held.nextRepeat = now + REPEAT_INTERVAL;
            fQueue(code, true);
            break;
        }
    }
    if (_queue.empty()) return false;
    out = _queue.front();
    _queue.pop_front();
    return true;
}

uint32_t KC_GAME_CONTROLLERS::fUntilRepeat(uint32_t now) const {
    uint32_t until = UINT32_MAX;
    for (const auto& [code, held] : _held) {
        if (!fRepeats(code)) continue;
        // The clock wraps: a repeat already due is 0 away.
        const int32_t left = static_cast<int32_t>(held.nextRepeat - now);
        // Clamped before the cast, since a negative difference would turn into a huge unsigned
        // wait.
        until = std::min(until, static_cast<uint32_t>(std::max(left, 0)));
    }
    return until;
}

}  // namespace KOR
