#pragma once
// Per-key states of all 256 virtual-key codes (mouse buttons 1, 2 and 4 included), the text typed in
// this update and the mouse position in game coordinates. Fed by the message pump, aged once per
// update; the events the pump could not report in an update wait in `waiting`.
#include <cstdint>

#include "engine/core/event_queue.h"
#include "engine/core/key_codes.h"

namespace KOR {

struct KC_MOUSE {
    int x = 0, y = 0;                  // game coordinates
    int previousX = 0, previousY = 0;  // position at the end of the previous update
};

class KC_INPUT {
public:
    // 0 up; 1 pressed in this update; 2..125 held (counts updates); -1 released in this update.
    int8_t fKeyState(int code) const { return keys[code & 0xFF]; }
    bool fPressed(int code) const { return fKeyState(code) == 1; }
    bool fReleased(int code) const { return fKeyState(code) == -1; }
    bool fHeld(int code) const { return fKeyState(code) > 0; }
    // Pressed in this update, or held and repeated by the keyboard's (or the controller's) repeat.
    bool fPressedOrRepeated(int code) const { return fPressed(code) || _repeated[code & 0xFF]; }
    // The direction an arrow key or the D-pad asked for in this update (pressed or repeated), else
    // DIRECTION_NONE; `arrows` or `pad` false leaves that one out.
    KC_DIRECTION fDirectionPressed(bool arrows = true, bool pad = true) const;
    // The key reads as up for the rest of this update: a shortcut that used it keeps it from the
    // screens' own handlers.
    void fConsume(int code) { keys[code & 0xFF] = 0; }

    void fKeyDown(int code);
    void fKeyUp(int code);
    // Text from the platform. Right after a key press it is that press's text (the platform delivers
    // it separately): kept when the press may type (a first press of a non-special key), ignored
    // otherwise. Text that no key press brought (an input method, a compose key, an on-screen
    // keyboard) is typed one character per update. Returns the units used; the rest of a text typed
    // in part waits for the next update.
    int fTypeText(const char16_t* text, int length);
    void fSetMousePosition(int x, int y);
    // The ageing step at the end of every update.
    void fEndUpdate();

    // Whether the pump may report the event in this update. Not a key change that would hide an
    // earlier change of the same key in this update (a quick click or a touchpad tap is then pressed
    // in one update and released in the next), nor a second key press that types or a text that no
    // key press brought once something was typed in this update (it would replace the first). What
    // cannot be taken waits for the next update.
    bool fCanTake(const KC_PLATFORM_EVENT& event) const;

    // Backspace, Enter, Shift, Ctrl, End, Home, the arrows, Insert, Delete and the game controller's
    // buttons type nothing.
    static bool fIsSpecialKey(int code);

    int8_t keys[256] = {};
    char16_t typed[6] = {};  // all zero when this update typed nothing
    int lastKey = 0;
    KC_MOUSE mouse;
    KC_EVENT_QUEUE waiting;  // what came and has not been taken yet

private:
    enum TEXT_OWNER { NO_PRESS, TYPING_PRESS, SILENT_PRESS };  // what the next text belongs to
    TEXT_OWNER _textOwner = NO_PRESS;
    bool _typingPress = false;  // a key press that may type was taken in this update
    bool _textTaken = false;    // typed holds text of this update
    bool _changed[256] = {};    // keys pressed or released in this update
    bool _repeated[256] = {};   // held keys whose repeat arrived in this update
};

}  // namespace KOR
