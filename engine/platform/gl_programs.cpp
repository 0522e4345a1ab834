#include "engine/platform/gl_programs.h"

#include "engine/platform/gl_api.h"

namespace KOR {

namespace {

// GLES wants a precision for fragment floats and samplers; high precision keeps the results those
// of desktop GL, where the qualifiers mean nothing.
const char* const PREAMBLES[] = {
    "#version 330 core\n",
    "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n",
};

// Geometry arrives in game coordinates; uMatrix is world x view x projection in the row-vector
// layout, which GLSL reads as its transpose, so matrix * column vector gives the same result. The
// camera produces depth 0..w; GL clips -w..w. Render targets are drawn upside down so that their
// texture's first row is the top of the picture, like every loaded image.
#define KOR_POSITION                                 \
    "uniform mat4 uMatrix;\n"                        \
    "uniform bool uIntoTarget;\n"                    \
    "vec4 fPosition(vec3 position) {\n"              \
    "    vec4 p = uMatrix * vec4(position, 1.0);\n"  \
    "    if (uIntoTarget) p.y = -p.y;\n"             \
    "    p.z = 2.0 * p.z - p.w;\n"                   \
    "    return p;\n"                                \
    "}\n"

// Colours arrive as the bytes of 0xAARRGGBB words: B, G, R, A.
const char* const BATCH_VERTEX =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec4 aColor;\n"
    "layout(location = 2) in vec2 aTexCoord;\n"
    "out vec4 vColor;\n"
    "out vec2 vTexCoord;\n" KOR_POSITION
    "void main() {\n"
    "    gl_Position = fPosition(aPosition);\n"
    "    gl_PointSize = 1.0;\n"
    "    vColor = aColor.bgra;\n"
    "    vTexCoord = aTexCoord;\n"
    "}\n";

// A point's centre in window pixels and its size go to the fragments, which find their place in
// the point from them: gl_PointCoord is zero everywhere on some drivers (Mesa's softpipe).
const char* const POINT_VERTEX =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in float aSize;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "uniform vec2 uViewport;\n"
    "out vec4 vColor;\n"
    "flat out vec2 vCentre;\n"
    "flat out float vSize;\n" KOR_POSITION
    "void main() {\n"
    "    vec4 p = fPosition(aPosition);\n"
    "    gl_Position = p;\n"
    "    gl_PointSize = max(aSize, 1.0);\n"
    "    vColor = aColor.bgra;\n"
    "    vCentre = (p.xy / p.w * 0.5 + 0.5) * uViewport;\n"
    "    vSize = gl_PointSize;\n"
    "}\n";

#undef KOR_POSITION

// Vertex colour times texel, for colour and alpha alike; into a target the bytes go back to the
// textures' order.
#define KOR_SHADE                                                \
    "uniform sampler2D uTexture;\n"                              \
    "uniform bool uIntoTarget;\n"                                \
    "layout(location = 0) out vec4 fragColor;\n"                 \
    "void fShade(vec4 color, vec2 uv) {\n"                       \
    "    vec4 c = color * texture(uTexture, uv).bgra;\n"         \
    "    fragColor = uIntoTarget ? c.bgra : c;\n"                \
    "}\n"

const char* const BATCH_FRAGMENT =
    "in vec4 vColor;\n"
    "in vec2 vTexCoord;\n" KOR_SHADE
    "void main() { fShade(vColor, vTexCoord); }\n";

// Point sprites spread the texture over the point, its first row at the top as gl_PointCoord has
// it; plain points sample its first texel.
const char* const POINT_FRAGMENT =
    "in vec4 vColor;\n"
    "flat in vec2 vCentre;\n"
    "flat in float vSize;\n"
    "uniform bool uSprites;\n" KOR_SHADE
    "void main() {\n"
    "    vec2 d = (gl_FragCoord.xy - vCentre) / vSize;\n"
    "    fShade(vColor, uSprites ? vec2(0.5 + d.x, 0.5 - d.y) : vec2(0.0));\n"
    "}\n";

#undef KOR_SHADE

GLuint fCompile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    error = info;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::string fGlslSource(KC_GL_PROGRAM program, KC_GL_STAGE stage, KC_GLSL dialect) {
    const bool batch = program == KC_GL_PROGRAM::BATCH;
    const char* body = stage == KC_GL_STAGE::VERTEX ? (batch ? BATCH_VERTEX : POINT_VERTEX)
                                                    : (batch ? BATCH_FRAGMENT : POINT_FRAGMENT);
    return std::string(PREAMBLES[static_cast<int>(dialect)]) + body;
}

uint32_t fBuildGlProgram(KC_GL_PROGRAM program, KC_GLSL dialect, std::string& error) {
    GLuint vertex = fCompile(GL_VERTEX_SHADER, fGlslSource(program, KC_GL_STAGE::VERTEX, dialect), error);
    if (!vertex) return 0;
    GLuint fragment = fCompile(GL_FRAGMENT_SHADER, fGlslSource(program, KC_GL_STAGE::FRAGMENT, dialect), error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(id, sizeof info, nullptr, info);
        error = info;
        glDeleteProgram(id);
        return 0;
    }
    // Its sampler starts at 0 when linked, which is texture unit 0.
    return id;
}

void fDeleteGlProgram(uint32_t program) {
    if (program) glDeleteProgram(program);
}

}  // namespace KOR
