/*
 * Turns the two SDL identifiers of a key into one virtual-key number. Scancode ranges are tried
 * first, then the keycode is looked up in a fixed table, so the result depends on no state and a
 * key caught by a range never reaches the table.
 */
#include "engine/platform/keymap.h"

#include <SDL2/SDL.h>

#include "engine/core/key_codes.h"

namespace KOR {

namespace {
struct KEY_PAIR {
    SDL_Keycode key;
    int vk;
};

// Matched by keycode, so punctuation follows the active layout, unlike letters and digits. Left
// and right modifiers share one number, as do both Enter keys, so a number does not identify one
// physical key.
constexpr KEY_PAIR NAMED[] = {
    {SDLK_BACKSPACE, KEY_BACKSPACE},
    {SDLK_TAB, KEY_TAB},
    {SDLK_RETURN, KEY_ENTER},
    {SDLK_KP_ENTER, KEY_ENTER},
    {SDLK_LSHIFT, KEY_SHIFT},
    {SDLK_RSHIFT, KEY_SHIFT},
    {SDLK_LCTRL, KEY_CTRL},
    {SDLK_RCTRL, KEY_CTRL},
    {SDLK_LALT, KEY_ALT},
    {SDLK_RALT, KEY_ALT},
    {SDLK_PAUSE, KEY_PAUSE},
    {SDLK_CAPSLOCK, KEY_CAPS_LOCK},
    {SDLK_ESCAPE, KEY_ESCAPE},
    {SDLK_SPACE, KEY_SPACE},
    {SDLK_PAGEUP, KEY_PAGE_UP},
    {SDLK_PAGEDOWN, KEY_PAGE_DOWN},
    {SDLK_END, KEY_END},
    {SDLK_HOME, KEY_HOME},
    {SDLK_LEFT, KEY_LEFT},
    {SDLK_UP, KEY_UP},
    {SDLK_RIGHT, KEY_RIGHT},
    {SDLK_DOWN, KEY_DOWN},
    {SDLK_INSERT, KEY_INSERT},
    {SDLK_DELETE, KEY_DELETE},
    {SDLK_KP_MULTIPLY, KEY_NUMPAD_MULTIPLY},
    {SDLK_KP_PLUS, KEY_NUMPAD_PLUS},
    {SDLK_KP_MINUS, KEY_NUMPAD_MINUS},
    {SDLK_KP_PERIOD, KEY_NUMPAD_PERIOD},
    {SDLK_KP_DIVIDE, KEY_NUMPAD_DIVIDE},
    {SDLK_SEMICOLON, KEY_SEMICOLON},
    {SDLK_EQUALS, KEY_EQUALS},
    {SDLK_COMMA, KEY_COMMA},
    {SDLK_MINUS, KEY_MINUS},
    {SDLK_PERIOD, KEY_PERIOD},
    {SDLK_SLASH, KEY_SLASH},
    {SDLK_BACKQUOTE, KEY_BACKQUOTE},
    {SDLK_LEFTBRACKET, KEY_LEFT_BRACKET},
    {SDLK_BACKSLASH, KEY_BACKSLASH},
    {SDLK_RIGHTBRACKET, KEY_RIGHT_BRACKET},
    {SDLK_QUOTE, KEY_QUOTE},
};
}  // namespace

int fVirtualKey(int scancode, int keycode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL numbers the 0 key after 9, so it needs its own test below; the offset alone would give
    // '1' + 9, which is ':'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return KEY_F1 + (scancode - SDL_SCANCODE_F1);
    // The keypad has the same order, with 0 after 9.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return KEY_NUMPAD_1 + (scancode - SDL_SCANCODE_KP_1);
    if (scancode == SDL_SCANCODE_KP_0) return KEY_NUMPAD_0;
    for (const KEY_PAIR& pair : NAMED)
        if (pair.key == keycode) return pair.vk;
    return 0;
}

}  // namespace KOR
