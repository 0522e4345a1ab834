#pragma once
// The OpenAL backend of the mixer: the default device with one context, on OpenAL Soft.
#include "engine/audio/audio_backend.h"

namespace KOR {

KC_AUDIO_BACKEND* fCreateOpenAlAudioBackend();

}  // namespace KOR
