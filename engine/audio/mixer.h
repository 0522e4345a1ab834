#pragma once
// The mixer: the default output device of its audio backend with one current context and the
// listener, and every sound made through it. It owns those sounds (they live until the mixer is
// destroyed, which the game never does) and refreshes the streaming ones once per update. With no
// output device it keeps no device and no context and every sound is silent.
#include <cstdint>
#include <list>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/platform/files.h"

namespace KOR {

class KC_SOUND;

class KC_MIXER {
public:
    // Takes ownership of backend; null selects the SDL one. Becomes the process-wide mixer (gMixer).
    explicit KC_MIXER(KC_AUDIO_BACKEND* backend = nullptr);
    ~KC_MIXER();
    KC_MIXER(const KC_MIXER&) = delete;
    KC_MIXER& operator=(const KC_MIXER&) = delete;

    // Opens the default device, creates and selects a context and places the listener.
    void fInit();
    // A sound over data (an Ogg file image that must outlive it) with count buffers when streamed;
    // null when the data cannot be decoded.
    KC_SOUND* fCreateSound(const void* data, int size, int count, bool streamed);
    // A short sound decoded by each play that needs it (KC_SOUND::fLoadOnDemand); null as above.
    KC_SOUND* fCreateSoundOnDemand(const void* data, int size);
    // A streamed sound with count buffers reading file (given to the sound) while it plays; null
    // when there is no file or it cannot be decoded.
    KC_SOUND* fCreateSound(std::unique_ptr<KC_READ_STREAM> file, int count);
    // Refreshes every sound in creation order.
    void fUpdate();
    // The seconds within which fUpdate must run again for every stream to play on unbroken
    // (infinity when nothing streams).
    float fUpdateWithin() const;
    // Takes sound out of the list (the caller then owns it, and deletes it before the mixer): 1, or
    // -1 when it is not listed.
    int fRemoveSound(KC_SOUND* sound);
    void fSetListenerPosition();
    // Logs the device's error, if any, after text.
    void fCheckError(const char* text);

    // The sources the context is created for. Every sound holds one source for good; the game's
    // sixteen effects are mono and its four music tracks stereo, and the counts leave room for a
    // few more. A sound beyond them is refused its source and stays silent.
    KC_SOURCE_COUNTS sourceCounts{24, 8};
    // The backend's handles; 0 when there is no device.
    uint32_t device = 0;
    uint32_t context = 0;
    float listenerPosition[3] = {0.0f, 0.0f, 1.0f};
    float listenerVelocity[3] = {0.0f, 0.0f, 0.0f};
    float listenerAt[3] = {0.0f, 0.0f, 0.0f};
    float listenerUp[3] = {0.0f, -1.0f, 0.0f};
    int lastError = 0;
    std::list<KC_SOUND*> sounds;
    std::unique_ptr<KC_AUDIO_BACKEND> backend;

private:
    // Lists a sound whose load gave 1 and returns it; deletes it and returns null otherwise.
    KC_SOUND* fKeep(KC_SOUND* sound, int loaded);
};

}  // namespace KOR
