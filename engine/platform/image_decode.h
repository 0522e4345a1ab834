#pragma once
// Picture decoding (PNG, JPEG, BMP, TGA, GIF and the other formats stb_image reads) to 32-bit
// pixels in the render device's form: words 0xAARRGGBB, rows top to bottom.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec2.h"

namespace KOR {

// False when the file cannot be read or is not a picture.
bool fDecodeImageFile(const std::string& path, KC_VEC2I& size, std::vector<uint32_t>& pixels);
bool fDecodeImageMemory(const void* bytes, size_t byteCount, KC_VEC2I& size, std::vector<uint32_t>& pixels);

}  // namespace KOR
