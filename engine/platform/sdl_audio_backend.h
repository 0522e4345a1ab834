#pragma once
// The audio backend the game plays through: the software mixer on SDL's default audio output,
// mixed in SDL's audio thread.
#include "engine/audio/audio_backend.h"

struct SDL_AudioDeviceEvent;

namespace KOR {

KC_AUDIO_BACKEND* fCreateSdlAudioBackend();

// The event pump hands SDL's audio device events here. When the device the game plays on goes
// away, the default device is opened in its place and every sound goes on where it was; with none
// to be had the game goes on silent until a device comes.
void fSdlAudioDeviceEvent(const SDL_AudioDeviceEvent& event);

}  // namespace KOR
