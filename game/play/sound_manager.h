#pragma once
// The game's named sound effects: each file of the audio pack is decoded whole (at start-up, or
// for the seldom ones when played) and played by its file name, always from its beginning. A missing or undecodable file keeps a null
// entry and plays silently. The sounds belong to the mixer.
#include <map>
#include <string>

namespace KOR {
class KC_SOUND;
}

class MAHJONG_SOUND_MANAGER {
public:
    // The effect files in loading order.
    static constexpr const char* EFFECT_FILES[] = {
        "button_play_click.ogg",
        "button_pack_click.ogg",
        "button_level_click.ogg",
        "button_click.ogg",
        "error.ogg",
        "trophie.ogg",
        "inc_multiplier.ogg",
        "bonus_ready.ogg",
        "use_bonus_shuffle.ogg",
        "tile_collapse.ogg",
        "tile_select.ogg",
        "level_normal.ogg",
        "level_good.ogg",
        "level_excellent.ogg",
        "pack_lock_broken.ogg",
        "money.ogg",
    };

    // Effects heard once in a while (a level's end, a trophy, a pack opening, a refused name, the
    // title's Play, the shuffle): decoded by the play that needs them and let go once they have
    // played, instead of their PCM (about a megabyte together) staying resident. The others are
    // played over and over and keep theirs, so that a click or a pair costs no decoding.
    static constexpr const char* SELDOM_EFFECTS[] = {
        "button_play_click.ogg", "error.ogg",      "trophie.ogg",         "use_bonus_shuffle.ogg",
        "level_normal.ogg",      "level_good.ogg", "level_excellent.ogg", "pack_lock_broken.ogg",
    };

    // With enabled (SOUND is "true") registers the audio pack and loads every effect; otherwise
    // the map stays empty and every play is silent.
    explicit MAHJONG_SOUND_MANAGER(bool enabled);
    // Restarts the named effect. An unknown name is entered with no sound and nothing plays.
    void fPlay(const std::string& name);
    // Sets v, clamped to 0..1, as the gain of every effect.
    void fSetVolume(float v);

    std::map<std::string, KOR::KC_SOUND*> sounds;
};

// The audio pack, registered with its password by each manager (the second registration is refused
// by the loader and changes nothing).
inline constexpr const char* AUDIO_PACK = "data/audio";

// Makes a sound of a resource file through the mixer: short, or streamed with count buffers. Null
// when the file is missing or cannot be decoded, or when there is no loader or mixer.
KOR::KC_SOUND* fLoadGameSound(const char* name, int count, bool streamed);
// The same for a short sound decoded by each play that needs it (KC_MIXER::fCreateSoundOnDemand).
KOR::KC_SOUND* fLoadGameSoundOnDemand(const char* name);

// Makes a streamed sound with count buffers that reads its resource file piece by piece while it
// plays (out of its archive or its folder), so that its bytes are never held whole. Null when the
// file is missing, cannot be opened or decoded, or when there is no loader or mixer.
KOR::KC_SOUND* fStreamGameSound(const char* name, int count);
