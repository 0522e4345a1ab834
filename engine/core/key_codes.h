#pragma once
// The codes the input object's key table is indexed by: the classic virtual-key numbers, with the
// mouse buttons as 1 and 2. Letters and digits are their capital ASCII characters ('A', '7'), so they
// need no names here. A game controller's buttons have the numbers Windows gives a gamepad's; its A
// and B buttons arrive as Enter and Escape, which they mean on every screen, and its left stick as
// the D-pad.
namespace KOR {

enum KC_KEY : int {
    KEY_LEFT_BUTTON = 1,
    KEY_RIGHT_BUTTON = 2,
    KEY_MIDDLE_BUTTON = 4,
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_SHIFT = 16,
    KEY_CTRL = 17,
    KEY_ALT = 18,
    KEY_PAUSE = 19,
    KEY_CAPS_LOCK = 20,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_PAGE_UP = 33,
    KEY_PAGE_DOWN = 34,
    KEY_END = 35,
    KEY_HOME = 36,
    KEY_LEFT = 37,
    KEY_UP = 38,
    KEY_RIGHT = 39,
    KEY_DOWN = 40,
    KEY_INSERT = 45,
    KEY_DELETE = 46,
    KEY_NUMPAD_0 = 96,
    KEY_NUMPAD_1 = 97,
    KEY_NUMPAD_MULTIPLY = 106,
    KEY_NUMPAD_PLUS = 107,
    KEY_NUMPAD_MINUS = 109,
    KEY_NUMPAD_PERIOD = 110,
    KEY_NUMPAD_DIVIDE = 111,
    KEY_F1 = 112,
    KEY_F5 = 116,
    KEY_F6 = 117,
    KEY_F11 = 122,
    KEY_SEMICOLON = 0xBA,
    KEY_EQUALS = 0xBB,
    KEY_COMMA = 0xBC,
    KEY_MINUS = 0xBD,
    KEY_PERIOD = 0xBE,
    KEY_SLASH = 0xBF,
    KEY_BACKQUOTE = 0xC0,
    KEY_LEFT_BRACKET = 0xDB,
    KEY_BACKSLASH = 0xDC,
    KEY_RIGHT_BRACKET = 0xDD,
    KEY_QUOTE = 0xDE,
    KEY_PAD_X = 0xC5,
    KEY_PAD_Y = 0xC6,
    KEY_PAD_RIGHT_SHOULDER = 0xC7,
    KEY_PAD_LEFT_SHOULDER = 0xC8,
    KEY_PAD_LEFT_TRIGGER = 0xC9,
    KEY_PAD_RIGHT_TRIGGER = 0xCA,
    KEY_PAD_UP = 0xCB,
    KEY_PAD_DOWN = 0xCC,
    KEY_PAD_LEFT = 0xCD,
    KEY_PAD_RIGHT = 0xCE,
    KEY_PAD_START = 0xCF,
    KEY_PAD_BACK = 0xD0,
};

// The four directions of the arrow keys and the D-pad.
enum KC_DIRECTION : int { DIRECTION_NONE = 0, DIRECTION_LEFT, DIRECTION_UP, DIRECTION_RIGHT, DIRECTION_DOWN };

}  // namespace KOR
