#include "engine/render/render.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/result_codes.h"
#include "engine/platform/display_modes.h"
#include "engine/platform/gl_render_backend.h"
#include "engine/platform/image_decode.h"
#include "engine/platform/memory.h"
#include "engine/platform/platform.h"

namespace KOR {

namespace {

// Squeezes the picture's wider axis so that a picture-shaped image keeps its shape in the area,
// centred: the rest of the area is left to the bars.
KC_MATRIX fLetterboxMatrix(const KC_VEC2I& area, const KC_VEC2I& picture) {
    KC_MATRIX m = KC_MATRIX::fIdentity();
    if (area.x <= 0 || area.y <= 0 || picture.x <= 0 || picture.y <= 0) return m;
    const float sx = static_cast<float>(area.x) / static_cast<float>(picture.x);
    const float sy = static_cast<float>(area.y) / static_cast<float>(picture.y);
    if (sx > sy) m.m[0][0] = sy / sx;
    if (sx < sy) m.m[1][1] = sx / sy;
    return m;
}

// A texture with a device texture of its own (not on an atlas page).
KC_TEXTURE fOwnTexture(uint32_t handle, KC_VEC2I size) {
    KC_TEXTURE texture;
    texture.handle = handle;
    texture.size = size;
    return texture;
}

const char* const kRule = "===========================";

// The state word the device is left in after a reset: alpha blending, the device camera.
constexpr uint32_t kResetState = KC_STATE::ALPHA_BLEND | KC_STATE::FIXED_SCREEN;

const char* fResetErrorName(KC_RESET_RESULT result) {
    switch (result) {
    case KC_RESET_RESULT::OUT_OF_VIDEO_MEMORY: return "D3DERR_OUTOFVIDEOMEMORY";
    case KC_RESET_RESULT::DRIVER_INTERNAL_ERROR: return "D3DERR_DRIVERINTERNALERROR";
    case KC_RESET_RESULT::DEVICE_LOST: return "D3DERR_DEVICELOST";
    case KC_RESET_RESULT::DEVICE_REMOVED: return "D3DERR_DEVICEREMOVED";
    default: return nullptr;
    }
}

bool fIsDraw(KC_FRAME_RECORD::KIND kind) { return kind == KC_FRAME_RECORD::BATCH || kind == KC_FRAME_RECORD::POINTS; }

bool fBlends(uint32_t state) { return !(state & KC_STATE::BLEND_OFF) && (state & KC_STATE::ALPHA_BLEND); }

int fPrimitiveCode(uint32_t state) {
    return static_cast<int>((state & KC_STATE::PRIMITIVE_MASK) >> KC_STATE::PRIMITIVE_SHIFT);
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

// Where a cell fits on a page: the lowest place along the page's skyline (the top edge of what was
// placed, as steps from left to right), the leftmost of equals. Unlike rows of shelves, short
// pictures settle beside and under tall ones, so pages come out shorter.
bool fPlaceCell(KC_RENDER::ATLAS_PAGE& page, const KC_VEC2I& cell, KC_VEC2I& at) {
    const int side = KC_RENDER::atlasPageSide;
    std::vector<KC_VEC2I>& sky = page.skyline;
    if (sky.empty()) sky.push_back({0, 0});
    int bestTop = side + 1, bestX = 0;
    for (size_t i = 0; i < sky.size() && sky[i].x + cell.x <= side; ++i) {
        int y = 0;
        for (size_t j = i; j < sky.size() && sky[j].x < sky[i].x + cell.x; ++j) y = std::max(y, sky[j].y);
        if (y + cell.y < bestTop) bestTop = y + cell.y, bestX = sky[i].x;
    }
    if (bestTop > side) return false;
    at = {bestX, bestTop - cell.y};
    // The steps under the cell give way to its top; the step it ends in resumes right of it.
    const int right = bestX + cell.x;
    std::vector<KC_VEC2I> next;
    int resume = -1;
    for (size_t j = 0; j < sky.size(); ++j) {
        const int end = j + 1 < sky.size() ? sky[j + 1].x : side;
        if (sky[j].x < bestX) next.push_back(sky[j]);
        if (sky[j].x < right && end > right) resume = sky[j].y;
    }
    next.push_back({bestX, bestTop});
    if (resume >= 0) next.push_back({right, resume});
    for (const KC_VEC2I& step : sky)
        if (step.x >= right) next.push_back(step);
    sky.clear();
    for (const KC_VEC2I& step : next)
        if (sky.empty() || sky.back().y != step.y) sky.push_back(step);
    return true;
}

// Rows of a page that holds pictures down to row rows.
int fPageRows(int rows) {
    const int step = KC_RENDER::atlasPageStep;
    return std::min((rows + step - 1) / step * step, KC_RENDER::atlasPageSide);
}

// Texture coordinates of an image on a page that is height rows tall.
void fMapOnPage(KC_TEXTURE& texture, int height) {
    const float width = static_cast<float>(KC_RENDER::atlasPageSide), rows = static_cast<float>(height);
    texture.u0 = static_cast<float>(texture.origin.x) / width;
    texture.v0 = static_cast<float>(texture.origin.y) / rows;
    texture.su = static_cast<float>(texture.size.x) / width;
    texture.sv = static_cast<float>(texture.size.y) / rows;
}

// The image inside a frame of atlasBorder pixels that repeat its nearest edge pixel.
std::vector<uint32_t> fBordered(const KC_VEC2I& size, const uint32_t* pixels) {
    const int b = KC_RENDER::atlasBorder, width = size.x + 2 * b, height = size.y + 2 * b;
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(std::clamp(y - b, 0, size.y - 1)) * size.x;
        for (int x = 0; x < width; ++x) out[static_cast<size_t>(y) * width + x] = row[std::clamp(x - b, 0, size.x - 1)];
    }
    return out;
}

// How far past 0..1 a coordinate may stray and still be served by a page: rounding noise only
// reaches into the border, which repeats the edge.
constexpr float kUvSlack = 1.0f / 1024.0f;

bool fOutside(float c) { return c < -kUvSlack || c > 1.0f + kUvSlack; }

}  // namespace

KC_RENDER::KC_RENDER(KC_RENDER_BACKEND* backend)
    : _backend(backend ? backend : fCreateGlRenderBackend()), _vertices(vertexCapacity), _indices(indexCapacity) {}

KC_RENDER::~KC_RENDER() {
    for (auto& [id, target] : targets) {
        _backend->fReleaseTarget(target->texture->handle);
        delete target->texture;
        delete target;
    }
    for (KC_TEXTURE* texture : textures) {
        if (!texture->page) _backend->fReleaseTexture(texture->handle);
        delete texture;
    }
    for (auto& [page, contents] : atlasPages) _backend->fReleaseTexture(page);
}

int KC_RENDER::fInit(void* windowHandle, float nearValue, float farValue) {
    fLog(kRule);
    fLog("Render initialisation");
    window = windowHandle;
    nearPlane = nearValue;
    farPlane = farValue;
    if (!_backend->fStart()) {
        fLog("DirectX 9 can't start");
        return -1;
    }
    _started = true;
    fLog("KC_RENDER::fInit() DirectX start");
    windowed = true;
    backBufferSize = {0, 0};
    fLog("KC_RENDER::fInit() RESOLUTION CHANGE");
    fResolutionChange(1024, 768, false, false);
    if (!deviceMissing.empty()) return -1;
    fLog("KC_RENDER::fInit() RESOLUTION CHANGE OK");
    defaultTexture = fCreateTexture(16, 16);
    fLog("KC_RENDER::fInit() DEFAULT TEXTURE CREATE OK");
    fFillDefaultTexture();
    fLog("KC_RENDER::fInit() DEFAULT TEXTURE FILL OK");
    fApplyCamera();
    fLog("KC_RENDER::fInit() OK");
    fLog(kRule);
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
    _deviceReady = false;
    _backend->fReleaseBuffers();
    for (auto& [id, target] : targets) {
        _backend->fReleaseTarget(target->texture->handle);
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
    if (!_backend->fCreateBuffers(vertexCapacity, indexCapacity, pointCapacity)) {
        fLog("Can't create device");
        return;
    }
    queuedVertices = queuedIndices = 0;
    pointCursor = 0;
    for (auto& [id, target] : targets) {
        target->texture->handle = _backend->fCreateTarget(target->width, target->height);
        fLog("reset target OK");
    }
    _backend->fSetRenderTarget(0);
    currentState = kResetState;
    currentTexture = nullptr;
    _device = KC_FRAME_RECORD::STATE{};
    _backend->fSetDepthTest(false);
    _backend->fSetBlending(true);
    _backend->fSetAdditive(false);
    _backend->fSetFilter(0);
    _backend->fSetPointSprites(false);
    _backend->fBindTexture(0);

    const bool letterboxed = fullScreen && fit && screenSize != requestedSize;
    letterbox = fLetterboxMatrix(letterboxed ? screenSize : requestedSize, requestedSize);
    _fittedDrawable = KC_VEC2I();
    fLogf("_presentParameters.BackBufferWidth= %d", backBufferSize.x);
    fLogf("_presentParameters.BackBufferHeight= %d", backBufferSize.y);
    world = KC_MATRIX::fRotationYawPitchRoll(std::numbers::pi_v<float>, 0.0f, std::numbers::pi_v<float>);
    fBuildCamera(static_cast<float>(requestedSize.x) + 1.0f, static_cast<float>(requestedSize.y) + 1.0f, true, view,
                 projection, true);
    _deviceReady = true;
    fApplyCamera();
}

void KC_RENDER::fFitDrawable(const KC_VEC2I& drawable) {
    _fittedDrawable = drawable;
    // The window system may still be giving the window its new size or place: what a partial frame
    // would keep of the picture on screen is not to be trusted until it has settled.
    fDrawWhole(settleFrames);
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
    float d = (height / 2.0f) / std::tan(fov / 2.0f);
    KC_VEC3 eye(width / 2.0f, -height / 2.0f, -d), at(width / 2.0f, -height / 2.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    viewOut = KC_MATRIX::fLookAtLH(eye, at, up);
    float farValue = farPlane == 0.0f ? 2.0f * d : farPlane;
    projectionOut = KC_MATRIX::fPerspectiveFovLH(fov, width / height, nearPlane, farValue);
    if (letterboxed) projectionOut = projectionOut * letterbox;
    if (log) {
        fLog(fNumbers({d}));
        fLog(fNumbers({eye.x, eye.y, eye.z}));
        fLog(fNumbers({at.x, at.y, at.z}));
        fLog(fNumbers({up.x, up.y, up.z}));
    }
}

void KC_RENDER::fApplyCamera() {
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
    if (size.x <= atlasMaxSide && size.y <= atlasMaxSide && _started)
        if (KC_TEXTURE* texture = fAtlasTexture(size, pixels)) return texture;
    KC_TEXTURE* texture = fCreateTexture(size.x, size.y);
    if (!texture) return nullptr;
    if (!fTextureUpload(texture, pixels.data())) {
        fReleaseTexture(texture);
        return nullptr;
    }
    return texture;
}

KC_TEXTURE* KC_RENDER::fAtlasTexture(const KC_VEC2I& size, const std::vector<uint32_t>& pixels) {
    if (size.x <= 0 || size.y <= 0) return nullptr;
    const KC_VEC2I cell(size.x + 2 * atlasBorder, size.y + 2 * atlasBorder);
    KC_VEC2I at;
    uint32_t page = 0;
    if (!fReuseCell(cell, page, at))
        for (auto& [handle, contents] : atlasPages) {
            ATLAS_PAGE before = contents;
            if (!fPlaceCell(contents, cell, at)) continue;
            if (fGrowPage(handle, at.y + cell.y)) {
                page = handle;
                break;
            }
            contents = before;
        }
    if (!page) {
        ATLAS_PAGE contents;
        fPlaceCell(contents, cell, at);
        contents.height = fPageRows(at.y + cell.y);
        fUnrecordedChange();
        page = _backend->fCreateTexture(atlasPageSide, contents.height);
        if (!page) return nullptr;
        atlasPages[page] = contents;
    }
    ++atlasPages[page].live;
    KC_TEXTURE* texture = new KC_TEXTURE{page, size, page, {at.x + atlasBorder, at.y + atlasBorder}};
    fMapOnPage(*texture, atlasPages[page].height);
    if (!fWriteToPage(texture, pixels.data())) {
        fLeavePage(*texture);
        delete texture;
        return nullptr;
    }
    textures.insert(texture);
    return texture;
}

bool KC_RENDER::fWriteToPage(KC_TEXTURE* texture, const uint32_t* pixels) {
    // The queued batch may sample this very rectangle.
    if (texture->page == _device.texture) fFlush();
    fUnrecordedChange();
    std::vector<uint32_t> bordered = fBordered(texture->size, pixels);
    return _backend->fUploadRect(texture->page, texture->origin.x - atlasBorder, texture->origin.y - atlasBorder,
                                 texture->size.x + 2 * atlasBorder, texture->size.y + 2 * atlasBorder, bordered.data());
}

bool KC_RENDER::fGrowPage(uint32_t page, int rows) {
    ATLAS_PAGE& contents = atlasPages.at(page);
    if (rows <= contents.height) return true;
    // Quads queued on the page carry coordinates of its old height.
    if (page == _device.texture) fFlush();
    fUnrecordedChange();
    const int height = fPageRows(rows);
    if (!_backend->fResizeTexture(page, height)) return false;
    contents.height = height;
    for (KC_TEXTURE* texture : textures)
        if (texture->page == page) fMapOnPage(*texture, height);
    return true;
}

bool KC_RENDER::fReuseCell(const KC_VEC2I& cell, uint32_t& page, KC_VEC2I& at) {
    ATLAS_PAGE* best = nullptr;
    size_t bestIndex = 0;
    long bestArea = 0;
    for (auto& [handle, contents] : atlasPages)
        for (size_t i = 0; i < contents.freeCells.size(); ++i) {
            const ATLAS_CELL& free = contents.freeCells[i];
            const long area = static_cast<long>(free.size.x) * free.size.y;
            if (free.size.x < cell.x || free.size.y < cell.y || (best && area >= bestArea)) continue;
            best = &contents, bestIndex = i, bestArea = area, page = handle;
        }
    if (!best) return false;
    const ATLAS_CELL taken = best->freeCells[bestIndex];
    best->freeCells.erase(best->freeCells.begin() + static_cast<ptrdiff_t>(bestIndex));
    at = taken.at;
    // What the image does not cover stays free: the strip to its right, then the one below it.
    if (taken.size.x > cell.x) best->freeCells.push_back({{at.x + cell.x, at.y}, {taken.size.x - cell.x, cell.y}});
    if (taken.size.y > cell.y)
        best->freeCells.push_back({{at.x, at.y + cell.y}, {taken.size.x, taken.size.y - cell.y}});
    return true;
}

void KC_RENDER::fLeavePage(const KC_TEXTURE& texture) {
    auto found = atlasPages.find(texture.page);
    if (found == atlasPages.end()) return;
    if (found->second.live > 1)
        found->second.freeCells.push_back({{texture.origin.x - atlasBorder, texture.origin.y - atlasBorder},
                                           {texture.size.x + 2 * atlasBorder, texture.size.y + 2 * atlasBorder}});
    fLeavePage(texture.page);
}

void KC_RENDER::fLeavePage(uint32_t page) {
    auto found = atlasPages.find(page);
    if (found == atlasPages.end() || --found->second.live > 0) return;
    if (page == _device.texture) {
        fFlush();
        fBindTexture(nullptr);
    }
    fUnrecordedChange();
    _backend->fReleaseTexture(page);
    _texturesChanged = true;
    atlasPages.erase(found);
}

bool KC_RENDER::fLeaveAtlas(KC_TEXTURE* texture) {
    fUnrecordedChange();
    const KC_VEC2I size = texture->size;
    std::vector<uint32_t> pixels(static_cast<size_t>(size.x) * size.y);
    const uint32_t* pagePixels = _backend->fLockTexture(texture->page);
    if (!pagePixels) {
        fLog("KC_RENDER: an atlas image could not be read back");
        return false;
    }
    for (int y = 0; y < size.y; ++y) {
        const uint32_t* row =
            pagePixels + static_cast<size_t>(texture->origin.y + y) * atlasPageSide + texture->origin.x;
        std::copy(row, row + size.x, pixels.begin() + static_cast<ptrdiff_t>(y) * size.x);
    }
    _backend->fUnlockTexture(texture->page);
    uint32_t handle = _backend->fCreateTexture(size.x, size.y);
    if (!handle || !_backend->fUploadRect(handle, 0, 0, size.x, size.y, pixels.data())) {
        if (handle) _backend->fReleaseTexture(handle);
        fLog("KC_RENDER: an atlas image could not get a texture of its own");
        return false;
    }
    const KC_TEXTURE onPage = *texture;
    *texture = fOwnTexture(handle, size);
    fLeavePage(onPage);
    return true;
}

bool KC_RENDER::fCompactAtlas() {
    if (frameState != IDLE || atlasPages.empty()) return false;
    std::vector<KC_TEXTURE*> images;
    long used = 0, held = 0;
    for (KC_TEXTURE* texture : textures)
        if (texture->page) {
            images.push_back(texture);
            used += static_cast<long>(texture->size.x + 2 * atlasBorder) * (texture->size.y + 2 * atlasBorder);
        }
    for (const auto& [handle, contents] : atlasPages) held += contents.height;
    // Rows the images would fill if nothing were lost between them: no packing can gain more.
    const long gainRows = static_cast<long>(atlasCompactGain);
    if (held - used / atlasPageSide < gainRows) return false;

    // Tallest first, each page filled before the next page opens.
    std::stable_sort(images.begin(), images.end(),
                     [](const KC_TEXTURE* a, const KC_TEXTURE* b) { return a->size.y > b->size.y; });
    std::vector<ATLAS_PAGE> packed(1);
    std::vector<std::pair<size_t, KC_VEC2I>> places;  // new page index, cell's top-left
    for (const KC_TEXTURE* texture : images) {
        const KC_VEC2I cell(texture->size.x + 2 * atlasBorder, texture->size.y + 2 * atlasBorder);
        KC_VEC2I at;
        if (!fPlaceCell(packed.back(), cell, at)) {
            packed.emplace_back();
            fPlaceCell(packed.back(), cell, at);
        }
        ++packed.back().live;
        packed.back().height = fPageRows(std::max(packed.back().height, at.y + cell.y));
        places.emplace_back(packed.size() - 1, at);
    }
    // Worth a move only when the new pages are shorter by the gain.
    long packedRows = 0;
    for (const ATLAS_PAGE& contents : packed) packedRows += contents.height;
    if (held - packedRows < gainRows) return false;
    std::vector<uint32_t> handles;
    for (const ATLAS_PAGE& contents : packed) {
        const uint32_t handle = _backend->fCreateTexture(atlasPageSide, contents.height);
        if (!handle) {
            for (uint32_t made : handles) _backend->fReleaseTexture(made);
            return false;
        }
        handles.push_back(handle);
    }
    fUnrecordedChange();
    fBindTexture(nullptr);

    // One old page at a time: its images' cells, borders and all, go to their new places.
    std::map<uint32_t, std::vector<size_t>> byPage;
    for (size_t i = 0; i < images.size(); ++i) byPage[images[i]->page].push_back(i);
    std::vector<uint32_t> cellPixels;
    for (const auto& [old, members] : byPage) {
        const uint32_t* pagePixels = _backend->fLockTexture(old);
        if (!pagePixels) fLog("KC_RENDER: an atlas page could not be read back");
        for (size_t i : members) {
            KC_TEXTURE& texture = *images[i];
            const KC_VEC2I cell(texture.size.x + 2 * atlasBorder, texture.size.y + 2 * atlasBorder);
            const KC_VEC2I from(texture.origin.x - atlasBorder, texture.origin.y - atlasBorder);
            cellPixels.assign(static_cast<size_t>(cell.x) * cell.y, 0);
            for (int y = 0; pagePixels && y < cell.y; ++y) {
                const uint32_t* row = pagePixels + static_cast<size_t>(from.y + y) * atlasPageSide + from.x;
                std::copy(row, row + cell.x, cellPixels.begin() + static_cast<ptrdiff_t>(y) * cell.x);
            }
            const auto& [index, at] = places[i];
            _backend->fUploadRect(handles[index], at.x, at.y, cell.x, cell.y, cellPixels.data());
            texture.handle = texture.page = handles[index];
            texture.origin = {at.x + atlasBorder, at.y + atlasBorder};
            fMapOnPage(texture, packed[index].height);
        }
        if (pagePixels) _backend->fUnlockTexture(old);
    }
    for (const auto& [handle, contents] : atlasPages) _backend->fReleaseTexture(handle);
    atlasPages.clear();
    for (size_t i = 0; i < packed.size(); ++i) atlasPages[handles[i]] = packed[i];
    _texturesChanged = true;
    return true;
}

KC_TEXTURE* KC_RENDER::fLoadTexture(const std::string& fileName) {
    KC_VEC2I size;
    std::vector<uint32_t> pixels;
    KC_TEXTURE* texture = nullptr;
    if (fDecodeImageFile(fileName, size, pixels)) texture = fTextureFromPixels(size, pixels);
    if (texture) return texture;
    fLog("Textue not load " + fileName);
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
    if (!into || into == defaultTexture || !textures.count(into) || loaded == defaultTexture) return loaded;
    fUnloadTexture(into);
    *into = *loaded;
    textures.erase(loaded);
    delete loaded;
    return into;
}

void KC_RENDER::fReleaseTexture(KC_TEXTURE* texture) {
    if (!texture || texture == defaultTexture || !textures.count(texture)) return;
    fDropStorage(texture);
    textures.erase(texture);
    delete texture;
}

void KC_RENDER::fUnloadTexture(KC_TEXTURE* texture) {
    if (!texture || texture == defaultTexture || !textures.count(texture)) return;
    fDropStorage(texture);
    const KC_VEC2I size = texture->size;
    *texture = KC_TEXTURE{};
    texture->size = size;
}

void KC_RENDER::fDropStorage(KC_TEXTURE* texture) {
    if (texture == currentTexture) currentTexture = nullptr;
    if (texture->page) {
        // Its pixels stay as they are until another image takes the rectangle or the whole page
        // goes, so queued quads still draw.
        fLeavePage(*texture);
    } else if (texture->handle) {
        // The queued batch may still sample it.
        if (texture->handle && texture->handle == _device.texture) {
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
    if (texture->page) return textures.count(texture) && fWriteToPage(texture, pixels);
    // A texture the queued batch samples must not change under it.
    if (texture->handle && texture->handle == _device.texture) fFlush();
    uint32_t* target = fTextureLock(texture);
    if (!target) return false;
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
    target->texture = new KC_TEXTURE(fOwnTexture(handle, {width, height}));
    fBuildCamera(static_cast<float>(width), static_cast<float>(height), false, target->view, target->projection, false);
    targets[target->id] = target;
    return target;
}

void KC_RENDER::fFreeTarget(KC_RENDER_TARGET* target) {
    if (!target) return;
    auto found = targets.find(target->id);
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

int KC_RENDER::fBeginFrame() {
    if (frameState != IDLE || !_started || !_windowShown || !deviceMissing.empty()) return -1;
    KC_DEVICE_STATUS status = _backend->fDeviceStatus();
    if (status == KC_DEVICE_STATUS::LOST) {
        // What was on screen may be gone by the time the device is back.
        fDrawWhole(1);
        return -1;
    }
    // A device that could not be made or reset last time gets another try, like one that asks for it.
    if (status == KC_DEVICE_STATUS::NOT_RESET || !_deviceReady) {
        fLog("D3DERR_DEVICENOTRESET");
        ResetDevice();
        return RESULT_DEVICE_RESET;
    }
    KC_VEC2I drawable;
    fPlatform()->fDrawableSize(drawable.x, drawable.y);
    if (drawable != _fittedDrawable) fFitDrawable(drawable);
    if (!_backend->fBeginScene()) {
        fLog("ERROR BeginScene");
        return 0;
    }
    _live = _wholeFrames > 0 || clearColor != _shown.clearColor;
    _wholeFrames = std::max(0, _wholeFrames - 1);
    _partial = _backend->fCanPresentRect();
    _toClip = world * view * projection;
    _damage.fClear();
    _startDevice = _device;
    _frame.fBegin(clearColor);
    if (_live && !_backend->fClear(clearColor, 1.0f)) {
        fDrawWhole(1);
        return -1;
    }
    frameState = IN_SCENE;
    drawRequests = batches = stateChanges = 0;
    return 1;
}

void KC_RENDER::fEndFrame() {
    if (frameState != IN_SCENE) return;
    fFlush();
    // A frame that matched the picture on screen so far but stops short of it differs where the
    // rest of that picture was.
    for (size_t i = _frame.draws.size(); !_live && i < _shown.draws.size(); ++i) fAddDamage(i);
    std::vector<KC_RECTI> rects;
    const bool damaged = !_live && !_damage.fEmpty();
    if (damaged && !fDamageRects(rects)) fGoLive();
    frameState = IDLE;
    if (!_live && !damaged) {
        _backend->fEndScene();
        // Nothing of this frame reached the device, which still holds what the last one left.
        currentState = _shownEnd.state;
        currentTexture = _shownEnd.texture;
        _device = _shownEnd.device;
        // A still picture after pictures came and went: what decoding and releasing left free on
        // the heap goes back to the system, once, while nothing is happening.
        if (_texturesChanged) fReturnFreeMemory();
        _texturesChanged = false;
        return;
    }
    ++framesShown;
    if (_live) {
        _backend->fEndScene();
        _backend->fPresent();
    } else {
        ++framesShownInPart;
        // Only the rectangles around the changes are cleared, drawn and shown: the window keeps the rest.
        for (size_t i = 0; i < rects.size(); ++i) {
            if (i > 0) fSendStartState();
            _backend->fSetClip(&rects[i]);
            if (!_backend->fClear(clearColor, 1.0f)) fDrawWhole(1);
            _frame.fReplay(*_backend);
        }
        _backend->fSetClip(nullptr);
        _backend->fEndScene();
        for (const KC_RECTI& rect : rects) _backend->fPresentRect(rect);
    }
    std::swap(_frame, _shown);
    _shownEnd = fTracked();
}

void KC_RENDER::fWindowExposed() {
    _windowShown = true;
    fDrawWhole(settleFrames);
}

void KC_RENDER::fWindowHidden() { _windowShown = false; }

void KC_RENDER::fGoLive() {
    if (_live) return;
    _live = true;
    _backend->fClear(clearColor, 1.0f);
    _frame.fReplay(*_backend);
}

void KC_RENDER::fSent() {
    if (frameState != IN_SCENE) {
        _outside.fReplay(*_backend);
        _outside.fBegin({});
    } else if (_live) {
        _frame.fReplay(*_backend, _frame.commands.size() - 1);
    } else if (fIsDraw(_frame.commands.back().kind) && !_frame.fLastDrawMatches(_shown)) {
        fAddDamage(_frame.draws.size() - 1);
    }
}

void KC_RENDER::fAddDamage(size_t index) {
    KC_FRAME_RECORD::BOX box;
    if (!_partial || !_frame.fDamage(_shown, index, _toClip, box)) return fGoLive();
    _damage.fAdd(box);
}

bool KC_RENDER::fDamageRects(std::vector<KC_RECTI>& rects) const {
    const KC_VEC2I size = _fittedDrawable;
    if (size.x <= 0 || size.y <= 0) return false;
    // Filtering, line width and pixel-centre rounding reach a pixel or so past the geometry.
    constexpr int kMargin = 2;
    const auto pixelX = [&](float x) { return (std::clamp(x, -1.0f, 1.0f) + 1.0f) * 0.5f * size.x; };
    const auto pixelY = [&](float y) { return (1.0f - std::clamp(y, -1.0f, 1.0f)) * 0.5f * size.y; };
    long area = 0;
    for (const KC_FRAME_RECORD::BOX& box : _damage.boxes) {
        const int x0 = std::max(0, static_cast<int>(std::floor(pixelX(box.x0))) - kMargin);
        const int x1 = std::min(size.x, static_cast<int>(std::ceil(pixelX(box.x1))) + kMargin);
        const int y0 = std::max(0, static_cast<int>(std::floor(pixelY(box.y1))) - kMargin);
        const int y1 = std::min(size.y, static_cast<int>(std::ceil(pixelY(box.y0))) + kMargin);
        rects.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
        area += static_cast<long>(rects.back().width) * rects.back().height;
    }
    // Past half the picture, clipping saves too little to be worth a frame of its own kind.
    return 2 * area <= static_cast<long>(size.x) * size.y;
}

void KC_RENDER::fSendStartState() {
    _backend->fSetBlending(_startDevice.blending);
    _backend->fSetAdditive(_startDevice.additive);
    _backend->fSetFilter(_startDevice.filter);
    _backend->fSetDepthTest(_startDevice.depthTest);
    _backend->fSetPointSprites(_startDevice.pointSprites);
    _backend->fBindTexture(_startDevice.texture);
}

void KC_RENDER::fSetting(KC_FRAME_RECORD::KIND kind, uint32_t value) {
    fRecord().fSetting(kind, value);
    fSent();
}

void KC_RENDER::fUnrecordedChange() {
    fDrawWhole(1);
    if (frameState == IN_SCENE) fGoLive();
}

int KC_RENDER::fBeginTarget(KC_RENDER_TARGET* target) {
    if (frameState != IDLE) return -1;
    if (!target || !target->texture->handle || !_deviceReady) return 0;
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
    fFlush();
    _backend->fSetRenderTarget(0);
    fApplyCamera();
    _backend->fEndScene();
    frameState = IDLE;
    return 0;
}

void KC_RENDER::fSetObjectMatrix(const KC_TRANSFORM& node) { objectMatrix = fObjectMatrix(node); }

void KC_RENDER::fApplyState(uint32_t state) {
    if (state == currentState) return;
    using R = KC_FRAME_RECORD;
    if (fBlends(state) != _device.blending) fSetting(R::BLENDING, _device.blending = fBlends(state));
    bool additive = state & KC_STATE::ADDITIVE;
    if (additive != _device.additive) fSetting(R::ADDITIVE, _device.additive = additive);
    int filter = static_cast<int>((state & KC_STATE::FILTER_MASK) >> KC_STATE::FILTER_SHIFT);
    if (filter <= 3 && filter != _device.filter) fSetting(R::FILTER, static_cast<uint32_t>(_device.filter = filter));
    bool depth = state & KC_STATE::DEPTH_TEST;
    if (depth != _device.depthTest) fSetting(R::DEPTH_TEST, _device.depthTest = depth);
    bool sprites = fPrimitiveCode(state) == 3;
    if (sprites != _device.pointSprites) fSetting(R::POINT_SPRITES, _device.pointSprites = sprites);
    // FIXED_SCREEN only matters under a scene camera, which this engine does not have: both camera
    // choices are the same transforms.
    currentState = state;
    ++stateChanges;
}

void KC_RENDER::fBindTexture(KC_TEXTURE* texture) {
    currentTexture = texture;
    _device.texture = texture ? texture->handle : 0;
    fSetting(KC_FRAME_RECORD::BIND, _device.texture);
}

void KC_RENDER::fDraw(const KC_VERTEX* vertices, KC_TEXTURE* texture, uint32_t state, int vertexCount,
                      const uint16_t* indices, int indexCount) {
    if (!state) return;
    ++drawRequests;
    if (!vertices || vertexCount <= 0) return;
    if (vertexCount > vertexCapacity || indexCount > indexCapacity) {
        fLogf("KC_RENDER::fDraw too much geometry: %d vertices, %d indices", vertexCount, indexCount);
        return;
    }
    if (!indices) indexCount = 0;
    // Untextured geometry ignores the texture it was given, so it must not split batches over it.
    KC_TEXTURE* used = (state & KC_STATE::TEXTURED) ? texture : nullptr;
    // A page cannot repeat one image across a quad: such an image gets a texture of its own.
    if (used && used->page && textures.count(used))
        for (int i = 0; i < vertexCount; ++i)
            if (fOutside(vertices[i].u) || fOutside(vertices[i].v)) {
                fLeaveAtlas(used);
                break;
            }
    // Images on one page are one device texture and so share a batch.
    const uint32_t usedHandle = used ? used->handle : 0;
    // A batch is drawn either indexed or not; mixing the two would lose geometry.
    bool indexKindChanges = queuedVertices > 0 && (queuedIndices > 0) != (indexCount > 0);
    if (state != currentState || usedHandle != _device.texture || indexKindChanges ||
        queuedVertices + vertexCount > vertexCapacity || queuedIndices + indexCount > indexCapacity) {
        fFlush();
        fApplyState(state);
        fBindTexture(used);
    }
    currentTexture = used;
    const bool mapped = used && used->page;
    const KC_MATRIX& m = objectMatrix;
    KC_VERTEX* out = _vertices.data() + queuedVertices;
    for (int i = 0; i < vertexCount; ++i) {
        const KC_VERTEX& v = vertices[i];
        out[i] = v;
        out[i].x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
        out[i].y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
        out[i].z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
        if (mapped) {
            out[i].u = used->u0 + v.u * used->su;
            out[i].v = used->v0 + v.v * used->sv;
        }
    }
    uint16_t* outIndices = _indices.data() + queuedIndices;
    for (int i = 0; i < indexCount; ++i) outIndices[i] = static_cast<uint16_t>(indices[i] + queuedVertices);
    queuedIndices += indexCount;
    queuedVertices += vertexCount;
}

void KC_RENDER::fFlush() {
    if (queuedVertices == 0) return;
    ++batches;
    int code = fPrimitiveCode(currentState);
    int elements = queuedIndices ? queuedIndices : queuedVertices;
    if (_deviceReady && code <= 3) {
        KC_PRIMITIVE primitive = code == 1   ? KC_PRIMITIVE::LINES
                                 : code == 2 ? KC_PRIMITIVE::TRIANGLES
                                             : KC_PRIMITIVE::POINTS;
        int count = code == 1 ? elements / 2 : code == 2 ? elements / 3 : elements;
        fRecord().fBatch(_device, primitive, count, _vertices.data(), queuedVertices,
                         queuedIndices ? _indices.data() : nullptr, queuedIndices);
        fSent();
    }
    queuedVertices = queuedIndices = 0;
}

void KC_RENDER::fDrawPoints(const KC_POINT* first, KC_TEXTURE* texture, uint32_t state) {
    fFlush();
    fApplyState(state);
    KC_TEXTURE* used = (state & KC_STATE::TEXTURED) ? texture : nullptr;
    // A point spreads its whole texture over itself, which a page rectangle cannot give.
    if (used && used->page && textures.count(used)) fLeaveAtlas(used);
    fBindTexture(used);
    if (!first || !_deviceReady) return;
    if (pointCursor >= pointCapacity) pointCursor = 0;
    KC_POINT_VERTEX block[pointBlock];
    int count = 0;
    for (const KC_POINT* p = first; p; p = p->next) {
        block[count++] = {p->x, p->y, p->z, p->size, p->color};
        if (count == pointBlock) {
            fRecord().fPoints(_device, block, count, pointCursor);
            fSent();
            pointCursor += pointBlock;
            if (pointCursor >= pointCapacity) pointCursor = 0;
            count = 0;
        }
    }
    if (count > 0) {
        fRecord().fPoints(_device, block, count, pointCursor);
        fSent();
    }
    pointCursor += pointBlock;
}

void KC_RENDER::fDrawLine(float x0, float y0, float x1, float y1, uint32_t color) {
    objectMatrix = KC_MATRIX::fIdentity();
    KC_VERTEX v[2] = {{x0, y0, 1.0f, 0, 0, 0, color, 0, 0}, {x1, y1, 1.0f, 0, 0, 0, color, 0, 0}};
    fDraw(v, nullptr, KC_STATE::BLEND_OFF | KC_STATE::LINE_LIST | KC_STATE::FIXED_SCREEN, 2, nullptr, 0);
}

void KC_RENDER::fDrawSquare(float x, float y, uint32_t color, float side) {
    objectMatrix = KC_MATRIX::fIdentity();
    static const uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    KC_VERTEX v[4] = {{x, y, 1.0f, 0, 0, 0, color, 0, 0},
                      {x + side, y, 1.0f, 0, 0, 0, color, 0, 0},
                      {x + side, y + side, 1.0f, 0, 0, 0, color, 0, 0},
                      {x, y + side, 1.0f, 0, 0, 0, color, 0, 0}};
    fDraw(v, nullptr, KC_STATE::BLEND_OFF | KC_STATE::TRIANGLE_LIST | KC_STATE::FIXED_SCREEN, 4, kIndices, 6);
}

void KC_RENDER::fDisplayModes(std::vector<KC_VEC2I>& modes) {
    modes.clear();
    std::vector<KC_DISPLAY_MODE> all = fListDisplayModes();
    for (const KC_DISPLAY_MODE& mode : all)
        if (mode.bitsPerPixel == 32 && mode.width >= mode.height && mode.refreshRate == 60)
            modes.emplace_back(mode.width, mode.height);
    fLogf("modes_count= %d", static_cast<int>(all.size()));
}

bool KC_RENDER::fReadPixels(KC_RENDER_TARGET* target, KC_VEC2I& size, std::vector<uint32_t>& pixels) {
    if (!_deviceReady) return false;
    fFlush();
    // What is read back must have been drawn.
    if (frameState == IN_SCENE) fGoLive();
    if (target && !target->texture->handle) return false;
    return _backend->fReadPixels(target ? target->texture->handle : 0, size, pixels);
}

}  // namespace KOR
