#pragma once
// Translation of SDL key identifiers into the Win32 virtual-key numbers the game reads.

namespace KOR {

// scancode and keycode are SDL_Scancode and SDL_Keycode values. Letters and digits follow the key's
// position (as Win32 does for non-Latin layouts) so that Cyrillic layouts still give A..Z codes.
// Returns 0 for keys the game has no number for.
int fVirtualKey(int scancode, int keycode);

}  // namespace KOR
