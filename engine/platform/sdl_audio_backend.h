#pragma once
// The audio backend the game plays through: the software mixer on SDL's default audio output,
// mixed in SDL's audio thread.
#include "engine/audio/audio_backend.h"

namespace KOR {

KC_AUDIO_BACKEND* fCreateSdlAudioBackend();

}  // namespace KOR
