/*
 * Sets up the device behind a backend and looks after what lives on it: textures, render targets
 * and the camera. fResolutionChange settles the sizes and ResetDevice rebuilds the device for
 * them; _deviceReady turns true only near the end of that, and camera changes, target drawing and
 * pixel reads do nothing before. Small images may share atlas pages while others own a device
 * texture, so freeing and writing take different paths for the two. Work that bypasses the frame
 * record calls fUnrecordedChange first, and queued geometry is flushed before a texture or target
 * it depends on changes.
 */
#include "engine/render/render.h"

#include <initializer_list>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/display_modes.h"
#include "engine/platform/gl_render_backend.h"
#include "engine/platform/image_decode.h"
#include "engine/platform/platform.h"

namespace KOR {

namespace {

// Squeezes the picture's wider axis so that a picture-shaped image keeps its shape in the area,
// centred: the rest of the area is left to the bars.
KC_MATRIX fLetterboxMatrix(const KC_VEC2I& area, const KC_VEC2I& picture) {
    KC_MATRIX m = KC_MATRIX::fIdentity();
    // With an empty area or picture there is no ratio to form, and the identity leaves the
    // projection as it is.
    if (area.x <= 0 || area.y <= 0 || picture.x <= 0 || picture.y <= 0) return m;
    const float sx = static_cast<float>(area.x) / static_cast<float>(picture.x);
    const float sy = static_cast<float>(area.y) / static_cast<float>(picture.y);
    // The smaller scale wins and the other axis shrinks to match. A 1024x768 picture in a
    // 1920x1080 area has sx 1.875 and sy 1.40625, so x is scaled by 0.75 and the picture covers
    // 1440 of the 1920 pixels.
    if (sx > sy) m.m[0][0] = sy / sx;
    if (sx < sy) m.m[1][1] = sx / sy;
    return m;
}

const char* const RULE = "===========================";

// The state word the device is left in after a reset: alpha blending, the device camera.
constexpr uint32_t RESET_STATE = KC_STATE::ALPHA_BLEND | KC_STATE::FIXED_SCREEN;

const char* fResetErrorName(KC_RESET_RESULT result) {
    switch (result) {
    case KC_RESET_RESULT::OUT_OF_VIDEO_MEMORY: return "D3DERR_OUTOFVIDEOMEMORY";
    case KC_RESET_RESULT::DRIVER_INTERNAL_ERROR: return "D3DERR_DRIVERINTERNALERROR";
    case KC_RESET_RESULT::DEVICE_LOST: return "D3DERR_DEVICELOST";
    case KC_RESET_RESULT::DEVICE_REMOVED: return "D3DERR_DEVICEREMOVED";
    // OK and unlisted results have no name, and ResetDevice then logs only the general error line.
    default: return nullptr;
    }
}

// Numbers in the camera log lines, written the way a stream writes floats.
std::string fNumbers(std::initializer_list<float> values) {
    std::ostringstream text;
    bool first = true;
    for (float v : values) {
        if (!first) text << ' ';
        text << v;
        first = false;
    }
    return text.str();
}

}  // namespace

KC_RENDER::KC_RENDER(KC_RENDER_BACKEND* backend)
    : _backend(backend ? backend : fCreateGlRenderBackend()), _vertices(VERTEX_CAPACITY), _indices(INDEX_CAPACITY) {}

KC_RENDER::~KC_RENDER() {
    // The textures of targets are not in the textures set, so they are freed here with their
    // targets.
    for (auto& [id, target] : targets) {
        _backend->fReleaseTarget(target->texture->handle);
        delete target->texture;
        delete target;
    }
    for (KC_TEXTURE* texture : textures) {
        // An image on an atlas page shares its device texture with others, so the pages are
        // released once each, after this loop.
        if (!texture->page) _backend->fReleaseTexture(texture->handle);
        delete texture;
    }
    for (auto& [page, contents] : atlasPages) _backend->fReleaseTexture(page);
}

int KC_RENDER::fInit(void* windowHandle, float nearValue, float farValue) {
    fLog(RULE);
    fLog("Render initialisation");
    window = windowHandle;
    nearPlane = nearValue;
    farPlane = farValue;
    if (!_backend->fStart()) {
        fLog("DirectX 9 can't start");
        return -1;
    }
    // fCreateTexture and fCreateTarget refuse to work until this is set, so it has to come before
    // the default texture is made.
    _started = true;
    fLog("KC_RENDER::fInit() DirectX start");
    windowed = true;
    // A zero size differs from the one asked for below, so fResolutionChange can't take it as
    // unchanged and return before ResetDevice.
    backBufferSize = {0, 0};
    fLog("KC_RENDER::fInit() RESOLUTION CHANGE");
    fResolutionChange(1024, 768, false, false);
    // Only a lack the backend names ends initialisation here; after other device failures it goes
    // on with _deviceReady false.
    if (!deviceMissing.empty()) return -1;
    fLog("KC_RENDER::fInit() RESOLUTION CHANGE OK");
    defaultTexture = fCreateTexture(16, 16);
    fLog("KC_RENDER::fInit() DEFAULT TEXTURE CREATE OK");
    fFillDefaultTexture();
    fLog("KC_RENDER::fInit() DEFAULT TEXTURE FILL OK");
    fApplyCamera();
    fLog("KC_RENDER::fInit() OK");
    fLog(RULE);
    return 1;
}

void KC_RENDER::fFillDefaultTexture() {
    if (!defaultTexture) return;
    // Four loud quadrants, so a missing picture is obvious on screen.
    uint32_t pixels[16 * 16];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[y * 16 + x] = y < 8 ? (x < 8 ? 0xFFFF2400 : 0xFF3CAA3C) : (x < 8 ? 0xFFFDE910 : 0xFF3C57A9);
    fTextureUpload(defaultTexture, pixels);
}

void KC_RENDER::fResolutionChange(int width, int height, bool full, bool fitMode) {
    if (backBufferSize == KC_VEC2I(width, height) && windowed == !full) return;
    fullScreen = full;
    fit = fitMode;
    windowed = !full;
    requestedSize = backBufferSize = {width, height};
    screenSize = requestedSize;
    // requestedSize stays the size of the picture, while a fitted full screen takes its back
    // buffer from the display. If the platform reports no size, the requested one stands.
    if (full && fit) {
        int w = 0, h = 0;
        fPlatform()->fScreenSize(w, h);
        if (w > 0 && h > 0) backBufferSize = screenSize = {w, h};
    }
    ResetDevice();
}

void KC_RENDER::ResetDevice() {
    fLog("ResetDevice");
    fUnrecordedChange();
    // Each early return below leaves this false, so fApplyCamera, fBeginTarget and fReadPixels
    // hold back until a later reset gets through.
    _deviceReady = false;
    _backend->fReleaseBuffers();
    for (auto& [id, target] : targets) {
        _backend->fReleaseTarget(target->texture->handle);
        // Handle 0 marks a target without storage. The target object and its texture object
        // survive, so pointers to them stay good, and a new handle is filled in once the reset has
        // succeeded. Whatever was drawn in the target has to be drawn again.
        target->texture->handle = 0;
    }
    if (_backend->fHasDevice()) {
        KC_RESET_RESULT result = _backend->fResetDevice(backBufferSize.x, backBufferSize.y);
        if (result != KC_RESET_RESULT::OK) {
            fLog("ERROR RESET");
            if (const char* name = fResetErrorName(result)) fLog(name);
            return;
        }
    } else if (std::string missing; !_backend->fCreateDevice(missing)) {
        // What the system lacks it will still lack at the next frame: the device stays unmade, and
        // this is said once.
        deviceMissing = missing;
        fLog(missing.empty() ? "Can't create device" : "Can't create device: the graphics driver lacks " + missing);
        return;
    }
    if (!_backend->fCreateBuffers(VERTEX_CAPACITY, INDEX_CAPACITY, POINT_CAPACITY)) {
        fLog("Can't create device");
        return;
    }
    // Geometry still queued from before the reset is dropped, not drawn.
    queuedVertices = queuedIndices = 0;
    pointCursor = 0;
    for (auto& [id, target] : targets) {
        target->texture->handle = _backend->fCreateTarget(target->width, target->height);
        fLog("reset target OK");
    }
    _backend->fSetRenderTarget(0);
    currentState = RESET_STATE;
    currentTexture = nullptr;
    // A default STATE has blending on, the other switches off, filter 0 and texture 0. The calls
    // below put the device in that same state; if the two differed, later comparisons with _device
    // would be wrong.
    _device = KC_FRAME_RECORD::STATE{};
    _backend->fSetDepthTest(false);
    _backend->fSetBlending(true);
    _backend->fSetAdditive(false);
    _backend->fSetFilter(0);
    _backend->fSetPointSprites(false);
    _backend->fBindTexture(0);

    const bool letterboxed = fullScreen && fit && screenSize != requestedSize;
    // Without letterboxing both sizes are the same, which gives the identity.
    letterbox = fLetterboxMatrix(letterboxed ? screenSize : requestedSize, requestedSize);
    _fittedDrawable = KC_VEC2I();
    fLogf("_presentParameters.BackBufferWidth= %d", backBufferSize.x);
    fLogf("_presentParameters.BackBufferHeight= %d", backBufferSize.y);
    // The two half turns together negate y and z and leave x. A point at (10, 20, 0) lands at (10,
    // -20, 0), so y grows downwards on screen, and the camera looks at the middle of that negative
    // y range.
    world = KC_MATRIX::fRotationYawPitchRoll(std::numbers::pi_v<float>, 0.0f, std::numbers::pi_v<float>);
    fBuildCamera(static_cast<float>(requestedSize.x) + 1.0f, static_cast<float>(requestedSize.y) + 1.0f, true, view,
                 projection, true);
    // Must come before fApplyCamera, which returns at once while this is false.
    _deviceReady = true;
    fApplyCamera();
}

void KC_RENDER::fFitDrawable(const KC_VEC2I& drawable) {
    _fittedDrawable = drawable;
    // The window system may still be giving the window its new size or place: what a partial frame
    // would keep of the picture on screen is not to be trusted until it has settled.
    fDrawWhole(SETTLE_FRAMES);
    // An empty drawable, or no picture size yet, keeps the previous letterbox and camera.
    if (drawable.x <= 0 || drawable.y <= 0 || requestedSize.x <= 0 || requestedSize.y <= 0) return;
    letterbox = fLetterboxMatrix(drawable, requestedSize);
    fBuildCamera(static_cast<float>(requestedSize.x) + 1.0f, static_cast<float>(requestedSize.y) + 1.0f, true, view,
                 projection, false);
    fApplyCamera();
}

void KC_RENDER::fBuildCamera(float width, float height, bool letterboxed, KC_MATRIX& viewOut, KC_MATRIX& projectionOut,
                             bool log) {
    // A perspective camera that shows width x height units exactly at z = 0.
    const float fov = std::numbers::pi_v<float> / 4.0f;
    // Half the height over the tangent of half the view angle is the distance at which that height
    // just fills the view. For height 769 this is 384.5 / 0.4142, about 928.3.
    float d = (height / 2.0f) / std::tan(fov / 2.0f);
    KC_VEC3 eye(width / 2.0f, -height / 2.0f, -d), at(width / 2.0f, -height / 2.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    viewOut = KC_MATRIX::fLookAtLH(eye, at, up);
    // A farPlane of 0 asks for a range that follows the size: the plane z = 0 lies at distance d,
    // halfway to the far plane at 2d.
    float farValue = farPlane == 0.0f ? 2.0f * d : farPlane;
    projectionOut = KC_MATRIX::fPerspectiveFovLH(fov, width / height, nearPlane, farValue);
    // Applied after the projection, so it scales the finished picture about its centre and leaves
    // the perspective alone.
    if (letterboxed) projectionOut = projectionOut * letterbox;
    if (log) {
        fLog(fNumbers({d}));
        fLog(fNumbers({eye.x, eye.y, eye.z}));
        fLog(fNumbers({at.x, at.y, at.z}));
        fLog(fNumbers({up.x, up.y, up.z}));
    }
}

void KC_RENDER::fApplyCamera() {
    // Nothing is lost by returning here: the matrices stay in the fields, and ResetDevice applies
    // the camera when it completes.
    if (!_deviceReady) return;
    fUnrecordedChange();
    if (!_backend->fSetTransforms(world, view, projection)) fLog("SET TRANSFORM ERROR");
}

KC_TEXTURE* KC_RENDER::fCreateTexture(int width, int height) {
    if (width <= 0 || height <= 0 || !_started) return nullptr;
    fUnrecordedChange();
    uint32_t handle = _backend->fCreateTexture(width, height);
    if (!handle) return nullptr;
    KC_TEXTURE* texture = new KC_TEXTURE(fOwnTexture(handle, {width, height}));
    // Membership in this set is what fReleaseTexture and fUnloadTexture check before they touch a
    // texture.
    textures.insert(texture);
    return texture;
}

KC_TEXTURE* KC_RENDER::fFallbackTexture() {
    if (!defaultTexture) {
        fLog("defaultTexture not exist!!!");
        fSetLastError("defaultTexture not exist!!!");
    }
    return defaultTexture;
}

KC_TEXTURE* KC_RENDER::fTextureFromPixels(const KC_VEC2I& size, const std::vector<uint32_t>& pixels) {
    _texturesChanged = true;
    // Both sides must fit the limit. If the atlas gives no texture, the image gets one of its own
    // below.
    if (size.x <= ATLAS_MAX_SIDE && size.y <= ATLAS_MAX_SIDE && _started)
        if (KC_TEXTURE* texture = fAtlasTexture(size, pixels)) return texture;
    KC_TEXTURE* texture = fCreateTexture(size.x, size.y);
    if (!texture) return nullptr;
    if (!fTextureUpload(texture, pixels.data())) {
        // Takes the texture out of the set and frees its device storage, so a failed upload leaves
        // nothing behind.
        fReleaseTexture(texture);
        return nullptr;
    }
    return texture;
}

KC_TEXTURE* KC_RENDER::fLoadTexture(const std::string& fileName) {
    KC_VEC2I size;
    std::vector<uint32_t> pixels;
    KC_TEXTURE* texture = nullptr;
    if (fDecodeImageFile(fileName, size, pixels)) texture = fTextureFromPixels(size, pixels);
    if (texture) return texture;
    fLog("Textue not load " + fileName);
    // The caller may get the shared default texture, or null when there is none. fReleaseTexture
    // ignores both, so the result can be released like any other.
    return fFallbackTexture();
}

KC_TEXTURE* KC_RENDER::fLoadTextureFromMemory(const void* bytes, size_t byteCount) {
    KC_VEC2I size;
    std::vector<uint32_t> pixels;
    KC_TEXTURE* texture = nullptr;
    if (bytes && fDecodeImageMemory(bytes, byteCount, size, pixels)) texture = fTextureFromPixels(size, pixels);
    if (!texture) {
        fLog("Texture load from memory failed");
        return fFallbackTexture();
    }
    fLog("Texture from memory loaded ");
    return texture;
}

KC_TEXTURE* KC_RENDER::fLoadTextureFromMemory(const void* bytes, size_t byteCount, KC_TEXTURE* into) {
    KC_TEXTURE* loaded = fLoadTextureFromMemory(bytes, byteCount);
    // If into can't be refilled, the new texture is returned by itself. If loading failed, into
    // keeps its old picture and the fallback is returned; a null result is covered too, as it only
    // comes when defaultTexture is null.
    if (!into || into == defaultTexture || !textures.count(into) || loaded == defaultTexture) return loaded;
    fUnloadTexture(into);
    *into = *loaded;
    // The storage now belongs to into, so only the emptied object goes. fReleaseTexture would also
    // free the storage that into has just taken over.
    textures.erase(loaded);
    delete loaded;
    return into;
}

void KC_RENDER::fReleaseTexture(KC_TEXTURE* texture) {
    // The set is searched by address before anything is read through the pointer, so a texture
    // that is not registered is left alone.
    if (!texture || texture == defaultTexture || !textures.count(texture)) return;
    fDropStorage(texture);
    textures.erase(texture);
    delete texture;
}

void KC_RENDER::fUnloadTexture(KC_TEXTURE* texture) {
    if (!texture || texture == defaultTexture || !textures.count(texture)) return;
    fDropStorage(texture);
    // The size outlives the storage. The object stays in the set with everything else at its
    // defaults, so pointers to it remain valid and fLoadTextureFromMemory can fill it again.
    const KC_VEC2I size = texture->size;
    *texture = KC_TEXTURE{};
    texture->size = size;
}

void KC_RENDER::fDropStorage(KC_TEXTURE* texture) {
    // The caller may delete the object next, and currentTexture must not go on pointing at it.
    if (texture == currentTexture) currentTexture = nullptr;
    if (texture->page) {
        // Its pixels stay as they are until another image takes the rectangle or the whole page
        // goes, so queued quads still draw.
        fLeavePage(*texture);
    } else if (texture->handle) {
        // The queued batch may still sample it.
        if (texture->handle && texture->handle == _device.texture) {
            // The order matters: the batch is drawn while its texture is still bound, then the
            // texture is unbound, and only then released.
            fFlush();
            fBindTexture(nullptr);
        }
        fUnrecordedChange();
        _backend->fReleaseTexture(texture->handle);
        _texturesChanged = true;
    }
}

uint32_t* KC_RENDER::fTextureLock(KC_TEXTURE* texture) {
    // A locked image is written as a whole texture, which a page rectangle is not; locking the
    // page itself would hand out the wrong pixels.
    if (texture && texture->page && (!textures.count(texture) || !fLeaveAtlas(texture))) {
        fLog("KC_RENDER::fTextureLock ERROR");
        return nullptr;
    }
    if (texture && texture->handle) fUnrecordedChange();
    // A texture without storage, such as an unloaded one, ends in the same null and log line as a
    // lock the backend refuses.
    uint32_t* pixels = texture && texture->handle ? _backend->fLockTexture(texture->handle) : nullptr;
    if (!pixels) fLog("KC_RENDER::fTextureLock ERROR");
    return pixels;
}

bool KC_RENDER::fTextureUnlock(KC_TEXTURE* texture) {
    if (!texture || !texture->handle) return false;
    fUnrecordedChange();
    return _backend->fUnlockTexture(texture->handle);
}

bool KC_RENDER::fTextureUpload(KC_TEXTURE* texture, const uint32_t* pixels) {
    if (!pixels || !texture) return false;
    // An image on a page is written into its own rectangle, since locking would first move it off
    // the atlas.
    if (texture->page) return textures.count(texture) && fWriteToPage(texture, pixels);
    // A texture the queued batch samples must not change under it.
    if (texture->handle && texture->handle == _device.texture) fFlush();
    uint32_t* target = fTextureLock(texture);
    if (!target) return false;
    // Rows are packed at 4 bytes a pixel, so pixels must hold size.x * size.y values: 1024 bytes
    // for the 16x16 default texture.
    std::memcpy(target, pixels, static_cast<size_t>(texture->size.x) * texture->size.y * 4);
    return fTextureUnlock(texture);
}

KC_RENDER_TARGET* KC_RENDER::fCreateTarget(int width, int height) {
    if (width <= 0 || height <= 0 || !_started) return nullptr;
    fUnrecordedChange();
    uint32_t handle = _backend->fCreateTarget(width, height);
    if (!handle) return nullptr;
    KC_RENDER_TARGET* target = new KC_RENDER_TARGET;
    // Ids are 16 bits; after a wrap, step over the ones still alive.
    while (targets.count(_nextTargetId)) ++_nextTargetId;
    target->id = _nextTargetId++;
    target->width = width;
    target->height = height;
    // Left out of the textures set on purpose of ownership: the target owns it, and
    // fReleaseTexture and fUnloadTexture pass it by.
    target->texture = new KC_TEXTURE(fOwnTexture(handle, {width, height}));
    fBuildCamera(static_cast<float>(width), static_cast<float>(height), false, target->view, target->projection, false);
    targets[target->id] = target;
    return target;
}

void KC_RENDER::fFreeTarget(KC_RENDER_TARGET* target) {
    if (!target) return;
    auto found = targets.find(target->id);
    // Ids can come round again after a wrap, so the entry must hold this very target, not just its
    // id.
    if (found == targets.end() || found->second != target) return;
    if (target->texture == currentTexture) {
        fFlush();
        fBindTexture(nullptr);
    }
    fUnrecordedChange();
    _backend->fReleaseTarget(target->texture->handle);
    targets.erase(found);
    delete target->texture;
    delete target;
}

// Returns 1 with the target open for drawing. It returns -1 when a scene or target is already open
// or the clear fails, and 0 when the target has no storage, the device is not ready, or the switch
// or the scene start fails.
int KC_RENDER::fBeginTarget(KC_RENDER_TARGET* target) {
    if (frameState != IDLE) return -1;
    if (!target || !target->texture->handle || !_deviceReady) return 0;
    // What is queued belongs to the old destination and must reach it before the switch.
    fFlush();
    fUnrecordedChange();
    if (!_backend->fSetRenderTarget(target->texture->handle)) return 0;
    _backend->fSetTransforms(world, target->view, target->projection);
    objectMatrix = KC_MATRIX::fIdentity();
    if (!_backend->fBeginScene()) {
        fLog("ERROR BeginTarget");
        _backend->fSetRenderTarget(0);
        fApplyCamera();
        return 0;
    }
    if (!_backend->fClear(0x00000000, 1.0f)) {
        // The scene is already open at this point, so it is ended before the screen and its camera
        // come back.
        _backend->fEndScene();
        _backend->fSetRenderTarget(0);
        fApplyCamera();
        return -1;
    }
    frameState = IN_TARGET;
    return 1;
}

int KC_RENDER::fEndTarget() {
    if (frameState != IN_TARGET) return -1;
    // Drawn while the target is still selected; after the next line the queue would land on the
    // screen.
    fFlush();
    _backend->fSetRenderTarget(0);
    fApplyCamera();
    _backend->fEndScene();
    frameState = IDLE;
    return 0;
}

void KC_RENDER::fSetObjectMatrix(const KC_TRANSFORM& node) {
    // The placement comes after the object's own matrix, so it moves the object as already
    // positioned. _placed saves the multiplication when the placement is the identity.
    objectMatrix = _placed ? fObjectMatrix(node) * _placement : fObjectMatrix(node);
}

void KC_RENDER::fSetPlacement(const KC_MATRIX& matrix) {
    _placement = matrix;
    _placed = !(matrix == KC_MATRIX::fIdentity());
}

void KC_RENDER::fDisplayModes(std::vector<KC_VEC2I>& modes) {
    modes.clear();
    std::vector<KC_DISPLAY_MODE> all = fListDisplayModes();
    // Keeps 32-bit modes at 60 Hz that are at least as wide as high: 1920x1080 passes, 1080x1920
    // does not.
    for (const KC_DISPLAY_MODE& mode : all)
        if (mode.bitsPerPixel == 32 && mode.width >= mode.height && mode.refreshRate == 60)
            modes.emplace_back(mode.width, mode.height);
    // Counts the modes the system listed, not the ones kept.
    fLogf("modes_count= %d", static_cast<int>(all.size()));
}

bool KC_RENDER::fReadPixels(KC_RENDER_TARGET* target, KC_VEC2I& size, std::vector<uint32_t>& pixels) {
    if (!_deviceReady) return false;
    fFlush();
    // What is read back must have been drawn.
    if (frameState == IN_SCENE) fGoLive();
    // Handle 0 means the screen in the call below, so a target without storage has to be turned
    // away here or the screen would be read in its place.
    if (target && !target->texture->handle) return false;
    return _backend->fReadPixels(target ? target->texture->handle : 0, size, pixels);
}

}  // namespace KOR
