#pragma once
// The OpenGL 3.3 core backend of the render device. It draws into the current GL context of the
// platform's window and presents through the platform.
#include "engine/render/render_backend.h"

namespace KOR {

KC_RENDER_BACKEND* fCreateGlRenderBackend();

}  // namespace KOR
