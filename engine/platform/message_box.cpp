/*
 * Shows an SDL error box, but first reads the environment to decide whether there is a screen to
 * show it on.
 */
#include "engine/platform/message_box.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace KOR {

namespace {

bool fHasDesktop() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

bool fShowErrorBox(const std::string& title, const std::string& text) {
    if (!fHasDesktop()) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace KOR
