#pragma once
// The four music tracks, composed in code: a pentatonic melody in phrases over a chord cycle,
// with bass, a soft pad and arpeggios, each track in its own key, metre, tempo and lead voice.
#include <string>
#include <vector>

#include "tools/forge/audio/synth.h"

namespace FORGE {

struct FORGE_TRACK {
    std::string file;
    std::vector<FORGE_SAMPLES> channels;  // left, right
};

constexpr int MUSIC_RATE = 32000;

std::vector<FORGE_TRACK> fComposeTracks();

}  // namespace FORGE
