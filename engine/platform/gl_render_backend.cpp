#include "engine/platform/gl_render_backend.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace KOR {

namespace {

// The device's shading is what Direct3D 9's fixed stages did for us: vertex colour times texture
// colour. It is written as assembly programs, not GLSL: Mesa's GLSL compiler keeps its library of
// built-in functions (about 7 MB) for as long as a context lives, for programs this small.
//
// Geometry arrives in game coordinates; env[0..3] are the rows of world x view x projection taken
// as a column-vector matrix. The camera produces depth 0..w; GL clips -w..w. Render targets are
// drawn upside down (env[4].x is -1) so that their texture's first row is the top of the picture,
// like every loaded image.
#define KOR_POSITION                                \
    "PARAM m[4] = { program.env[0..3] };\n"         \
    "PARAM flip = program.env[4];\n"                \
    "TEMP p;\n"                                     \
    "DP4 p.x, m[0], vertex.attrib[0];\n"            \
    "DP4 p.y, m[1], vertex.attrib[0];\n"            \
    "DP4 p.z, m[2], vertex.attrib[0];\n"            \
    "DP4 p.w, m[3], vertex.attrib[0];\n"            \
    "MUL p.y, p.y, flip.x;\n"                       \
    "MAD p.z, p.z, 2.0, -p.w;\n"                    \
    "MOV result.position, p;\n"

const char* const kBatchVertex =
    "!!ARBvp1.0\n" KOR_POSITION
    "MOV result.pointsize, 1.0;\n"
    "MOV result.color, vertex.attrib[1];\n"
    "MOV result.texcoord[0], vertex.attrib[2];\n"
    "END\n";

// Plain points sample the texture's first texel; point sprites replace the coordinate with the
// place inside the point.
const char* const kPointVertex =
    "!!ARBvp1.0\n" KOR_POSITION
    "MAX result.pointsize, vertex.attrib[1].x, 1.0;\n"
    "MOV result.color, vertex.attrib[2];\n"
    "MOV result.texcoord[0], {0.0, 0.0, 0.0, 1.0};\n"
    "END\n";

#undef KOR_POSITION

// Untextured drawing samples a white texel, so that one program serves both: a second one
// would make llvmpipe build a second family of drawing functions and page in more of LLVM.
const char* const kFragment =
    "!!ARBfp1.0\n"
    "TEMP texel;\n"
    "TEX texel, fragment.texcoord[0], texture[0], 2D;\n"
    "MUL result.color, fragment.color, texel;\n"
    "END\n";

struct TARGET {
    GLuint framebuffer = 0, depthStencil = 0;
};

class KC_GL_RENDER_BACKEND : public KC_RENDER_BACKEND {
public:
    ~KC_GL_RENDER_BACKEND() override {
        if (!fContextCurrent()) return;  // the context took everything with it
        fReleaseBuffers();
        for (auto& [texture, target] : _targets) fDeleteTarget(target);
        for (auto& [texture, size] : _sizes) glDeleteTextures(1, &texture);
        glDeleteProgramsARB(3, _programs);
        glDeleteTextures(1, &_white);
        glDeleteSamplers(4, _samplers);
    }

    bool fStart() override { return fContextCurrent(); }
    bool fHasDevice() override { return _programs[BATCH] != 0; }

    bool fCreateDevice() override {
        if (!fContextCurrent()) return false;
        if (!epoxy_has_gl_extension("GL_ARB_vertex_program") || !epoxy_has_gl_extension("GL_ARB_fragment_program")) {
            fLog("GL error: the driver has no assembly programs (GL_ARB_vertex_program, GL_ARB_fragment_program)");
            return false;
        }
        if (!fLoadPrograms()) return false;
        glGenTextures(1, &_white);
        fEdit(_white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);  // complete without a sampler as well
        const uint32_t white = 0xFFFFFFFF;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
        // One sampler per filter, bound as the filter changes: editing a sampler that queued draws
        // still use would make the driver finish them first. The anisotropic filter keeps the
        // degree of 1 that Direct3D 9 samplers start with: pictures drawn at their own size look as
        // with the linear filter, where a higher degree made every frame drawn by a software
        // renderer more than twice as costly for no visible gain.
        glGenSamplers(4, _samplers);
        for (int filter = 0; filter < 4; ++filter) {
            GLint mode = filter >= 2 ? GL_LINEAR : GL_NEAREST;
            glSamplerParameteri(_samplers[filter], GL_TEXTURE_MAG_FILTER, mode);
            glSamplerParameteri(_samplers[filter], GL_TEXTURE_MIN_FILTER, mode);
        }
        glBindSampler(0, _samplers[0]);
        glActiveTexture(GL_TEXTURE0);
        _clearTexture = epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_clear_texture");
        // Triangles that run clockwise on screen are the visible ones.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glEnable(GL_VERTEX_PROGRAM_ARB);
        glEnable(GL_FRAGMENT_PROGRAM_ARB);
        glEnable(GL_VERTEX_PROGRAM_POINT_SIZE_ARB);
        glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        return true;
    }

    // Nothing in a GL context needs resetting: the window resizes its own drawable.
    KC_RESET_RESULT fResetDevice(int, int) override { return KC_RESET_RESULT::OK; }

    // A minimised window has nothing to draw on: frames wait, as for a lost device.
    KC_DEVICE_STATUS fDeviceStatus() override {
        if (!fHasDevice()) return KC_DEVICE_STATUS::NOT_RESET;
        KC_VEC2I size = fTargetSize(0);
        return size.x > 0 && size.y > 0 ? KC_DEVICE_STATUS::OK : KC_DEVICE_STATUS::LOST;
    }

    bool fCreateBuffers(int vertices, int indices, int points) override {
        fReleaseBuffers();
        const GLsizeiptr vertexBytes = static_cast<GLsizeiptr>(vertices) * sizeof(KC_VERTEX);
        const GLsizeiptr indexBytes = static_cast<GLsizeiptr>(indices) * sizeof(uint16_t);
        _pointBytes = static_cast<GLsizeiptr>(points) * sizeof(KC_POINT_VERTEX);

        glGenVertexArrays(1, &_batchArray);
        glBindVertexArray(_batchArray);
        glGenBuffers(1, &_vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
        glGenBuffers(1, &_indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STREAM_DRAW);
        const GLsizei stride = sizeof(KC_VERTEX);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(KC_VERTEX, x)));
        // 0xAARRGGBB in memory is B, G, R, A: the BGRA attribute order puts it back in place.
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(KC_VERTEX, color)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(KC_VERTEX, u)));

        glGenVertexArrays(1, &_pointArray);
        glBindVertexArray(_pointArray);
        glGenBuffers(1, &_pointBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, _pointBuffer);
        glBufferData(GL_ARRAY_BUFFER, _pointBytes, nullptr, GL_STREAM_DRAW);
        const GLsizei pointStride = sizeof(KC_POINT_VERTEX);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, pointStride,
                              reinterpret_cast<void*>(offsetof(KC_POINT_VERTEX, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, pointStride,
                              reinterpret_cast<void*>(offsetof(KC_POINT_VERTEX, size)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, pointStride,
                              reinterpret_cast<void*>(offsetof(KC_POINT_VERTEX, color)));
        glBindVertexArray(0);
        return glGetError() == GL_NO_ERROR;
    }

    void fReleaseBuffers() override {
        if (!_batchArray) return;
        GLuint buffers[3] = {_vertexBuffer, _indexBuffer, _pointBuffer};
        glDeleteBuffers(3, buffers);
        GLuint arrays[2] = {_batchArray, _pointArray};
        glDeleteVertexArrays(2, arrays);
        _vertexBuffer = _indexBuffer = _pointBuffer = _batchArray = _pointArray = 0;
    }

    uint32_t fCreateTexture(int width, int height) override {
        if (!fHasDevice()) return 0;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        fEdit(texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);  // one level, no mipmaps
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        fZeroFill(texture, width, height);
        if (glGetError() != GL_NO_ERROR) {
            glDeleteTextures(1, &texture);
            return 0;
        }
        _sizes[texture] = {width, height};
        return texture;
    }

    void fReleaseTexture(uint32_t texture) override {
        if (!_sizes.count(texture)) return;
        fSettleDraws();
        _sizes.erase(texture);
        _staging.erase(texture);
        if (_boundTexture == texture) _boundTexture = 0;
        if (_unitTexture == texture) _unitTexture = 0;  // deleting unbinds it
        glDeleteTextures(1, &texture);
    }

    uint32_t* fLockTexture(uint32_t texture) override {
        auto size = _sizes.find(texture);
        if (size == _sizes.end() || _targets.count(texture) || _staging.count(texture)) return nullptr;
        std::vector<uint32_t>& pixels = _staging[texture];
        pixels.resize(static_cast<size_t>(size->second.x) * size->second.y);
        fEdit(texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
        return pixels.data();
    }

    bool fUnlockTexture(uint32_t texture) override {
        auto staged = _staging.find(texture);
        if (staged == _staging.end()) return false;
        const KC_VEC2I& size = _sizes[texture];
        fEdit(texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        staged->second.data());
        _staging.erase(staged);
        return glGetError() == GL_NO_ERROR;
    }

    bool fUploadRect(uint32_t texture, int x, int y, int width, int height, const uint32_t* pixels) override {
        auto size = _sizes.find(texture);
        if (size == _sizes.end() || _targets.count(texture) || _staging.count(texture)) return false;
        if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > size->second.x || y + height > size->second.y)
            return false;
        fEdit(texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
        return glGetError() == GL_NO_ERROR;
    }

    bool fResizeTexture(uint32_t texture, int height) override {
        auto size = _sizes.find(texture);
        if (size == _sizes.end() || _targets.count(texture) || _staging.count(texture) || height <= 0) return false;
        const int width = size->second.x, kept = std::min(height, size->second.y);
        std::vector<uint32_t> rows(static_cast<size_t>(width) * size->second.y);
        fEdit(texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        fZeroFill(texture, width, height);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, kept, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
        size->second.y = height;
        return glGetError() == GL_NO_ERROR;
    }

    uint32_t fCreateTarget(int width, int height) override {
        uint32_t texture = fCreateTexture(width, height);
        if (!texture) return 0;
        TARGET target;
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glGenRenderbuffers(1, &target.depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depthStencil);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, fFramebuffer(_renderTarget));
        if (!complete) {
            fDeleteTarget(target);
            fReleaseTexture(texture);
            return 0;
        }
        _targets[texture] = target;
        return texture;
    }

    void fReleaseTarget(uint32_t texture) override {
        auto found = _targets.find(texture);
        if (found == _targets.end()) return;
        if (_renderTarget == texture) fSetRenderTarget(0);
        fSettleDraws();
        fDeleteTarget(found->second);
        _targets.erase(found);
        fReleaseTexture(texture);
    }

    bool fSetRenderTarget(uint32_t target) override {
        if (target && !_targets.count(target)) return false;
        _renderTarget = target;
        glBindFramebuffer(GL_FRAMEBUFFER, fFramebuffer(target));
        // The upside-down drawing into targets turns the winding over as well.
        glFrontFace(target ? GL_CCW : GL_CW);
        _transformStale = true;
        return true;
    }

    bool fBeginScene() override {
        // The back buffer is the whole drawable (a letterbox lives in the projection).
        KC_VEC2I size = fTargetSize(_renderTarget);
        glViewport(0, 0, size.x, size.y);
        return size.x > 0 && size.y > 0;
    }

    bool fClear(uint32_t argb, float depth) override {
        glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                     (argb >> 24) / 255.0f);
        glClearDepth(depth);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return glGetError() == GL_NO_ERROR;
    }

    void fEndScene() override {}
    void fPresent() override { fPlatform()->fSwapBuffers(); }
    bool fCanPresentRect() override { return fPlatform()->fCanPresentRect(); }

    void fSetClip(const KC_RECTI* rect) override {
        if (!rect) return glDisable(GL_SCISSOR_TEST);
        // GL counts rows from the bottom.
        glScissor(rect->x, fTargetSize(_renderTarget).y - rect->y - rect->height, rect->width, rect->height);
        glEnable(GL_SCISSOR_TEST);
    }

    void fPresentRect(const KC_RECTI& rect) override {
        fPlatform()->fPresentRect(rect.x, rect.y, rect.width, rect.height);
    }

    bool fSetTransforms(const KC_MATRIX& world, const KC_MATRIX& view, const KC_MATRIX& projection) override {
        _matrix = world * view * projection;
        _transformStale = true;
        return true;
    }

    void fSetBlending(bool on) override { on ? glEnable(GL_BLEND) : glDisable(GL_BLEND); }
    void fSetAdditive(bool additive) override { glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA); }

    void fSetFilter(int filter) override { glBindSampler(0, _samplers[filter & 3]); }

    void fSetDepthTest(bool on) override { on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); }
    void fSetPointSprites(bool on) override { _sprites = on; }

    // Bound for drawing when drawing starts (fUse): the texture unit also serves edits meanwhile.
    void fBindTexture(uint32_t texture) override { _boundTexture = texture; }

    void fDrawBatch(KC_PRIMITIVE primitive, int primitiveCount, const KC_VERTEX* vertices, int vertexCount,
                    const uint16_t* indices, int indexCount) override {
        if (primitiveCount <= 0 || !_batchArray) return;
        _drawsInFlight = true;
        fUse(_programs[BATCH], false);
        glBindVertexArray(_batchArray);
        // Fresh storage for every batch: the driver never waits for a draw still reading the old one.
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount) * sizeof(KC_VERTEX), vertices,
                     GL_STREAM_DRAW);
        GLenum mode = primitive == KC_PRIMITIVE::TRIANGLES ? GL_TRIANGLES
                      : primitive == KC_PRIMITIVE::LINES   ? GL_LINES
                                                           : GL_POINTS;
        int perPrimitive = primitive == KC_PRIMITIVE::TRIANGLES ? 3 : primitive == KC_PRIMITIVE::LINES ? 2 : 1;
        if (indices) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount) * sizeof(uint16_t), indices,
                         GL_STREAM_DRAW);
            glDrawElements(mode, primitiveCount * perPrimitive, GL_UNSIGNED_SHORT, nullptr);
        } else {
            glDrawArrays(mode, 0, primitiveCount * perPrimitive);
        }
    }

    void fDrawPoints(const KC_POINT_VERTEX* points, int count, int offset) override {
        if (count <= 0 || !_pointArray) return;
        _drawsInFlight = true;
        fUse(_programs[POINTS], _sprites);
        glBindVertexArray(_pointArray);
        glBindBuffer(GL_ARRAY_BUFFER, _pointBuffer);
        if (offset == 0) glBufferData(GL_ARRAY_BUFFER, _pointBytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset) * sizeof(KC_POINT_VERTEX),
                        static_cast<GLsizeiptr>(count) * sizeof(KC_POINT_VERTEX), points);
        glDrawArrays(GL_POINTS, offset, count);
    }

    bool fReadPixels(uint32_t target, KC_VEC2I& size, std::vector<uint32_t>& pixels) override {
        if (target && !_targets.count(target)) return false;
        size = fTargetSize(target);
        if (size.x <= 0 || size.y <= 0) return false;
        pixels.resize(static_cast<size_t>(size.x) * size.y);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fFramebuffer(target));
        if (!target) glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.x, size.y, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fFramebuffer(_renderTarget));
        // GL's rows run bottom up on the back buffer; targets are already drawn upside down.
        if (!target)
            for (int y = 0; y < size.y / 2; ++y)
                std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(y) * size.x,
                                 pixels.begin() + static_cast<ptrdiff_t>(y + 1) * size.x,
                                 pixels.begin() + static_cast<ptrdiff_t>(size.y - 1 - y) * size.x);
        return glGetError() == GL_NO_ERROR;
    }

private:
    static bool fContextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

    // Mesa's llvmpipe does not free the storage of a texture deleted while drawing that sampled it
    // is still in flight, not even after that drawing ends: a screen's pictures would stay in
    // memory after the screen had gone. Waiting for the drawing first lets the storage go.
    void fSettleDraws() {
        if (!_drawsInFlight) return;
        glFinish();
        _drawsInFlight = false;
    }

    // Zeroes the bound texture without a picture-sized buffer of zeros on the heap (an atlas page
    // would need 16 MB of them, which the allocator then keeps).
    void fZeroFill(GLuint texture, int width, int height) {
        if (_clearTexture) {
            glClearTexImage(texture, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
            return;
        }
        const int rows = std::clamp(kZeroPixels / width, 1, height);
        const std::vector<uint32_t> zeros(static_cast<size_t>(width) * rows, 0);
        for (int y = 0; y < height; y += rows)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(rows, height - y), GL_BGRA,
                            GL_UNSIGNED_INT_8_8_8_8_REV, zeros.data());
    }

    bool fLoadPrograms() {
        glGenProgramsARB(3, _programs);
        const struct {
            GLenum kind;
            const char* source;
        } programs[3] = {{GL_VERTEX_PROGRAM_ARB, kBatchVertex},
                         {GL_VERTEX_PROGRAM_ARB, kPointVertex},
                         {GL_FRAGMENT_PROGRAM_ARB, kFragment}};
        for (int i = 0; i < 3; ++i) {
            glBindProgramARB(programs[i].kind, _programs[i]);
            glProgramStringARB(programs[i].kind, GL_PROGRAM_FORMAT_ASCII_ARB,
                               static_cast<GLsizei>(std::strlen(programs[i].source)), programs[i].source);
            if (glGetError() != GL_NO_ERROR) {
                fLog(std::string("GL program error: ") +
                     reinterpret_cast<const char*>(glGetString(GL_PROGRAM_ERROR_STRING_ARB)));
                glDeleteProgramsARB(3, _programs);
                std::fill(std::begin(_programs), std::end(_programs), 0);
                return false;
            }
        }
        _vertexProgram = _programs[POINTS];
        return true;
    }

    // Binds a texture to change it; the one to draw with is bound again by the next draw.
    void fEdit(GLuint texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        _unitTexture = texture;
    }

    // Binds the vertex program and the texture to draw with, and brings the camera and target
    // settings up to date.
    void fUse(GLuint vertexProgram, bool sprites) {
        if (_vertexProgram != vertexProgram) glBindProgramARB(GL_VERTEX_PROGRAM_ARB, _vertexProgram = vertexProgram);
        const GLuint texture = _boundTexture ? _boundTexture : _white;
        if (_unitTexture != texture) fEdit(texture);
        if (_spritesOn != sprites) {
            sprites ? glEnable(GL_POINT_SPRITE) : glDisable(GL_POINT_SPRITE);
            _spritesOn = sprites;
        }
        if (!_transformStale) return;
        float rows[5][4] = {};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) rows[row][column] = _matrix.m[column][row];
        rows[4][0] = _renderTarget ? -1.0f : 1.0f;
        for (int row = 0; row < 5; ++row) glProgramEnvParameter4fvARB(GL_VERTEX_PROGRAM_ARB, row, rows[row]);
        _transformStale = false;
    }

    GLuint fFramebuffer(uint32_t target) const {
        auto found = _targets.find(target);
        return found == _targets.end() ? 0 : found->second.framebuffer;
    }

    KC_VEC2I fTargetSize(uint32_t target) const {
        if (target) {
            auto found = _sizes.find(target);
            return found == _sizes.end() ? KC_VEC2I() : found->second;
        }
        KC_VEC2I size;
        fPlatform()->fDrawableSize(size.x, size.y);
        return size;
    }

    static void fDeleteTarget(TARGET& target) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteRenderbuffers(1, &target.depthStencil);
    }

    enum { BATCH, POINTS, FRAGMENT };
    GLuint _programs[3] = {};
    GLuint _vertexProgram = 0;  // bound now
    GLuint _samplers[4] = {};  // by filter: none, point, linear, anisotropic
    GLuint _batchArray = 0, _pointArray = 0;
    GLuint _vertexBuffer = 0, _indexBuffer = 0, _pointBuffer = 0;
    GLsizeiptr _pointBytes = 0;
    std::map<uint32_t, KC_VEC2I> _sizes;                 // every texture, targets included
    std::map<uint32_t, std::vector<uint32_t>> _staging;  // pixels of locked textures
    std::map<uint32_t, TARGET> _targets;                 // by their texture
    uint32_t _boundTexture = 0, _renderTarget = 0;
    GLuint _white = 0;        // drawn with when no texture is bound
    GLuint _unitTexture = 0;  // what texture unit 0 holds now
    KC_MATRIX _matrix = KC_MATRIX::fIdentity();
    bool _sprites = false, _spritesOn = false;  // asked for; enabled in GL now
    bool _transformStale = true;
    bool _drawsInFlight = false;  // something was drawn since the last glFinish
    bool _clearTexture = false;   // glClearTexImage is there
    static constexpr int kZeroPixels = 64 * 1024;
};

}  // namespace

KC_RENDER_BACKEND* fCreateGlRenderBackend() { return new KC_GL_RENDER_BACKEND; }

}  // namespace KOR
