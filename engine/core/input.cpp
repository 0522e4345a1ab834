#include "engine/core/input.h"

#include <algorithm>

#include "engine/core/callback.h"

namespace KOR {

bool KC_INPUT::fIsSpecialKey(int code) {
    return code == KEY_BACKSPACE || code == KEY_ENTER || code == KEY_SHIFT || code == KEY_CTRL ||
           (code >= KEY_END && code <= KEY_DOWN) || code == KEY_INSERT || code == KEY_DELETE ||
           (code >= KEY_PAD_X && code <= KEY_PAD_BACK);
}

KC_DIRECTION KC_INPUT::fDirectionPressed(bool arrows, bool pad) const {
    static constexpr struct {
        int key, pad;
        KC_DIRECTION direction;
    } KEYS[] = {{KEY_LEFT, KEY_PAD_LEFT, DIRECTION_LEFT},
                {KEY_UP, KEY_PAD_UP, DIRECTION_UP},
                {KEY_RIGHT, KEY_PAD_RIGHT, DIRECTION_RIGHT},
                {KEY_DOWN, KEY_PAD_DOWN, DIRECTION_DOWN}};
    for (const auto& k : KEYS)
        if ((arrows && fPressedOrRepeated(k.key)) || (pad && fPressedOrRepeated(k.pad))) return k.direction;
    return DIRECTION_NONE;
}

bool KC_INPUT::fCanTake(const KC_PLATFORM_EVENT& event) const {
    const int code = event.code & 0xFF;
    switch (event.type) {
    case KC_PLATFORM_EVENT::KEY_DOWN:
        if (_changed[code]) return false;
        return fIsSpecialKey(code) || keys[code] > 0 || !(_typingPress || _textTaken);
    case KC_PLATFORM_EVENT::KEY_UP: return !_changed[code];
    case KC_PLATFORM_EVENT::TEXT: return _textOwner != NO_PRESS || !(_typingPress || _textTaken);
    default: return true;
    }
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
        state = keys[code] <= 120 ? static_cast<int8_t>(keys[code] + 1) : int8_t(2);
        keys[code] = state;
    }
    _textOwner = SILENT_PRESS;
    if (state > 1) {
        _repeated[code] = true;  // auto-repeat of a held key: no text, no callback
        return;
    }
    if (!fIsSpecialKey(code)) {
        // A fresh press replaces the text of the previous one; the platform's text event follows.
        std::fill(std::begin(typed), std::end(typed), u'\0');
        _textOwner = TYPING_PRESS;
        _typingPress = true;
    }
    fInvoke(gSlots.keyDown, fAsArgument(code));
}

int KC_INPUT::fTypeText(const char16_t* text, int length) {
    const TEXT_OWNER owner = _textOwner;
    _textOwner = NO_PRESS;
    if (owner == SILENT_PRESS) return length;
    // A press's text whole (as much as the buffer holds); a text of its own one character at a time,
    // so that an entry that takes one character per update misses none.
    const int units = owner == TYPING_PRESS ? std::min(length, 6)
                      : length > 1 && text[0] >= 0xD800 && text[0] < 0xDC00 ? 2
                                                                            : std::min(length, 1);
    std::fill(std::begin(typed), std::end(typed), u'\0');
    std::copy_n(text, units, typed);
    _textTaken = units > 0;
    return owner == TYPING_PRESS ? length : units;
}

void KC_INPUT::fKeyUp(int code) {
    code &= 0xFF;
    _changed[code] = true;
    _textOwner = NO_PRESS;
    if (code == KEY_SHIFT) {
        keys[KEY_SHIFT] = keys[KEY_CAPS_LOCK] = -1;
    } else {
        keys[code] = -1;
    }
    fInvoke(gSlots.keyUp, fAsArgument(code));
}

void KC_INPUT::fSetMousePosition(int x, int y) {
    _textOwner = NO_PRESS;
    mouse.x = x;
    mouse.y = y;
    fInvoke(gSlots.mouseMove);
}

void KC_INPUT::fEndUpdate() {
    mouse.previousX = mouse.x;
    mouse.previousY = mouse.y;
    lastKey = 0;
    std::fill(std::begin(typed), std::end(typed), u'\0');
    _typingPress = _textTaken = false;
    std::fill(std::begin(_changed), std::end(_changed), false);
    std::fill(std::begin(_repeated), std::end(_repeated), false);
    for (int code = 0; code < 256; ++code) {
        int8_t& state = keys[code];
        if (state == -1) {
            state = 0;
        } else if (state != 0 && code != KEY_CAPS_LOCK) {
            state = state >= 125 ? int8_t(2) : static_cast<int8_t>(state + 1);
        }
    }
}

}  // namespace KOR
