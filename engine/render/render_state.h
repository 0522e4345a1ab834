#pragma once
// The 32-bit render-state word that travels with every piece of geometry. Only the two low bytes
// carry meaning; a cleared word draws nothing.
#include <cstdint>

namespace KOR {

namespace KC_STATE {
// byte 0
constexpr uint32_t BLEND_OFF = 0x01;    // wins over ALPHA_BLEND
constexpr uint32_t ALPHA_BLEND = 0x02;  // source factor source-alpha
constexpr uint32_t ADDITIVE = 0x04;     // destination factor one instead of 1 - source-alpha
constexpr int FILTER_SHIFT = 4;         // bits 4..7: 0 none, 1 point, 2 linear, 3 anisotropic,
constexpr uint32_t FILTER_MASK = 0xF0;  // 4..15 leave the filter as it is
constexpr uint32_t FILTER_NONE = 0x00;
constexpr uint32_t FILTER_POINT = 0x10;
constexpr uint32_t FILTER_LINEAR = 0x20;
constexpr uint32_t FILTER_ANISOTROPIC = 0x30;
// byte 1
constexpr uint32_t DEPTH_TEST = 0x0200;
constexpr uint32_t TEXTURED = 0x0400;
constexpr int PRIMITIVE_SHIFT = 12;  // bits 12..14
constexpr uint32_t PRIMITIVE_MASK = 0x7000;
constexpr uint32_t POINT_LIST = 0x0000;
constexpr uint32_t LINE_LIST = 0x1000;
constexpr uint32_t TRIANGLE_LIST = 0x2000;
constexpr uint32_t POINT_SPRITES = 0x3000;
constexpr uint32_t FIXED_SCREEN = 0x8000;  // the device camera even under a scene camera

// What a sprite starts with: alpha blending, anisotropic filter, textured triangles.
constexpr uint32_t SPRITE = ALPHA_BLEND | FILTER_ANISOTROPIC | TEXTURED | TRIANGLE_LIST;
}  // namespace KC_STATE

}  // namespace KOR
