#pragma once
// Which GL the render device draws with on this target, in one file per kind of GL that CMake
// chooses with the other platform files: desktop GL 3.3 core here (gl_desktop.cpp); a GLES 3.0 /
// WebGL 2 build puts its own beside it. Everything else of the device uses only what both have.
#include <string>

#include "engine/platform/gl_programs.h"

namespace KOR {

// Asks SDL for this target's kind of context; before the window is made.
void fAskForGlContext();
// That kind of context, named for the log: "OpenGL 3.3 core".
const char* fGlContextName();
// The GLSL dialect of that context.
KC_GLSL fTargetGlsl();
// Empty when the current context offers everything the device draws with; otherwise what it
// lacks, by name. Such a context will not change while the program runs.
std::string fGlMissing();
// Sets up, once per context, what this kind of GL does not do by default.
void fPrepareGlContext();

}  // namespace KOR
