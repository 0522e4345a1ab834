// Ogg Theora clips from memory, as the loader hands a pack's video to the player: opened, then
// played frame by frame, looping, into a texture of the recording render device.
#include <cstddef>
#include <cstdint>

#include "engine/core/globals.h"
#include "engine/video/video.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::fQuietLog();
    fuzz::fUseRecordingRender();
    KOR::gFrameDelta = 1.0f / 30.0f;  // one frame of the clip per update
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KOR::KC_VIDEO::countdown = 0.0f;
    KOR::KC_VIDEO video;
    video.fOpen(data, size, true, 30.0f);
    for (int frame = 0; frame < 16 && video.playing; ++frame) video.fUpdate();
    video.fClose();
    fuzz::fClearRecording();
    return 0;
}
