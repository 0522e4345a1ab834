#pragma once
// Small Ogg Vorbis files made by the tests themselves: a sine tone of a given length.
#include <vector>

namespace KOR {

// frames PCM frames of a sine at frequency Hz (amplitude 0.5), channels 1 or 2, encoded at rate.
std::vector<unsigned char> fMakeOggTone(int frames, int channels, int rate, float frequency);

}  // namespace KOR
