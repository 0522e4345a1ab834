#include "engine/audio/mixer.h"

#include <AL/al.h>

#include "engine/audio/sound.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"

namespace KOR {

KC_MIXER::KC_MIXER() {
    fLog("Mixer constructor ");
    gMixer = this;
}

KC_MIXER::~KC_MIXER() {
    // Sources and buffers go before the context they belong to.
    for (KC_SOUND* sound : sounds) delete sound;
    sounds.clear();
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    fLog("AL closed");
    if (gMixer == this) gMixer = nullptr;
}

void KC_MIXER::fInit() {
    fLog("Mixer init");
    device = alcOpenDevice(nullptr);
    if (!device) {
        fLog("\n!Default sound device not present");
        return;
    }
    context = alcCreateContext(device, nullptr);
    ALCenum error = alcGetError(device);
    if (error != ALC_NO_ERROR) {
        lastError = error;
        fLog("\n!Error context creation");
    }
    alcMakeContextCurrent(context);

    listenerPosition[0] = listenerPosition[1] = listenerPosition[2] = 1.0f;
    listenerAt[0] = 1.0f;
    listenerAt[1] = 1.0f;
    listenerAt[2] = 2.0f;
    fSetListenerPosition();
    alListenerfv(AL_VELOCITY, listenerVelocity);
    float orientation[6] = {listenerAt[0], listenerAt[1], listenerAt[2], listenerUp[0], listenerUp[1], listenerUp[2]};
    alListenerfv(AL_ORIENTATION, orientation);
    if (alcGetError(device) != ALC_NO_ERROR) fLog("\nError OAL");
    fLog("AL finish initialisation");
}

KC_SOUND* KC_MIXER::fCreateSound(const void* data, int size, int count, bool streamed) {
    fLog("sound");
    auto* sound = new KC_SOUND;
    if (sound->fLoad(data, size, count, streamed) != 1) {
        delete sound;
        return nullptr;
    }
    sounds.push_back(sound);
    return sound;
}

void KC_MIXER::fUpdate() {
    for (KC_SOUND* sound : sounds) sound->fRefresh();
}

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
    if (context) alListenerfv(AL_POSITION, listenerPosition);
}

void KC_MIXER::fCheckError(const char* text) {
    if (!device) return;
    ALCenum error = alcGetError(device);
    if (error != ALC_NO_ERROR) fLogf("OAL error %d%s", static_cast<int>(error), text ? text : "");
}

}  // namespace KOR
