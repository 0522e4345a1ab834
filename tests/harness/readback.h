#pragma once
// Frame read-back for tests: the back buffer (before the swap) or a render target as pixels, and
// PNG output for looking at them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace KOR {

struct KC_RENDER_TARGET;

// Words 0xAARRGGBB, rows top to bottom.
struct KC_FRAME_PIXELS {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t fAt(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads gRender's back buffer (target null) or the target, after flushing the queue. False when the
// device cannot be read (no GL, recording backend).
bool fReadFrame(KC_FRAME_PIXELS& frame, KC_RENDER_TARGET* target = nullptr);
// How many pixels two frames of the same size do not share.
size_t fDifferingPixels(const KC_FRAME_PIXELS& a, const KC_FRAME_PIXELS& b);
// Writes the pixels as an RGBA PNG. False when the file cannot be written.
bool fWritePng(const KC_FRAME_PIXELS& frame, const std::string& path);

}  // namespace KOR
