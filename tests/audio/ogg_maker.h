#pragma once
// Small Ogg Vorbis files made by the tests themselves: a sine tone of a given length, and the PCM
// the engine's decoder makes of a file.
#include <vector>

namespace KOR {

// frames PCM frames of a sine at frequency Hz (amplitude 0.5), channels 1 or 2, encoded at rate.
std::vector<unsigned char> fMakeOggTone(int frames, int channels, int rate, float frequency);

// Every byte of 16-bit PCM the decoder makes of ogg, in order; empty when it does not decode.
std::vector<char> fDecodePcm(const std::vector<unsigned char>& ogg);

}  // namespace KOR
