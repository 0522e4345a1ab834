#pragma once
// The device under KC_RENDER. KC_RENDER keeps the queue, the state-word logic, the camera and the
// statistics; a backend only executes: the OpenGL one draws, the recording one (tests) remembers
// what it was asked to do. Handles are the backend's own non-zero names; 0 means none.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/math/vertex.h"
#include "engine/render/texture.h"

namespace KOR {

enum class KC_DEVICE_STATUS { OK, LOST, NOT_RESET };

// Outcome of resetting an existing device; the failures carry the names the log reports.
enum class KC_RESET_RESULT { OK, OUT_OF_VIDEO_MEMORY, DRIVER_INTERNAL_ERROR, DEVICE_LOST, DEVICE_REMOVED, OTHER };

enum class KC_PRIMITIVE { POINTS, LINES, TRIANGLES };

// A rectangle of the back buffer in pixels, origin top-left.
struct KC_RECTI {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const KC_RECTI&) const = default;
};

class KC_RENDER_BACKEND {
public:
    virtual ~KC_RENDER_BACKEND() = default;

    // Whether the graphics system can be used at all (for GL: a context is current).
    virtual bool fStart() = 0;
    virtual bool fHasDevice() = 0;
    // False when the device cannot be made now. When it never can on this system, missing names
    // what the graphics system lacks.
    virtual bool fCreateDevice(std::string& missing) = 0;
    virtual KC_RESET_RESULT fResetDevice(int backBufferWidth, int backBufferHeight) = 0;
    virtual KC_DEVICE_STATUS fDeviceStatus() = 0;
    // The batch vertex and index buffers and the point buffer, sized in elements.
    virtual bool fCreateBuffers(int vertices, int indices, int points) = 0;
    virtual void fReleaseBuffers() = 0;

    // Textures: zero-filled on creation; the lock gives width x height words 0xAARRGGBB, rows top
    // down, which the unlock makes current.
    virtual uint32_t fCreateTexture(int width, int height) = 0;
    virtual void fReleaseTexture(uint32_t texture) = 0;
    virtual uint32_t* fLockTexture(uint32_t texture) = 0;
    virtual bool fUnlockTexture(uint32_t texture) = 0;
    // Copies width x height words 0xAARRGGBB (rows of exactly width words) into the rectangle at
    // (x, y) of an unlocked texture. False when the rectangle does not fit.
    virtual bool fUploadRect(uint32_t texture, int x, int y, int width, int height, const uint32_t* pixels) = 0;
    // Gives an unlocked texture a new height under the same handle: the rows both sizes share keep
    // their pixels, rows it gains are zero. False when it cannot.
    virtual bool fResizeTexture(uint32_t texture, int height) = 0;

    // Render targets: the handle is also a texture handle for drawing the picture.
    virtual uint32_t fCreateTarget(int width, int height) = 0;
    virtual void fReleaseTarget(uint32_t target) = 0;
    // 0 selects the back buffer.
    virtual bool fSetRenderTarget(uint32_t target) = 0;

    virtual bool fBeginScene() = 0;
    virtual bool fClear(uint32_t argb, float depth) = 0;
    virtual void fEndScene() = 0;
    virtual void fPresent() = 0;
    // Partial frames. Whether fPresentRect works: it shows one rectangle of the back buffer in the
    // window, which keeps the rest of the picture it showed. The clip limits clears and draws to a
    // rectangle of the back buffer until it is lifted (null).
    virtual bool fCanPresentRect() = 0;
    virtual void fSetClip(const KC_RECTI* rect) = 0;
    virtual void fPresentRect(const KC_RECTI& rect) = 0;
    virtual bool fSetTransforms(const KC_MATRIX& world, const KC_MATRIX& view, const KC_MATRIX& projection) = 0;

    // Pipeline state, each sent only when it changes.
    virtual void fSetBlending(bool on) = 0;
    virtual void fSetAdditive(bool additive) = 0;
    virtual void fSetFilter(int filter) = 0;  // 0 none, 1 point, 2 linear, 3 anisotropic
    virtual void fSetDepthTest(bool on) = 0;
    virtual void fSetPointSprites(bool on) = 0;
    virtual void fBindTexture(uint32_t texture) = 0;

    // One batch: vertices already in game coordinates; with indices, an indexed draw.
    virtual void fDrawBatch(KC_PRIMITIVE primitive, int primitiveCount, const KC_VERTEX* vertices, int vertexCount,
                            const uint16_t* indices, int indexCount) = 0;
    // count points written at slot offset of the point buffer (offset 0 starts the buffer afresh).
    virtual void fDrawPoints(const KC_POINT_VERTEX* points, int count, int offset) = 0;

    // The back buffer (0) or a target as words 0xAARRGGBB, rows top down. False when unreadable.
    virtual bool fReadPixels(uint32_t target, KC_VEC2I& size, std::vector<uint32_t>& pixels) = 0;
};

}  // namespace KOR
