#pragma once
// KC_RENDER, the engine's only path to the screen. One instance (gRender) lives from start-up to
// exit. It owns its backend, the default texture, every texture it creates, the render targets and
// the batching queue that merges consecutive geometry with the same state word and texture into one
// draw. Game coordinates: x right, y down, origin top-left, one unit one logical pixel at z = 0.
// Each frame is recorded as it is queued; a frame whose record equals the picture on screen is
// neither drawn nor presented again, so a still screen costs next to nothing. Where the device can
// show part of its back buffer, a frame that differs only in a few places (a ticking clock, a
// pulsing hint, a hover) is drawn and shown inside the rectangles around them alone: what differs
// is found by what each primitive draws where (KC_FRAME_DIFF), and only what reaches into a
// rectangle is sent to the device for it.
// Its operations live in four files: render.cpp (the device, the camera, textures, targets),
// render_queue.cpp (the batching queue), render_atlas.cpp (the atlas pages) and render_frames.cpp
// (the frame records and partial presentation).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/math/transform.h"
#include "engine/math/vec2.h"
#include "engine/math/vertex.h"
#include "engine/render/atlas_packer.h"
#include "engine/render/damage.h"
#include "engine/render/frame_diff.h"
#include "engine/render/frame_record.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"

namespace KOR {

class KC_RENDER {
public:
    // Takes ownership of backend; null selects the OpenGL backend.
    explicit KC_RENDER(KC_RENDER_BACKEND* backend = nullptr);
    ~KC_RENDER();
    KC_RENDER(const KC_RENDER&) = delete;
    KC_RENDER& operator=(const KC_RENDER&) = delete;

    // 1, or -1 when the graphics system cannot be used (no GL context current, or it lacks what the
    // device needs: deviceMissing says what).
    int fInit(void* window, float nearPlane, float farPlane);
    // Changes the display mode and resets the device; nothing happens when the size and the window
    // mode are unchanged. fit: in full screen keep the desktop size and letterbox the picture.
    void fResolutionChange(int width, int height, bool fullScreen, bool fit);
    // (Re)creates the device and everything that does not survive a reset (buffers, targets).
    void ResetDevice();
    // Sets the main camera's transforms on the device again.
    void fApplyCamera();

    KC_TEXTURE* fCreateTexture(int width, int height);
    // Both return the default texture when the image cannot be made.
    KC_TEXTURE* fLoadTexture(const std::string& fileName);
    KC_TEXTURE* fLoadTextureFromMemory(const void* bytes, size_t byteCount);
    // The same, into a texture emptied by fUnloadTexture: the image comes back under the pointer its
    // holders kept. Returns into, or the default texture when the image cannot be made.
    KC_TEXTURE* fLoadTextureFromMemory(const void* bytes, size_t byteCount, KC_TEXTURE* into);
    // Ignores the default texture and textures this device does not own.
    void fReleaseTexture(KC_TEXTURE* texture);
    // When packing the images anew, tallest first on pages only as tall as they need, makes the pages
    // ATLAS_COMPACT_GAIN rows shorter (pictures came and went), moves them there and gives the old
    // pages back; the textures keep their objects. Only between frames. True when it moved them.
    bool fCompactAtlas();
    // Gives the device memory of a texture back (its own texture or its rectangle on a page) but
    // keeps the object, empty (no handle), so that sprites still pointing at it stay valid while
    // the picture is not needed. Ignores what fReleaseTexture ignores.
    void fUnloadTexture(KC_TEXTURE* texture);
    uint32_t* fTextureLock(KC_TEXTURE* texture);
    bool fTextureUnlock(KC_TEXTURE* texture);
    // Copies width x height words 0xAARRGGBB (rows of exactly width words).
    bool fTextureUpload(KC_TEXTURE* texture, const uint32_t* pixels);

    KC_RENDER_TARGET* fCreateTarget(int width, int height);
    void fFreeTarget(KC_RENDER_TARGET* target);

    // 1 frame begun; -1 no frame now (not idle, device lost); RESULT_DEVICE_RESET the device was just reset;
    // 0 the scene could not begin. The picture is fitted to the drawable as it is now.
    int fBeginFrame();
    // Scales the requested picture uniformly into a drawable of that size, centred between bars
    // (the letterbox), whatever the window mode; a drawable of the picture's shape needs none. The
    // next SETTLE_FRAMES frames are drawn whole.
    void fFitDrawable(const KC_VEC2I& drawable);
    // Presents the frame, unless it would show exactly the picture already on screen.
    void fEndFrame();
    // The window's picture must be drawn again (exposed, shown, restored, resized, moved): the next
    // SETTLE_FRAMES frames are drawn whole whatever their records.
    void fWindowExposed();
    // The window is hidden or minimised: no frame is begun until it is exposed again.
    void fWindowHidden();
    // Whether the picture on screen is all the last frame asked for and nothing is owed to it:
    // that frame showed nothing new, and no frame is due to be drawn whole (a window settling, a
    // device lost or changed). A hidden window needs nothing either.
    bool fStill() const { return !_windowShown || (!lastFrameShown && _wholeFrames == 0); }
    bool fHidden() const { return !_windowShown; }
    // 1, -1 when not idle, 0 on failure.
    int fBeginTarget(KC_RENDER_TARGET* target);
    // 0, or -1 when no target pass is open.
    int fEndTarget();

    void fSetObjectMatrix(const KC_TRANSFORM& node);
    // Queues geometry; vertices are transformed by the object matrix on the way in. At most
    // VERTEX_CAPACITY vertices per call.
    void fDraw(const KC_VERTEX* vertices, KC_TEXTURE* texture, uint32_t state, int vertexCount, const uint16_t* indices,
               int indexCount);
    void fDrawPoints(const KC_POINT* first, KC_TEXTURE* texture, uint32_t state);
    void fDrawLine(float x0, float y0, float x1, float y1, uint32_t color);
    void fDrawSquare(float x, float y, uint32_t color, float side);
    void fFlush();
    void fSetClearColor(uint32_t argb) { clearColor = argb; }
    // The 32-bit, 60 Hz, landscape display modes of the primary display.
    void fDisplayModes(std::vector<KC_VEC2I>& modes);
    // Reads the back buffer (target null) or a target, flushing first. False when unreadable.
    bool fReadPixels(KC_RENDER_TARGET* target, KC_VEC2I& size, std::vector<uint32_t>& pixels);

    // Statistics of the current frame.
    int drawRequests = 0;
    int batches = 0;
    int stateChanges = 0;
    // Frames shown since start-up, and how many of them only in part.
    int framesShown = 0;
    int framesShownInPart = 0;
    // Whether the last frame ended showed anything new, whole or in part, and the rectangles it
    // was shown in when in part (empty when whole).
    bool lastFrameShown = false;
    std::vector<KC_RECTI> lastRects;

    // What the graphics system lacks when the device can never be made on it; empty otherwise. Such
    // a device is not tried again: no frame begins.
    std::string deviceMissing;

    uint32_t clearColor = 0xFF444444;
    uint32_t currentState = 0;
    KC_TEXTURE* currentTexture = nullptr;
    static constexpr int VERTEX_CAPACITY = 8192;
    static constexpr int INDEX_CAPACITY = 8192 * 6 - 12;
    static constexpr int POINT_CAPACITY = 4096;
    static constexpr int POINT_BLOCK = 512;
    // After the window changed (its drawable, its place, full screen, the letterbox) this many
    // frames are drawn and shown whole: a window manager may take a few frames to settle the
    // window, and until then the picture a partial frame would keep may be stale, shifted or blank.
    static constexpr int SETTLE_FRAMES = 15;
    // Loaded images with both sides up to ATLAS_MAX_SIDE share pages ATLAS_PAGE_SIDE pixels wide, each
    // image ringed by ATLAS_BORDER pixels repeating its edge so filtering never reaches a neighbour.
    // A page is only as tall as its pictures need, in steps of ATLAS_PAGE_STEP rows, and grows up to
    // ATLAS_PAGE_SIDE as images arrive: memory goes to pictures, not to empty page. An image drawn in
    // a way a page cannot serve (coordinates outside 0..1, point sprites, locking) moves to a
    // texture of its own for good.
    static constexpr int ATLAS_MAX_SIDE = 512;
    static constexpr int ATLAS_PAGE_SIDE = 2048;
    static constexpr int ATLAS_PAGE_STEP = 64;
    // After pictures went, the pages are packed anew when that makes them this many rows shorter.
    static constexpr int ATLAS_COMPACT_GAIN = 128;
    static constexpr int ATLAS_BORDER = 2;
    // A page, by its handle: its live images, its height and where its cells lie. A page whose
    // last image goes is released whole. The rectangles images left on a page that stays are
    // given to the next images that fit them (the smallest first, the rest split off as new
    // rectangles), so pictures that come and go with the screens do not make the pages grow.
    struct ATLAS_CELL {
        KC_VEC2I at, size;  // border included
    };
    struct ATLAS_PAGE {
        int live = 0;
        int height = 0;
        KC_ATLAS_PACKER packer{ATLAS_PAGE_SIDE};
        std::vector<ATLAS_CELL> freeCells;
    };
    std::map<uint32_t, ATLAS_PAGE> atlasPages;
    KC_TEXTURE* defaultTexture = nullptr;
    enum { IN_SCENE = 0, IDLE = 1, IN_TARGET = 2 };
    int frameState = IDLE;
    void* window = nullptr;
    std::set<KC_TEXTURE*> textures;
    std::map<uint16_t, KC_RENDER_TARGET*> targets;
    float nearPlane = 0.1f, farPlane = 0.0f;
    KC_MATRIX objectMatrix = KC_MATRIX::fIdentity();
    // What every quad set by fSetObjectMatrix meets after its own transform: a part of the picture
    // drawn larger (the board's zoom). The identity otherwise; whoever sets it puts it back.
    void fSetPlacement(const KC_MATRIX& matrix);
    KC_MATRIX world = KC_MATRIX::fIdentity(), view = KC_MATRIX::fIdentity(), projection = KC_MATRIX::fIdentity();
    KC_MATRIX letterbox = KC_MATRIX::fIdentity();
    int queuedVertices = 0, queuedIndices = 0;
    int pointCursor = 0;
    KC_VEC2I backBufferSize;
    bool windowed = true;
    KC_VEC2I requestedSize;
    KC_VEC2I screenSize;
    bool fullScreen = false, fit = false;

private:
    KC_MATRIX _placement = KC_MATRIX::fIdentity();
    bool _placed = false;           // the placement is not the identity
    KC_VEC2I _fittedDrawable;       // the drawable size the letterbox was last fitted to
    bool _texturesChanged = false;  // pictures were decoded or released since the heap was trimmed

    // What the queue believes the device holds, so that only changes are sent.
    struct TRACKED {
        uint32_t state = 0;
        KC_TEXTURE* texture = nullptr;
        KC_FRAME_RECORD::STATE device;
    };

    // The record device commands go to now: the frame's inside a frame, else a scratch one.
    KC_FRAME_RECORD& fRecord() { return frameState == IN_SCENE ? _frame : _outside; }
    // Sends the command just recorded on its way: straight to the device outside a frame or in a
    // frame already being drawn; otherwise it is only compared with the picture on screen, and the
    // frame starts being drawn at the first difference.
    void fSent();
    void fSetting(KC_FRAME_RECORD::KIND kind, uint32_t value);
    // Clears the back buffer and sends everything recorded so far in this frame.
    void fGoLive();
    // The back-buffer rectangles (pixels, origin top-left) around the damage, false when drawing
    // them alone would not pay: then the frame is drawn whole.
    bool fDamageRects(std::vector<KC_RECTI>& rects) const;
    // The back-buffer rectangle around a box of clip space, with a margin for filtering.
    KC_RECTI fPixelRect(const KC_FRAME_RECORD::BOX& box) const;
    // Draws the frame in progress into those rectangles alone and shows them.
    void fDrawInside(const std::vector<KC_RECTI>& rects);
    // Puts the device in the state the frame in progress began in, for a replay after the first.
    void fSendStartState();
    TRACKED fTracked() const { return {currentState, currentTexture, _device}; }
    // Something the records do not show is about to change on the device (texture contents, targets,
    // the camera, a reset): a frame in progress goes to the device first so it sees the change in
    // order, and the next frame is drawn whatever its record.
    void fUnrecordedChange();

    void fApplyState(uint32_t state);
    void fBindTexture(KC_TEXTURE* texture);
    void fBuildCamera(float width, float height, bool letterboxed, KC_MATRIX& viewOut, KC_MATRIX& projectionOut,
                      bool log);
    KC_TEXTURE* fTextureFromPixels(const KC_VEC2I& size, const std::vector<uint32_t>& pixels);
    KC_TEXTURE* fFallbackTexture();
    KC_TEXTURE* fAtlasTexture(const KC_VEC2I& size, const std::vector<uint32_t>& pixels);
    bool fWriteToPage(KC_TEXTURE* texture, const uint32_t* pixels);
    // Makes the page at least rows tall; the images on it keep their pixels and are mapped anew.
    bool fGrowPage(uint32_t page, int rows);
    bool fLeaveAtlas(KC_TEXTURE* texture);
    // Whether a page can serve these texture coordinates: only 0..1 (and rounding noise past it), so
    // no image is repeated across a quad.
    bool fPageServes(const KC_VERTEX* vertices, int count) const;
    // A free rectangle of some page that holds cell, taken (the rest stays free); false when none.
    bool fReuseCell(const KC_VEC2I& cell, uint32_t& page, KC_VEC2I& at);
    // The texture leaves its page; its rectangle is free for others while the page stays.
    void fLeavePage(const KC_TEXTURE& texture);
    void fLeavePage(uint32_t page);
    // Gives back the device memory behind texture (its own texture or its page rectangle).
    void fDropStorage(KC_TEXTURE* texture);
    void fFillDefaultTexture();

    std::unique_ptr<KC_RENDER_BACKEND> _backend;
    bool _started = false;           // fInit found a usable graphics system
    bool _deviceReady = false;       // device and buffers exist
    KC_FRAME_RECORD::STATE _device;  // texture: the device texture the queued batch samples
    uint16_t _nextTargetId = 0;
    std::vector<KC_VERTEX> _vertices;
    std::vector<uint16_t> _indices;
    KC_FRAME_RECORD _frame;                 // the frame in progress
    KC_FRAME_RECORD _shown;                 // the last frame presented
    KC_FRAME_RECORD _outside;               // commands outside a frame (target passes), sent at once
    bool _live = true;                      // the frame in progress is being drawn
    bool _partial = false;                  // frames may be drawn and shown in part (the device can show a rectangle)
    KC_MATRIX _toClip;                      // the device's world, view and projection in one, for the damage
    KC_DAMAGE _damage;                      // where the frame in progress differs from the picture on screen
    KC_FRAME_DIFF _diff;                    // finds it
    std::vector<KC_RECTI> _primitiveRects;  // where each primitive of a frame drawn in part lands
    KC_FRAME_RECORD::STATE _startDevice;    // what the device held when the frame in progress began
    TRACKED _shownEnd;                      // what the device held at the end of the last frame presented
    int _wholeFrames = 1;                   // the next frames drawn whatever their records
    void fDrawWhole(int frames) { _wholeFrames = std::max(_wholeFrames, frames); }
    bool _windowShown = true;
};

}  // namespace KOR
