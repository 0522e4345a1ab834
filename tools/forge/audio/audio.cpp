#include "tools/forge/audio/audio.h"

#include <cstdio>
#include <filesystem>

#include "tools/forge/audio/effects.h"
#include "tools/forge/audio/music.h"
#include "tools/forge/audio/vorbis_writer.h"

namespace FORGE {

namespace {

// Encoder settings: effects are short and bright, music long and soft.
constexpr float EFFECT_QUALITY = 0.4f;
constexpr float MUSIC_QUALITY = 0.2f;
// Fixed Ogg serial numbers (a random one per stream is libogg's usual advice) keep the output
// byte for byte the same from build to build.
constexpr uint32_t EFFECT_SERIAL = 0x41460000;
constexpr uint32_t MUSIC_SERIAL = 0x41464D00;

int fFail(const std::string& reason) {
    std::fprintf(stderr, "forge sounds: %s\n", reason.c_str());
    return -1;
}

}  // namespace

int fForgeSounds(const std::string& folder) {
    const std::filesystem::path target(folder);
    std::error_code fault;
    std::filesystem::create_directories(target, fault);
    if (fault) return fFail("cannot create " + folder + ": " + fault.message());
    std::string error;
    uint32_t serial = EFFECT_SERIAL;
    for (const FORGE_EFFECT& effect : fMakeEffects())
        if (fWriteVorbis((target / effect.file).string(), {effect.samples}, EFFECT_RATE, EFFECT_QUALITY, serial++,
                         error))
            return fFail(effect.file + ": " + error);
    serial = MUSIC_SERIAL;
    for (const FORGE_TRACK& track : fComposeTracks())
        if (fWriteVorbis((target / track.file).string(), track.channels, MUSIC_RATE, MUSIC_QUALITY, serial++, error))
            return fFail(track.file + ": " + error);
    return 0;
}

}  // namespace FORGE
