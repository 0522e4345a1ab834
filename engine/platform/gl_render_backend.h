#pragma once
// The OpenGL backend of the render device: GLSL programs and only what GLES 3.0 also has, on the
// target's kind of GL (gl_target.h). It draws into the current GL context of the platform's window
// and presents through the platform.
#include "engine/render/render_backend.h"

namespace KOR {

KC_RENDER_BACKEND* fCreateGlRenderBackend();

}  // namespace KOR
