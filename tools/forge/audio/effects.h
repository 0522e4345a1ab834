#pragma once
// The game's sound effects, each a short mono sound made to fit its event.
#include <string>
#include <vector>

#include "tools/forge/audio/synth.h"

namespace FORGE {

struct FORGE_EFFECT {
    std::string file;  // the name the game plays it by
    FORGE_SAMPLES samples;
};

constexpr int EFFECT_RATE = 44100;

// All sixteen effects, in the game's loading order.
std::vector<FORGE_EFFECT> fMakeEffects();

}  // namespace FORGE
