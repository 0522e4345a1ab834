/*
 * Feeds cells one by one to a stb_rect_pack context that lives as long as the packer, so each cell
 * is fitted around the earlier ones.
 */
#include "engine/render/atlas_packer.h"

#include <vector>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace KOR {

struct KC_ATLAS_PACKER::SKYLINE {
    stbrp_context context;
    // One node per column, so that no place is lost to stb's alignment of cells.
    std::vector<stbrp_node> nodes;
};

KC_ATLAS_PACKER::KC_ATLAS_PACKER(int side) : _skyline(std::make_unique<SKYLINE>()) {
    _skyline->nodes.resize(static_cast<size_t>(side));
    // The context keeps the node pointer, so nodes must not be resized after this.
    stbrp_init_target(&_skyline->context, side, side, _skyline->nodes.data(), side);
    stbrp_setup_heuristic(&_skyline->context, STBRP_HEURISTIC_Skyline_BL_sortHeight);
}

// Defined here, where SKYLINE is complete, as unique_ptr needs the whole type to delete it.
KC_ATLAS_PACKER::~KC_ATLAS_PACKER() = default;
KC_ATLAS_PACKER::KC_ATLAS_PACKER(KC_ATLAS_PACKER&&) noexcept = default;
KC_ATLAS_PACKER& KC_ATLAS_PACKER::operator=(KC_ATLAS_PACKER&&) noexcept = default;

bool KC_ATLAS_PACKER::fPlace(const KC_VEC2I& cell, KC_VEC2I& at) {
    if (cell.x <= 0 || cell.y <= 0) return false;
    stbrp_rect rect{};
    rect.w = cell.x;
    rect.h = cell.y;
    if (!stbrp_pack_rects(&_skyline->context, &rect, 1) || !rect.was_packed) return false;
    at = {rect.x, rect.y};
    return true;
}

}  // namespace KOR
