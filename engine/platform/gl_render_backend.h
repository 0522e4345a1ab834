#pragma once
// The OpenGL 3.3 backend of the render device (compatibility profile, for its assembly programs).
// It draws into the current GL context of the platform's window and presents through the platform.
#include "engine/render/render_backend.h"

namespace KOR {

KC_RENDER_BACKEND* fCreateGlRenderBackend();

}  // namespace KOR
