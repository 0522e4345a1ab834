/*
 * Converts colours between four floats and one packed 32-bit word.
 */
#include "engine/math/color.h"

namespace KOR {

namespace {

constexpr float BYTE_TO_UNIT = 1.0f / 255.0f;

uint32_t fChannelByte(float c) {
    if (c >= 1.0f) return 255;
    if (!(c > 0.0f)) return 0;  // also catches NaN, which has no integer part
    // Adding a half before the cut rounds: 0.5 gives 127.5 + 0.5 = 128. The returns above keep
    // values that do not fit a byte away from the cast.
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

}  // namespace

KC_COLOR::KC_COLOR(uint32_t argb)
    : r(static_cast<float>((argb >> 16) & 0xFF) * BYTE_TO_UNIT),
      g(static_cast<float>((argb >> 8) & 0xFF) * BYTE_TO_UNIT),
      b(static_cast<float>(argb & 0xFF) * BYTE_TO_UNIT),
      a(static_cast<float>(argb >> 24) * BYTE_TO_UNIT) {}

uint32_t KC_COLOR::fToARGB() const {
    return fChannelByte(a) << 24 | fChannelByte(r) << 16 | fChannelByte(g) << 8 | fChannelByte(b);
}

}  // namespace KOR
