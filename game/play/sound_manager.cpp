/*
 * Turns named resource files into mixer sounds by two routes: a byte buffer held by the loader,
 * decoded in full or at play time, or a file stream read during playback. The sound manager uses
 * the first route, registering the audio pack before it asks for the effects and keeping one
 * pointer per name. A failed load stays in the map as null, which playing and volume changes skip.
 */
#include "game/play/sound_manager.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/result_codes.h"
#include "engine/platform/files.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"
#include "game/play/pack_keys.h"

namespace {

// The resource's bytes, held by the loader as a byte buffer; null when they cannot be had.
const KOR::KC_RESOURCE* fSoundBytes(const char* name) {
    KOR::KC_RESOURCE_LOADER* loader = KOR::gLoader;
    if (!loader || !KOR::gMixer) return nullptr;
    // A buffer that is already held counts as success, so asking twice for one file still yields
    // its bytes.
    int loaded = loader->fLoadByteBuffer(name);
    if (loaded != 1 && loaded != KOR::RESULT_ALREADY_HELD) return nullptr;
    KOR::KC_RESOURCE* record = loader->fFindResource(name);
    return record && record->content ? record : nullptr;
}

}  // namespace

KOR::KC_SOUND* fLoadGameSound(const char* name, int count, bool streamed) {
    const KOR::KC_RESOURCE* record = fSoundBytes(name);
    return record ? KOR::gMixer->fCreateSound(record->content, record->size, count, streamed) : nullptr;
}

KOR::KC_SOUND* fLoadGameSoundOnDemand(const char* name) {
    const KOR::KC_RESOURCE* record = fSoundBytes(name);
    return record ? KOR::gMixer->fCreateSoundOnDemand(record->content, record->size) : nullptr;
}

KOR::KC_SOUND* fStreamGameSound(const char* name, int count) {
    KOR::KC_RESOURCE_LOADER* loader = KOR::gLoader;
    if (!loader || !KOR::gMixer) return nullptr;
    KOR::KC_RESOURCE* record = loader->fFindResource(name);
    if (!record) return nullptr;
    // Only the record is looked up here, without fLoadByteBuffer, so streaming does not ask for
    // the whole file in memory.
    std::unique_ptr<KOR::KC_READ_STREAM> file = KOR::fGetFileSystem()->fOpenResourceStream(*record);
    if (!file) {
        KOR::fLog(std::string("Cannot open ") + name + " in pack " + record->location + " to stream it");
        return nullptr;
    }
    return KOR::gMixer->fCreateSound(std::move(file), count);
}

MAHJONG_SOUND_MANAGER::MAHJONG_SOUND_MANAGER(bool enabled) {
    if (!enabled) return;
    fAddPasswordPack(AUDIO_PACK);
    for (const char* name : EFFECT_FILES) {
        // Comparing through string_view matches the text; two const char pointers would compare
        // addresses, which need not agree for equal names.
        const bool seldom = std::find_if(std::begin(SELDOM_EFFECTS), std::end(SELDOM_EFFECTS),
                                         [name](const char* each) { return std::string_view(each) == name; }) !=
                            std::end(SELDOM_EFFECTS);
        sounds[name] = seldom ? fLoadGameSoundOnDemand(name) : fLoadGameSound(name, 1, false);
    }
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
