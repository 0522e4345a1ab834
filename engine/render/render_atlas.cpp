// KC_RENDER's atlas: small loaded images share page textures (so that pictures drawn one after
// another merge into one batch), each ringed by a border that repeats its edge; pages are only as
// tall as their pictures need, rectangles that images left are given to the next ones that fit,
// and pages are packed anew when that makes them much shorter.
#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/render.h"

namespace KOR {

namespace {

// Rows of a page that holds pictures down to row rows.
int fPageRows(int rows) {
    const int step = KC_RENDER::ATLAS_PAGE_STEP;
    return std::min((rows + step - 1) / step * step, KC_RENDER::ATLAS_PAGE_SIDE);
}

// Texture coordinates of an image on a page that is height rows tall.
void fMapOnPage(KC_TEXTURE& texture, int height) {
    const float width = static_cast<float>(KC_RENDER::ATLAS_PAGE_SIDE), rows = static_cast<float>(height);
    texture.u0 = static_cast<float>(texture.origin.x) / width;
    texture.v0 = static_cast<float>(texture.origin.y) / rows;
    texture.su = static_cast<float>(texture.size.x) / width;
    texture.sv = static_cast<float>(texture.size.y) / rows;
}

// The image inside a frame of ATLAS_BORDER pixels that repeat its nearest edge pixel.
std::vector<uint32_t> fBordered(const KC_VEC2I& size, const uint32_t* pixels) {
    const int b = KC_RENDER::ATLAS_BORDER, width = size.x + 2 * b, height = size.y + 2 * b;
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(std::clamp(y - b, 0, size.y - 1)) * size.x;
        for (int x = 0; x < width; ++x) out[static_cast<size_t>(y) * width + x] = row[std::clamp(x - b, 0, size.x - 1)];
    }
    return out;
}

// How far past 0..1 a coordinate may stray and still be served by a page: rounding noise only
// reaches into the border, which repeats the edge.
constexpr float UV_SLACK = 1.0f / 1024.0f;

bool fOutside(float c) { return c < -UV_SLACK || c > 1.0f + UV_SLACK; }

}  // namespace

KC_TEXTURE* KC_RENDER::fAtlasTexture(const KC_VEC2I& size, const std::vector<uint32_t>& pixels) {
    if (size.x <= 0 || size.y <= 0) return nullptr;
    const KC_VEC2I cell(size.x + 2 * ATLAS_BORDER, size.y + 2 * ATLAS_BORDER);
    KC_VEC2I at;
    uint32_t page = 0;
    if (!fReuseCell(cell, page, at))
        for (auto& [handle, contents] : atlasPages) {
            if (!contents.packer.fPlace(cell, at)) continue;
            // A page the device cannot make taller loses the place taken: the image goes on.
            if (fGrowPage(handle, at.y + cell.y)) {
                page = handle;
                break;
            }
        }
    if (!page) {
        ATLAS_PAGE contents;
        contents.packer.fPlace(cell, at);
        contents.height = fPageRows(at.y + cell.y);
        fUnrecordedChange();
        page = _backend->fCreateTexture(ATLAS_PAGE_SIDE, contents.height);
        if (!page) return nullptr;
        atlasPages[page] = std::move(contents);
    }
    ++atlasPages[page].live;
    KC_TEXTURE* texture = new KC_TEXTURE{page, size, page, {at.x + ATLAS_BORDER, at.y + ATLAS_BORDER}};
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
    return _backend->fUploadRect(texture->page, texture->origin.x - ATLAS_BORDER, texture->origin.y - ATLAS_BORDER,
                                 texture->size.x + 2 * ATLAS_BORDER, texture->size.y + 2 * ATLAS_BORDER,
                                 bordered.data());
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
        found->second.freeCells.push_back({{texture.origin.x - ATLAS_BORDER, texture.origin.y - ATLAS_BORDER},
                                           {texture.size.x + 2 * ATLAS_BORDER, texture.size.y + 2 * ATLAS_BORDER}});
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
            pagePixels + static_cast<size_t>(texture->origin.y + y) * ATLAS_PAGE_SIDE + texture->origin.x;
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
            used += static_cast<long>(texture->size.x + 2 * ATLAS_BORDER) * (texture->size.y + 2 * ATLAS_BORDER);
        }
    for (const auto& [handle, contents] : atlasPages) held += contents.height;
    // Rows the images would fill if nothing were lost between them: no packing can gain more.
    const long gainRows = static_cast<long>(ATLAS_COMPACT_GAIN);
    if (held - used / ATLAS_PAGE_SIDE < gainRows) return false;

    // Tallest first, each page filled before the next page opens.
    std::stable_sort(images.begin(), images.end(),
                     [](const KC_TEXTURE* a, const KC_TEXTURE* b) { return a->size.y > b->size.y; });
    std::vector<ATLAS_PAGE> packed(1);
    std::vector<std::pair<size_t, KC_VEC2I>> places;  // new page index, cell's top-left
    for (const KC_TEXTURE* texture : images) {
        const KC_VEC2I cell(texture->size.x + 2 * ATLAS_BORDER, texture->size.y + 2 * ATLAS_BORDER);
        KC_VEC2I at;
        if (!packed.back().packer.fPlace(cell, at)) {
            packed.emplace_back();
            packed.back().packer.fPlace(cell, at);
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
        const uint32_t handle = _backend->fCreateTexture(ATLAS_PAGE_SIDE, contents.height);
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
            const KC_VEC2I cell(texture.size.x + 2 * ATLAS_BORDER, texture.size.y + 2 * ATLAS_BORDER);
            const KC_VEC2I from(texture.origin.x - ATLAS_BORDER, texture.origin.y - ATLAS_BORDER);
            cellPixels.assign(static_cast<size_t>(cell.x) * cell.y, 0);
            for (int y = 0; pagePixels && y < cell.y; ++y) {
                const uint32_t* row = pagePixels + static_cast<size_t>(from.y + y) * ATLAS_PAGE_SIDE + from.x;
                std::copy(row, row + cell.x, cellPixels.begin() + static_cast<ptrdiff_t>(y) * cell.x);
            }
            const auto& [index, at] = places[i];
            _backend->fUploadRect(handles[index], at.x, at.y, cell.x, cell.y, cellPixels.data());
            texture.handle = texture.page = handles[index];
            texture.origin = {at.x + ATLAS_BORDER, at.y + ATLAS_BORDER};
            fMapOnPage(texture, packed[index].height);
        }
        if (pagePixels) _backend->fUnlockTexture(old);
    }
    for (const auto& [handle, contents] : atlasPages) _backend->fReleaseTexture(handle);
    atlasPages.clear();
    for (size_t i = 0; i < packed.size(); ++i) atlasPages[handles[i]] = std::move(packed[i]);
    _texturesChanged = true;
    return true;
}

bool KC_RENDER::fPageServes(const KC_VERTEX* vertices, int count) const {
    for (int i = 0; i < count; ++i)
        if (fOutside(vertices[i].u) || fOutside(vertices[i].v)) return false;
    return true;
}

}  // namespace KOR
