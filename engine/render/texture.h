#pragma once
// Device-side images as the render device hands them out. KC_RENDER creates and deletes them;
// sprites and widgets only point at them.
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/vec2.h"

namespace KOR {

// A texture: one level of 32-bit pixels. Locked pixel memory holds words 0xAARRGGBB (the packed
// colour form), rows top to bottom, exactly size.x words per row.
// A small loaded image shares a device texture (an atlas page) with others, so that pictures drawn
// one after another merge into one batch; handle is then the page's and page is set to it too.
struct KC_TEXTURE {
    uint32_t handle = 0;  // the backend's name for it; 0 while the device cannot hold it
    KC_VEC2I size;
    uint32_t page = 0;  // the atlas page it lives on, 0 when it has a device texture of its own
    KC_VEC2I origin;    // on a page: its top-left pixel there
    // On a page: texture coordinates 0..1 of the image map to offset + uv x scale on the page.
    float u0 = 0.0f, v0 = 0.0f, su = 1.0f, sv = 1.0f;
};

// A texture with a device texture of its own (not on an atlas page).
inline KC_TEXTURE fOwnTexture(uint32_t handle, KC_VEC2I size) {
    KC_TEXTURE texture;
    texture.handle = handle;
    texture.size = size;
    return texture;
}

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
