/*
 * Encodes a cairo surface to PNG in memory, through a callback that appends each chunk to a byte
 * vector.
 */
#include "tools/forge/png.h"

#include <cstdio>

namespace FORGE {

BYTES fEncodePng(cairo_surface_t* surface) {
    BYTES out;
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* bytes = static_cast<BYTES*>(closure);
            bytes->insert(bytes->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "forge: cannot encode a PNG: %s\n", cairo_status_to_string(status));
        // Some chunks may have arrived before the failure; dropping them lets callers treat an
        // empty result as the error.
        out.clear();
    }
    return out;
}

}  // namespace FORGE
