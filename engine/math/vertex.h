#pragma once
// The vertex of all geometry, 36 bytes in the layout the render device uploads: position, normal
// (never used: lighting is off), packed colour 0xAARRGGBB, texture coordinates.
#include <cstdint>

namespace KOR {

struct KC_VERTEX {
    float x, y, z;
    float nx, ny, nz;
    uint32_t color;
    float u, v;
};

static_assert(sizeof(KC_VERTEX) == 36, "the device's vertex layout is 36 bytes");

}  // namespace KOR
