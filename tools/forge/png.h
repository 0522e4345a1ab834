#pragma once
// PNG encoding of the forge's cairo pictures.
#include <cairo.h>

#include "tools/forge/pack_set.h"

namespace FORGE {

// The PNG bytes of an image surface (empty when cairo fails, after printing why).
BYTES fEncodePng(cairo_surface_t* surface);

}  // namespace FORGE
