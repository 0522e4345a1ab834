#pragma once
// The display modes the primary display offers.
#include <vector>

namespace KOR {

struct KC_DISPLAY_MODE {
    int width = 0, height = 0;
    int bitsPerPixel = 0;  // storage bits per pixel (32 for 8-bit RGB with or without alpha)
    int refreshRate = 0;   // Hz, 0 when unknown
};

// Empty when the video system is not running.
std::vector<KC_DISPLAY_MODE> fListDisplayModes();

}  // namespace KOR
