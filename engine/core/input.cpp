/*
 * Turns key, text and mouse events into per-update state and invokes the matching slots. Events
 * mark keys as changed, fCanTake uses those marks to hold back what would hide an earlier event,
 * and fEndUpdate clears them and ages the key counters.
 */
#include "engine/core/input.h"

#include <algorithm>

#include "engine/core/callback.h"

namespace KOR {

namespace {}  // namespace

bool KC_INPUT::fIsSpecialKey(int code) {
    return code == KEY_BACKSPACE || code == KEY_ENTER || code == KEY_SHIFT || code == KEY_CTRL ||
           (code >= KEY_END && code <= KEY_DOWN) || code == KEY_INSERT || code == KEY_DELETE;
}

bool KC_INPUT::fCanTake(int code, bool down) const {
    code &= 0xFF;
    if (_changed[code]) return false;
    // Holds back only a fresh typing press that follows another in the same update; special keys
    // and held keys pass.
    return !(down && _typingPress && !fIsSpecialKey(code) && keys[code] <= 0);
}

void KC_INPUT::fKeyDown(int code) {
    code &= 0xFF;
    lastKey = code;
    _changed[code] = true;
    int8_t state;
    if (code == KEY_SHIFT) {
        // Shift also marks the Caps Lock slot: letters typed with Shift come out in upper case.
        keys[KEY_SHIFT] = keys[KEY_CAPS_LOCK] = 1;
        state = 1;
    } else {
        // Needs fCanTake's check first: a key released in this update stands at -1 and would
        // become 0, not 1.
        state = keys[code] <= 120 ? static_cast<int8_t>(keys[code] + 1) : int8_t(2);
        keys[code] = state;
    }
    _mayType = false;
    if (state > 1) return;  // auto-repeat of a held key: no text, no callback
    if (!fIsSpecialKey(code)) {
        // A fresh press replaces the text of the previous one; the platform's text event follows.
        std::fill(std::begin(typed), std::end(typed), u'\0');
        _mayType = true;
        _typingPress = true;
    }
    fInvoke(gSlots.keyDown, fAsArgument(code));
}

void KC_INPUT::fTypeText(const char16_t* text, int length) {
    if (!_mayType) return;
    _mayType = false;
    std::fill(std::begin(typed), std::end(typed), u'\0');
    // Copies at most 6 units; a full text has no terminating zero.
    std::copy_n(text, std::min(length, 6), typed);
}

void KC_INPUT::fKeyUp(int code) {
    code &= 0xFF;
    _changed[code] = true;
    if (code == KEY_SHIFT) {
        keys[KEY_SHIFT] = keys[KEY_CAPS_LOCK] = -1;
    } else {
        keys[code] = -1;
    }
    fInvoke(gSlots.keyUp, fAsArgument(code));
}

void KC_INPUT::fSetMousePosition(int x, int y) {
    mouse.x = x;
    mouse.y = y;
    fInvoke(gSlots.mouseMove);
}

void KC_INPUT::fEndUpdate() {
    mouse.previousX = mouse.x;
    mouse.previousY = mouse.y;
    lastKey = 0;
    std::fill(std::begin(typed), std::end(typed), u'\0');
    _mayType = _typingPress = false;
    std::fill(std::begin(_changed), std::end(_changed), false);
    for (int code = 0; code < 256; ++code) {
        int8_t& state = keys[code];
        if (state == -1) {
            state = 0;
        } else if (state != 0 && code != KEY_CAPS_LOCK) {
            // A press goes from 1 to 2 and counts up to 125, then returns to 2, so a held key
            // never reads as newly pressed. The Caps Lock slot is not counted up and stays at 1
            // until Shift is released.
            state = state >= 125 ? int8_t(2) : static_cast<int8_t>(state + 1);
        }
    }
}

}  // namespace KOR
