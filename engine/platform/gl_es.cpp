// GLES 3.0, which is what WebGL 2 is: the context, its GLSL, and nothing to set up (programs always
// set the size of points there).
#include <SDL2/SDL.h>

#include <cstring>

#include "engine/platform/gl_api.h"
#include "engine/platform/gl_target.h"

namespace KOR {

void fAskForGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

const char* fGlContextName() { return "OpenGL ES 3.0 (WebGL 2)"; }

KC_GLSL fTargetGlsl() { return KC_GLSL::ES; }

std::string fGlMissing() {
    // Every GLES 3 context has all the device draws with; an older one names itself "OpenGL ES 2".
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '3') return "OpenGL ES 3.0";
    return {};
}

void fPrepareGlContext() {}

}  // namespace KOR
