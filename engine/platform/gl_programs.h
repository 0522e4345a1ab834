#pragma once
// The render device's GLSL programs, written once in the subset that desktop GL 3.3 core and
// GLES 3.0 / WebGL 2 share; a version preamble makes each dialect's source. The device's shading is
// what Direct3D 9's fixed stages did: vertex colour times texture colour.
//
// Textures hold the engine's 0xAARRGGBB words as they lie in memory (bytes B, G, R, A) in RGBA
// storage, so uploads and read-backs need no conversion and no desktop-only pixel format; the
// programs read colours as .bgra. Render targets keep that order too (their output is turned back
// while drawing into one), so a target's picture samples like any other texture.
#include <cstdint>
#include <string>

namespace KOR {

enum class KC_GLSL { DESKTOP, ES };  // "#version 330 core", "#version 300 es"

// The batch program draws every triangle, line and plain point list; untextured drawing samples a
// one-texel white texture with it. The point program draws point records, as point sprites or not.
enum class KC_GL_PROGRAM { BATCH, POINTS };
enum class KC_GL_STAGE { VERTEX, FRAGMENT };

constexpr KC_GL_PROGRAM GL_PROGRAMS[] = {KC_GL_PROGRAM::BATCH, KC_GL_PROGRAM::POINTS};
constexpr KC_GLSL GLSL_DIALECTS[] = {KC_GLSL::DESKTOP, KC_GLSL::ES};

// The whole source of one stage of one program in one dialect.
std::string fGlslSource(KC_GL_PROGRAM program, KC_GL_STAGE stage, KC_GLSL dialect);

// Compiles and links the program in the current GL context (its texture sampler on unit 0); the
// program in use stays. The program's GL name, or 0 with the compiler's or linker's words in error.
uint32_t fBuildGlProgram(KC_GL_PROGRAM program, KC_GLSL dialect, std::string& error);
void fDeleteGlProgram(uint32_t program);

}  // namespace KOR
