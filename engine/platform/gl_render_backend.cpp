#include "engine/platform/gl_render_backend.h"

#include <SDL2/SDL.h>
#include "engine/platform/gl_api.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/gl_programs.h"
#include "engine/platform/gl_target.h"
#include "engine/platform/platform.h"

namespace KOR {

namespace {

struct TARGET {
    GLuint framebuffer = 0, depthStencil = 0;
};

struct PROGRAM {
    GLuint id = 0;
    GLint matrix = -1, intoTarget = -1, sprites = -1, viewport = -1;
    int seen = -1;          // the camera and target settings it holds, by their generation
    int spritesSet = -1;    // what its sprite switch holds
};

class KC_GL_RENDER_BACKEND : public KC_RENDER_BACKEND {
public:
    ~KC_GL_RENDER_BACKEND() override {
        // The context took everything with it; a device never made holds nothing to delete.
        if (!fContextCurrent() || !fHasDevice()) return;
        fReleaseBuffers();
        for (auto& [texture, target] : _targets) fDeleteTarget(target);
        for (auto& [texture, size] : _sizes) glDeleteTextures(1, &texture);
        fDeleteGlProgram(_batch.id);
        fDeleteGlProgram(_points.id);
        glDeleteFramebuffers(1, &_scratch);
        glDeleteTextures(1, &_white);
        glDeleteSamplers(4, _samplers);
    }

    bool fStart() override { return fContextCurrent(); }
    bool fHasDevice() override { return _batch.id != 0; }

    bool fCreateDevice(std::string& missing) override {
        if (!fContextCurrent()) return false;
        // Which driver draws, for a report of a picture that looks wrong on one machine only.
        fLog(std::string("GL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        missing = fGlMissing();
        if (!missing.empty()) return false;
        if (!fLink(_batch, KC_GL_PROGRAM::BATCH)) {
            missing = "a GLSL compiler that builds the render programs";
            return false;
        }
        fPrepareGlContext();
        glGenFramebuffers(1, &_scratch);
        glGenTextures(1, &_white);
        fEdit(_white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);  // complete without a sampler as well
        const uint32_t white = 0xFFFFFFFF;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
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
        // Triangles that run clockwise on screen are the visible ones.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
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
        // 0xAARRGGBB in memory is B, G, R, A: the programs put it back in place.
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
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
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, pointStride,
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
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        fZeroFill(width, height);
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
        fReadTexture(texture, size->second, pixels.data());
        return pixels.data();
    }

    bool fUnlockTexture(uint32_t texture) override {
        auto staged = _staging.find(texture);
        if (staged == _staging.end()) return false;
        const KC_VEC2I& size = _sizes[texture];
        fEdit(texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, staged->second.data());
        _staging.erase(staged);
        return glGetError() == GL_NO_ERROR;
    }

    bool fUploadRect(uint32_t texture, int x, int y, int width, int height, const uint32_t* pixels) override {
        auto size = _sizes.find(texture);
        if (size == _sizes.end() || _targets.count(texture) || _staging.count(texture)) return false;
        if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > size->second.x || y + height > size->second.y)
            return false;
        fEdit(texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return glGetError() == GL_NO_ERROR;
    }

    bool fResizeTexture(uint32_t texture, int height) override {
        auto size = _sizes.find(texture);
        if (size == _sizes.end() || _targets.count(texture) || _staging.count(texture) || height <= 0) return false;
        const int width = size->second.x, kept = std::min(height, size->second.y);
        std::vector<uint32_t> rows(static_cast<size_t>(width) * size->second.y);
        fReadTexture(texture, size->second, rows.data());
        fEdit(texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        fZeroFill(width, height);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, kept, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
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
        ++_generation;
        return true;
    }

    bool fBeginScene() override {
        // The back buffer is the whole drawable (a letterbox lives in the projection).
        KC_VEC2I size = fTargetSize(_renderTarget);
        glViewport(0, 0, size.x, size.y);
        if (size != _viewport) {
            _viewport = size;
            ++_generation;
        }
        return size.x > 0 && size.y > 0;
    }

    bool fClear(uint32_t argb, float depth) override {
        // Targets hold their bytes in the textures' order: blue where red is.
        const float red = ((argb >> 16) & 0xFF) / 255.0f, blue = (argb & 0xFF) / 255.0f;
        glClearColor(_renderTarget ? blue : red, ((argb >> 8) & 0xFF) / 255.0f, _renderTarget ? red : blue,
                     (argb >> 24) / 255.0f);
        glClearDepthf(depth);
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
        ++_generation;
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
        fUse(_batch, false);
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
        if (count <= 0 || !_pointArray || !fPointProgram()) return;
        _drawsInFlight = true;
        fUse(_points, _sprites);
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
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fFramebuffer(_renderTarget));
        // Targets are drawn upside down in the textures' byte order already; the back buffer's rows
        // run bottom up, its bytes R, G, B, A.
        if (!target) {
            for (int y = 0; y < size.y / 2; ++y)
                std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(y) * size.x,
                                 pixels.begin() + static_cast<ptrdiff_t>(y + 1) * size.x,
                                 pixels.begin() + static_cast<ptrdiff_t>(size.y - 1 - y) * size.x);
            for (uint32_t& pixel : pixels)
                pixel = (pixel & 0xFF00FF00u) | ((pixel & 0xFFu) << 16) | ((pixel >> 16) & 0xFFu);
        }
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

    // Zeroes the bound texture in bands, without a picture-sized buffer of zeros on the heap (an
    // atlas page would need 16 MB of them, which the allocator then keeps).
    void fZeroFill(int width, int height) {
        const int rows = std::clamp(ZERO_PIXELS / width, 1, height);
        const std::vector<uint32_t> zeros(static_cast<size_t>(width) * rows, 0);
        for (int y = 0; y < height; y += rows)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(rows, height - y), GL_RGBA, GL_UNSIGNED_BYTE,
                            zeros.data());
    }

    // Reads a texture's pixels, rows top down, through a framebuffer (GLES cannot read a texture
    // itself).
    void fReadTexture(GLuint texture, const KC_VEC2I& size, uint32_t* pixels) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _scratch);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fFramebuffer(_renderTarget));
    }

    bool fLink(PROGRAM& program, KC_GL_PROGRAM which) {
        std::string error;
        program = PROGRAM{};
        program.id = fBuildGlProgram(which, fTargetGlsl(), error);
        if (!program.id) {
            fLog("GL program error: " + error);
            return false;
        }
        program.matrix = glGetUniformLocation(program.id, "uMatrix");
        program.intoTarget = glGetUniformLocation(program.id, "uIntoTarget");
        program.sprites = glGetUniformLocation(program.id, "uSprites");
        program.viewport = glGetUniformLocation(program.id, "uViewport");
        return true;
    }

    // The particles' program is built when particles are first drawn: most screens draw none, and
    // each program the driver builds costs it memory for good. A program that fails is not retried.
    bool fPointProgram() {
        if (!_points.id && !_pointsTried) {
            _pointsTried = true;
            fLink(_points, KC_GL_PROGRAM::POINTS);
        }
        return _points.id != 0;
    }

    // Binds a texture to change it; the one to draw with is bound again by the next draw.
    void fEdit(GLuint texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        _unitTexture = texture;
    }

    // Makes the program current with the texture to draw with, and brings its camera, target and
    // sprite settings up to date.
    void fUse(PROGRAM& program, bool sprites) {
        if (_current != program.id) glUseProgram(_current = program.id);
        const GLuint texture = _boundTexture ? _boundTexture : _white;
        if (_unitTexture != texture) fEdit(texture);
        if (program.sprites >= 0 && program.spritesSet != static_cast<int>(sprites)) {
            glUniform1i(program.sprites, sprites);
            program.spritesSet = sprites;
        }
        if (program.seen == _generation) return;
        glUniformMatrix4fv(program.matrix, 1, GL_FALSE, &_matrix.m[0][0]);
        glUniform1i(program.intoTarget, _renderTarget != 0);
        if (program.viewport >= 0)
            glUniform2f(program.viewport, static_cast<float>(_viewport.x), static_cast<float>(_viewport.y));
        program.seen = _generation;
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

    PROGRAM _batch, _points;
    bool _pointsTried = false;
    GLuint _current = 0;  // the program in use
    GLuint _scratch = 0;  // framebuffer for clearing and reading textures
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
    bool _sprites = false;
    int _generation = 0;          // counts changes of the camera, the target and the viewport
    KC_VEC2I _viewport;           // the viewport's size
    static constexpr int ZERO_PIXELS = 64 * 1024;
    bool _drawsInFlight = false;  // something was drawn since the last glFinish
};

}  // namespace

KC_RENDER_BACKEND* fCreateGlRenderBackend() { return new KC_GL_RENDER_BACKEND; }

}  // namespace KOR
