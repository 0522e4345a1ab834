#pragma once
// Shared pieces of the render tests: sprite-shaped quads and the default texture's colours.
#include <cstdint>

#include "engine/math/vertex.h"

namespace KOR {

// A w x h quad wound as sprites wind it: top-left, top-right, bottom-right, bottom-left.
struct TEST_QUAD {
    KC_VERTEX vertices[4];
    static constexpr uint16_t indices[6] = {0, 1, 2, 0, 2, 3};

    TEST_QUAD(float w, float h, uint32_t color = 0xFFFFFFFF) {
        const float corners[4][4] = {{0, 0, 0, 0}, {w, 0, 1, 0}, {w, h, 1, 1}, {0, h, 0, 1}};
        for (int i = 0; i < 4; ++i)
            vertices[i] = {corners[i][0], corners[i][1], 0, 0, 0, 0, color, corners[i][2], corners[i][3]};
    }
};

constexpr uint32_t kDefaultTopLeft = 0xFFFF2400;
constexpr uint32_t kDefaultTopRight = 0xFF3CAA3C;
constexpr uint32_t kDefaultBottomLeft = 0xFFFDE910;
constexpr uint32_t kDefaultBottomRight = 0xFF3C57A9;

}  // namespace KOR
