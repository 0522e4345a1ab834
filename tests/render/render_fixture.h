#pragma once
// Shared pieces of the render tests: sprite-shaped quads, encoded pictures and the default
// texture's colours.
#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "engine/math/vertex.h"

namespace KOR {

// A w x h quad wound as sprites wind it: top-left, top-right, bottom-right, bottom-left.
struct TEST_QUAD {
    KC_VERTEX vertices[4];
    static constexpr uint16_t INDICES[6] = {0, 1, 2, 0, 2, 3};

    TEST_QUAD(float w, float h, uint32_t color = 0xFFFFFFFF) {
        const float corners[4][4] = {{0, 0, 0, 0}, {w, 0, 1, 0}, {w, h, 1, 1}, {0, h, 0, 1}};
        for (int i = 0; i < 4; ++i)
            vertices[i] = {corners[i][0], corners[i][1], 0, 0, 0, 0, color, corners[i][2], corners[i][3]};
    }
};

// A w x h picture of words 0xAARRGGBB, rows top down, encoded as PNG (or as JPEG, which drops the
// alpha).
inline std::vector<unsigned char> fImageBytes(int w, int h, const std::vector<uint32_t>& argb, bool jpeg = false) {
    std::vector<unsigned char> rgba;
    for (uint32_t c : argb)
        rgba.insert(rgba.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                 static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 24)});
    std::vector<unsigned char> bytes;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (jpeg)
        stbi_write_jpg_to_func(append, &bytes, w, h, 4, rgba.data(), 95);
    else
        stbi_write_png_to_func(append, &bytes, w, h, 4, rgba.data(), w * 4);
    return bytes;
}

// A w x h picture of one colour.
inline std::vector<unsigned char> fPictureBytes(int w, int h, uint32_t argb, bool jpeg = false) {
    return fImageBytes(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb), jpeg);
}

constexpr uint32_t DEFAULT_TOP_LEFT = 0xFFFF2400;
constexpr uint32_t DEFAULT_TOP_RIGHT = 0xFF3CAA3C;
constexpr uint32_t DEFAULT_BOTTOM_LEFT = 0xFFFDE910;
constexpr uint32_t DEFAULT_BOTTOM_RIGHT = 0xFF3C57A9;

}  // namespace KOR
