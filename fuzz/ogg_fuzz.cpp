// Ogg Vorbis from memory, as the sound managers hand it to the mixer: a short sound decoded whole,
// and a streamed one played through a few refreshes. The mixer runs on SDL's dummy audio driver.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"
#include "engine/core/globals.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::fQuietLog();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto* mixer = new KOR::KC_MIXER;  // the process-wide mixer lives for the run
    mixer->fInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        KOR::KC_SOUND sound(KOR::gMixer->backend.get());
        if (sound.fLoad(data, static_cast<int>(size), 1, false) == 1) sound.fRestart();
    }
    KOR::KC_SOUND stream(KOR::gMixer->backend.get());
    if (stream.fLoad(data, static_cast<int>(size), 4, true) != 1) return 0;
    stream.fPlay();
    for (int i = 0; i < 8 && stream.playing; ++i) stream.fRefresh();
    stream.fSeek(1);
    stream.fRefresh();
    stream.fStop();
    return 0;
}
