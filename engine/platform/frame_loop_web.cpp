#include <SDL2/SDL.h>
#include <emscripten.h>

#include "engine/platform/frame_loop.h"

namespace KOR {

namespace {

bool (*gPass)(void*) = nullptr;
void* gArgument = nullptr;

void fFrame() {
    if (gPass(gArgument)) return;
    emscripten_cancel_main_loop();
    // Nothing runs any more: the music must not play on in the tab.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    EM_ASM(if (Module['onGameEnded']) Module['onGameEnded'](););
}

}  // namespace

void fPlatformRunFrames(bool (*pass)(void*), void (*)(void*), void* argument) {
    gPass = pass;
    gArgument = argument;
    // At the browser's frame rate (requestAnimationFrame); the updates keep their own pacing.
    emscripten_set_main_loop(fFrame, 0, EM_TRUE);
}

}  // namespace KOR
