/*
 * Blocks the caller until a pass returns false, skipping its wait.
 */
#include "engine/platform/frame_loop.h"

namespace KOR {

void fPlatformRunFrames(bool (*pass)(void*), void (*wait)(void*), void* argument) {
    while (pass(argument)) wait(argument);
}

}  // namespace KOR
