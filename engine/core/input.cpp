#include "engine/core/input.h"

#include <algorithm>

#include "engine/core/callback.h"

namespace KOR {

namespace {
constexpr int kShift = 16;
constexpr int kCapsLock = 20;
}  // namespace

bool KC_INPUT::fIsSpecialKey(int code) {
    return code == 8 || code == 13 || code == 16 || code == 17 || (code >= 35 && code <= 40) || code == 45 ||
           code == 46;
}

bool KC_INPUT::fCanTake(int code, bool down) const {
    code &= 0xFF;
    if (_changed[code]) return false;
    return !(down && _typingPress && !fIsSpecialKey(code) && keys[code] <= 0);
}

void KC_INPUT::fKeyDown(int code) {
    code &= 0xFF;
    lastKey = code;
    _changed[code] = true;
    int8_t state;
    if (code == kShift) {
        // Shift also marks the Caps Lock slot: letters typed with Shift come out in upper case.
        keys[kShift] = keys[kCapsLock] = 1;
        state = 1;
    } else {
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
    std::copy_n(text, std::min(length, 6), typed);
}

void KC_INPUT::fKeyUp(int code) {
    code &= 0xFF;
    _changed[code] = true;
    if (code == kShift) {
        keys[kShift] = keys[kCapsLock] = -1;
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
        } else if (state != 0 && code != kCapsLock) {
            state = state >= 125 ? int8_t(2) : static_cast<int8_t>(state + 1);
        }
    }
}

}  // namespace KOR
