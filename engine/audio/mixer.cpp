/*
 * Runs the audio backend from opening the device to closing it, and owns the sounds made in
 * between. fInit sets up the device, the context and the listener in that order, and reads
 * sourceCounts once, so a change to the counts must come before it. Each creating method loads a
 * new sound and passes it through fKeep, so the list that fUpdate and fUpdateWithin walk holds
 * only sounds that loaded.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <limits>

#include "engine/audio/sound.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_audio_backend.h"

namespace KOR {

KC_MIXER::KC_MIXER(KC_AUDIO_BACKEND* backend) : backend(backend ? backend : fCreateSdlAudioBackend()) {
    fLog("Mixer constructor ");
    gMixer = this;
}

KC_MIXER::~KC_MIXER() {
    // Sources and buffers go before the context they belong to.
    for (KC_SOUND* sound : sounds) delete sound;
    sounds.clear();
    if (context) {
        // Deselected first, so that the context is not current when it is destroyed.
        backend->fMakeCurrent(0);
        backend->fDestroyContext(context);
    }
    if (device) backend->fCloseDevice(device);
    fLog("AL closed");
    // A mixer made later has taken over gMixer and must keep it.
    if (gMixer == this) gMixer = nullptr;
}

void KC_MIXER::fInit() {
    fLog("Mixer init");
    device = backend->fOpenDevice();
    // Both handles stay 0 on this path, which turns fSetListenerPosition and fCheckError into
    // no-ops.
    if (!device) {
        fLog("\n!Default sound device not present");
        return;
    }
    context = backend->fCreateContext(device, sourceCounts);
    int error = backend->fDeviceError(device);
    if (error != 0) {
        // Reading the code cleared it in the backend, so it is kept here. Setup goes on
        // regardless; with context 0, fMakeCurrent just deselects.
        lastError = error;
        fLog("\n!Error context creation");
    }
    backend->fMakeCurrent(context);

    // These replace the defaults of the fields. The listener calls come after fMakeCurrent because
    // they need a current context.
    listenerPosition[0] = listenerPosition[1] = listenerPosition[2] = 1.0f;
    listenerAt[0] = 1.0f;
    listenerAt[1] = 1.0f;
    listenerAt[2] = 2.0f;
    fSetListenerPosition();
    backend->fSetListenerVelocity(listenerVelocity);
    backend->fSetListenerOrientation(listenerAt, listenerUp);
    if (backend->fDeviceError(device) != 0) fLog("\nError OAL");
    fLog("AL finish initialisation");
}

KC_SOUND* KC_MIXER::fCreateSound(const void* data, int size, int count, bool streamed) {
    fLog("sound");
    auto* sound = new KC_SOUND(backend.get());
    return fKeep(sound, sound->fLoad(data, size, count, streamed));
}

KC_SOUND* KC_MIXER::fCreateSoundOnDemand(const void* data, int size) {
    fLog("sound");
    auto* sound = new KC_SOUND(backend.get());
    return fKeep(sound, sound->fLoadOnDemand(data, size));
}

KC_SOUND* KC_MIXER::fCreateSound(std::unique_ptr<KC_READ_STREAM> file, int count) {
    fLog("sound");
    auto* sound = new KC_SOUND(backend.get());
    return fKeep(sound, sound->fLoadFile(std::move(file), count));
}

// Takes the sound over in both cases, so a creating method has nothing to free after a failed
// load.
KC_SOUND* KC_MIXER::fKeep(KC_SOUND* sound, int loaded) {
    if (loaded != 1) {
        delete sound;
        return nullptr;
    }
    sounds.push_back(sound);
    return sound;
}

void KC_MIXER::fUpdate() {
    for (KC_SOUND* sound : sounds) sound->fRefresh();
}

float KC_MIXER::fUpdateWithin() const {
    float within = std::numeric_limits<float>::infinity();
    // The most urgent sound decides: 0.5, 0.2 and infinity give 0.2.
    for (const KC_SOUND* sound : sounds) within = std::min(within, sound->fRefreshWithin());
    return within;
}

// Only unlinks the sound, without stopping or deleting it; fUpdate no longer refreshes it
// afterwards.
int KC_MIXER::fRemoveSound(KC_SOUND* sound) {
    for (auto it = sounds.begin(); it != sounds.end(); ++it) {
        if (*it == sound) {
            sounds.erase(it);
            return 1;
        }
    }
    return -1;
}

void KC_MIXER::fSetListenerPosition() {
    if (context) backend->fSetListenerPosition(listenerPosition);
}

// Reading clears the code, so an error is logged once; lastError is left as it was.
void KC_MIXER::fCheckError(const char* text) {
    if (!device) return;
    int error = backend->fDeviceError(device);
    if (error != 0) fLogf("OAL error %d%s", error, text ? text : "");
}

}  // namespace KOR
