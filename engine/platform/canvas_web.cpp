/*
 * Keeps the game's wish for full screen in step with what the browser does. fPlaceCanvas records
 * the wish, hands it to the page's script and fits the SDL window to the canvas; the change
 * callback compares the browser's state with that record and answers an unrequested exit with key
 * events on SDL's queue.
 */
#include "engine/platform/canvas_web.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace KOR {

namespace {

constexpr const char* CANVAS = "#canvas";

// What the game last asked for.
bool gFullScreenWanted = false;

void fPushKey(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_F11;
    event.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&event);
}

EM_BOOL fFullScreenChanged(int, const EmscriptenFullscreenChangeEvent* change, void*) {
    // Entering full screen, or leaving it after fPlaceCanvas cleared the wish, needs no key.
    if (change->isFullscreen || !gFullScreenWanted) return EM_FALSE;
    gFullScreenWanted = false;
    fPushKey(SDL_KEYDOWN);
    fPushKey(SDL_KEYUP);
    return EM_FALSE;
}

// canvas_web.js
EM_JS(void, fWantFullScreen, (int wanted), { korWantFullScreen(!!wanted); });

EM_JS(int, fPreservesDrawingBuffer, (), {
    return typeof GLctx != 'undefined' && GLctx && GLctx.getContextAttributes().preserveDrawingBuffer ? 1 : 0;
});

}  // namespace

bool fCanvasKeepsPicture() { return fPreservesDrawingBuffer() != 0; }

void fPlaceCanvas(SDL_Window* window, bool fullScreen) {
    static bool watching = false;
    if (!watching)
        watching = emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                                            fFullScreenChanged) == EMSCRIPTEN_RESULT_SUCCESS;
    // Recorded before the script runs, so the change event of a requested exit finds the wish
    // already cleared.
    gFullScreenWanted = fullScreen;
    fWantFullScreen(fullScreen);
    // The window (made resizable) has the canvas's size in the page; SDL keeps it so.
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size(CANVAS, &width, &height);
    // A side below 1 would truncate to 0, so the window then keeps its size.
    if (width >= 1.0 && height >= 1.0) SDL_SetWindowSize(window, static_cast<int>(width), static_cast<int>(height));
}

}  // namespace KOR
