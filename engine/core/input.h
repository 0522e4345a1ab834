#pragma once
// Per-key states of all 256 virtual-key codes (mouse buttons 1, 2 and 4 included), the text typed by
// the last key press and the mouse position in game coordinates. Fed by the message pump, aged once
// per update.
#include <cstdint>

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
    // The key reads as up for the rest of this update: a shortcut that used it keeps it from the
    // screens' own handlers.
    void fConsume(int code) { keys[code & 0xFF] = 0; }

    void fKeyDown(int code);
    void fKeyUp(int code);
    // Text produced by the key press just reported through fKeyDown (the platform delivers it
    // separately). Ignored unless that press may type: a first press of a non-special key.
    void fTypeText(const char16_t* text, int length);
    void fSetMousePosition(int x, int y);
    // The ageing step at the end of every update.
    void fEndUpdate();

    // Whether the pump may report a press (down) or release of `code` in this update. Not when it
    // would hide an earlier change of the same key in this update (a quick click or a touchpad tap
    // is then pressed in one update and released in the next), nor a second key press that types
    // (it would replace the text of the first). What cannot be taken waits for the next update.
    bool fCanTake(int code, bool down) const;

    // Backspace, Enter, Shift, Ctrl, End, Home, the arrows, Insert and Delete type nothing.
    static bool fIsSpecialKey(int code);

    int8_t keys[256] = {};
    char16_t typed[6] = {};  // all zero when the last update typed nothing
    int lastKey = 0;
    KC_MOUSE mouse;

    // A key event the pump held back for the next update: its code, or -1.
    int heldCode = -1;
    bool heldDown = false;

private:
    bool _mayType = false;
    bool _typingPress = false;  // a key press that may type was taken in this update
    bool _changed[256] = {};    // keys pressed or released in this update
};

}  // namespace KOR
