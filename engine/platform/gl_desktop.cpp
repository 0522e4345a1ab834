// Desktop GL 3.3 core: the context, its GLSL and the two things it lacks by default next to GLES.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/platform/gl_target.h"

namespace KOR {

void fAskForGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

const char* fGlContextName() { return "OpenGL 3.3 core"; }

KC_GLSL fTargetGlsl() { return KC_GLSL::DESKTOP; }

std::string fGlMissing() {
    const int version = epoxy_gl_version();
    if (version < 33) return "OpenGL 3.3";
    // glClearDepthf, GLES's depth clear, came to desktop GL in 4.1 and with this extension before.
    if (version < 41 && !epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) return "GL_ARB_ES2_compatibility";
    return {};
}

// Programs set the size of points (GLES always lets them).
void fPrepareGlContext() { glEnable(GL_PROGRAM_POINT_SIZE); }

}  // namespace KOR
