#include "game/play/sound_manager.h"

#include <algorithm>

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"
#include "engine/core/globals.h"
#include "engine/core/result_codes.h"
#include "engine/resources/resource_loader.h"
#include "game/play/pack_keys.h"

KOR::KC_SOUND* fLoadGameSound(const char* name, int count, bool streamed) {
    KOR::KC_RESOURCE_LOADER* loader = KOR::gLoader;
    if (!loader || !KOR::gMixer) return nullptr;
    int loaded = loader->fLoadByteBuffer(name);
    if (loaded != 1 && loaded != KOR::RESULT_ALREADY_HELD) return nullptr;
    KOR::KC_RESOURCE* record = loader->fFindResource(name);
    if (!record || !record->content) return nullptr;
    return KOR::gMixer->fCreateSound(record->content, record->size, count, streamed);
}

MAHJONG_SOUND_MANAGER::MAHJONG_SOUND_MANAGER(bool enabled) {
    if (!enabled) return;
    fAddPasswordPack(AUDIO_PACK);
    for (const char* name : EFFECT_FILES) sounds[name] = fLoadGameSound(name, 1, false);
}

void MAHJONG_SOUND_MANAGER::fPlay(const std::string& name) {
    KOR::KC_SOUND*& sound = sounds[name];
    if (sound) sound->fRestart();
}

void MAHJONG_SOUND_MANAGER::fSetVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    for (auto& [name, sound] : sounds)
        if (sound) sound->fSetGain(v);
}
