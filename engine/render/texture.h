#pragma once
// Device-side images as the render device hands them out. KC_RENDER creates and deletes them;
// sprites and widgets only point at them.
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/vec2.h"

namespace KOR {

// A texture: one level of 32-bit pixels. Locked pixel memory holds words 0xAARRGGBB (the packed
// colour form), rows top to bottom, exactly size.x words per row.
struct KC_TEXTURE {
    uint32_t handle = 0;  // the backend's name for it; 0 while the device cannot hold it
    KC_VEC2I size;
};

// An off-screen picture drawn with its own camera (one unit = one pixel, no letterbox) and then
// shown through its texture like any other. Its contents do not survive a device reset.
struct KC_RENDER_TARGET {
    uint16_t id = 0;
    int width = 0, height = 0;
    KC_TEXTURE* texture = nullptr;  // owned by the target
    KC_MATRIX view, projection;
};

// The 20 bytes of a point sprite that reach the device.
struct KC_POINT_VERTEX {
    float x, y, z;
    float size;
    uint32_t color;  // 0xAARRGGBB
};
static_assert(sizeof(KC_POINT_VERTEX) == 20, "the point buffer's layout is 20 bytes");

// A point record as emitters keep them: linked into a list that fDrawPoints walks.
struct KC_POINT {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float size = 1.0f;
    uint32_t color = 0xFFFFFFFF;
    KC_POINT* next = nullptr;
};

}  // namespace KOR
