#pragma once
// A layout's thumbnail, drawn at run time from its level document: every tile as a small forged tile
// ("FreePlay_tile.png") where the board would lay it, scaled into a box, the lower layers darker and
// the special-tile candidates tinted. Drawn, not forged, because free play shows layouts that exist
// only on the player's disk (the designer's levels, layout files of other games), and so the career's
// layouts look the same beside them. The quads are worked out once; the picture is the caller's.
#include <cstdint>
#include <vector>

namespace pugi {
class xml_document;
}
namespace KOR {
class KC_SPRITE;
}

class MAHJONG_LAYOUT_THUMBNAIL {
public:
    struct QUAD {
        float x, y, width, height;  // from the box's top left
        uint32_t color;
    };

    // Lays the document's tiles out in a box of width x height (nothing for a null document).
    void fBuild(const pugi::xml_document* document, float width, float height);
    // Draws the tiles with the box's top left at (x, y), through tile (its size and colour change).
    void fDraw(KOR::KC_SPRITE& tile, float x, float y) const;

    std::vector<QUAD> quads;  // in painter's order
};
