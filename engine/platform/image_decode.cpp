/*
 * Both entry points have stb_image decode to four bytes a pixel, whatever the picture's own
 * channel count, and pass the result to one helper that repacks it into words and frees the
 * decoder's buffer. A null result means failure, and the caller's size and pixels then stay as
 * they were.
 */
#include "engine/platform/image_decode.h"

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace KOR {

namespace {

bool fTakePixels(unsigned char* rgba, int width, int height, KC_VEC2I& size, std::vector<uint32_t>& pixels) {
    if (!rgba) return false;
    size = {width, height};
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    pixels.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = rgba + i * 4;
        // The bytes come in the order R, G, B, A: 0x11, 0x22, 0x33, 0xFF becomes 0xFF112233.
        pixels[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

}  // namespace

bool fDecodeImageFile(const std::string& path, KC_VEC2I& size, std::vector<uint32_t>& pixels) {
    int width = 0, height = 0, channels = 0;
    unsigned char* rgba = stbi_load(path.c_str(), &width, &height, &channels, 4);
    return fTakePixels(rgba, width, height, size, pixels);
}

bool fDecodeImageMemory(const void* bytes, size_t byteCount, KC_VEC2I& size, std::vector<uint32_t>& pixels) {
    // stb_image takes the length as an int, so a larger count is refused here instead of being
    // narrowed.
    if (!bytes || byteCount == 0 || byteCount > INT_MAX) return false;
    int width = 0, height = 0, channels = 0;
    unsigned char* rgba = stbi_load_from_memory(static_cast<const unsigned char*>(bytes), static_cast<int>(byteCount),
                                                &width, &height, &channels, 4);
    return fTakePixels(rgba, width, height, size, pixels);
}

}  // namespace KOR
