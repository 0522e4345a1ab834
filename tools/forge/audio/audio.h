#pragma once
// Sound effects and music, synthesised in code and encoded as Ogg Vorbis.
#include <string>

namespace FORGE {

// Writes every effect and music track the game plays into folder as .ogg files named as the game
// asks for them. Deterministic: the same build writes the same bytes. Returns 0, or -1 after
// printing the reason to standard error.
int fForgeSounds(const std::string& folder);

}  // namespace FORGE
