#pragma once
// Where the cells of an atlas page go: stb_rect_pack's skyline (the top edge of what was placed),
// each cell at the lowest place it fits, the leftmost of equals, one cell at a time as images
// arrive. Short pictures settle beside and under tall ones, so pages come out short.
#include <memory>

#include "engine/math/vec2.h"

namespace KOR {

class KC_ATLAS_PACKER {
public:
    // A square page of side pixels, empty.
    explicit KC_ATLAS_PACKER(int side);
    ~KC_ATLAS_PACKER();
    KC_ATLAS_PACKER(KC_ATLAS_PACKER&&) noexcept;
    KC_ATLAS_PACKER& operator=(KC_ATLAS_PACKER&&) noexcept;

    // Takes the place of a cell of that size: its top-left goes to at. False when the page has no
    // room for it (the page is unchanged then).
    bool fPlace(const KC_VEC2I& cell, KC_VEC2I& at);

private:
    // stb's context points into its own nodes: it stays where it was made, whoever holds the packer.
    struct SKYLINE;
    std::unique_ptr<SKYLINE> _skyline;
};

}  // namespace KOR
