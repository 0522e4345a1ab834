/*
 * Moves frames from the render device into plain pixel words, which tests can compare or save as a
 * picture.
 */
#include "tests/harness/readback.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/globals.h"
#include "engine/render/render.h"

namespace KOR {

bool fReadFrame(KC_FRAME_PIXELS& frame, KC_RENDER_TARGET* target) {
    if (!gRender) return false;
    KC_VEC2I size;
    // The size is copied only after a successful read, so a failed one leaves the frame's width
    // and height as they were.
    if (!gRender->fReadPixels(target, size, frame.pixels)) return false;
    frame.width = size.x;
    frame.height = size.y;
    return true;
}

size_t fDifferingPixels(const KC_FRAME_PIXELS& a, const KC_FRAME_PIXELS& b) {
    size_t differing = 0;
    // Each comparison adds 0 or 1; words past the end of the shorter frame are not counted.
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
    return differing;
}

bool fWritePng(const KC_FRAME_PIXELS& frame, const std::string& path) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    std::vector<unsigned char> rgba(frame.pixels.size() * 4);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        uint32_t p = frame.pixels[i];
        // Unpacks each word into RGBA bytes: 0x80112233 becomes 11 22 33 80.
        rgba[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(p);
        rgba[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
    }
    return stbi_write_png(path.c_str(), frame.width, frame.height, 4, rgba.data(), frame.width * 4) != 0;
}

}  // namespace KOR
