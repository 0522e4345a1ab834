/*
 * Copies SDL's modes of display 0 into plain records, in SDL's order.
 */
#include "engine/platform/display_modes.h"

#include <SDL2/SDL.h>

namespace KOR {

std::vector<KC_DISPLAY_MODE> fListDisplayModes() {
    std::vector<KC_DISPLAY_MODE> modes;
    // A negative count, SDL's error result, skips the loop and leaves the list empty.
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        modes.push_back({mode.w, mode.h, static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8, mode.refresh_rate});
    }
    return modes;
}

}  // namespace KOR
