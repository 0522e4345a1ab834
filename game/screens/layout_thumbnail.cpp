/*
 * Turns a level document into scaled, tinted rectangles and draws them through a single sprite.
 * fBuild gathers the tiles in board pixels with their common bounds, sorts them back to front and
 * fits them to the box. fDraw only replays the stored quads, so another document or box size needs
 * a new fBuild.
 */
#include "game/screens/layout_thumbnail.h"

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>

#include "engine/scene/sprite.h"
#include "game/board/tuning.h"

namespace {

// The board's own proportions: a half-tile step of the forged tile set, and a layer's lift.
constexpr float STEP_X = 24.0f, STEP_Y = 30.0f, TILE_WIDTH = 48.0f, TILE_HEIGHT = 60.0f, LIFT = 5.0f;
constexpr uint32_t SPECIAL_TINT = 0xFFF0A890;

struct TILE {
    float x, y;  // top left, in board pixels
    int level;
    bool special;
    float distance;  // from the board's far lower-left corner: the painter's order within a level
};

// With levels 0 to 2 the greys are 150, 202 and 255. A single layer has top 0 and takes full
// ivory, which also avoids dividing by 0.
uint32_t fShade(int level, int top) {
    // From a dim bone on the lowest layer to full ivory on the top one.
    const float k = top > 0 ? static_cast<float>(level) / static_cast<float>(top) : 1.0f;
    const int grey = static_cast<int>(150.0f + 105.0f * k);
    return 0xFF000000u | static_cast<uint32_t>(grey) << 16 | static_cast<uint32_t>(grey) << 8 |
           static_cast<uint32_t>(grey * 0.92f);
}

}  // namespace

void MAHJONG_LAYOUT_THUMBNAIL::fBuild(const pugi::xml_document* document, float width, float height) {
    quads.clear();
    if (!document) return;
    std::vector<TILE> tiles;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    int top = 0;
    for (pugi::xml_node node : document->child("tiles").children()) {
        const int level = std::max(0, fTuningInt(node.attribute("level")));
        // Positions count half tiles to the centre: posx 2 gives 48 - 24 = 24 on level 0, and 29
        // on level 1.
        const float x = node.attribute("posx").as_float() * STEP_X - TILE_WIDTH / 2.0f + LIFT * level;
        const float y = node.attribute("posy").as_float() * STEP_Y - TILE_HEIGHT / 2.0f - LIFT * level;
        // One infinite or NaN position would spoil the bounds and with them the scale of the whole
        // picture.
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        tiles.push_back({x, y, level, !node.attribute("isspecial").empty(),
                         std::hypot(x + 1536.0f, y - 1536.0f)});
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + TILE_WIDTH);
        y1 = std::max(y1, y + TILE_HEIGHT);
        top = std::max(top, level);
    }
    if (tiles.empty()) return;
    // Within a level the farther tiles come first, so the nearer ones cover them; equal distances
    // keep the document's order.
    std::stable_sort(tiles.begin(), tiles.end(), [](const TILE& a, const TILE& b) {
        return a.level != b.level ? a.level < b.level : a.distance > b.distance;
    });
    // The tighter side decides: a board of 96 x 60 in a box of 100 x 100 is scaled by 1.04 and
    // moved down 18.75 to stand centred.
    const float scale = std::min(width / (x1 - x0), height / (y1 - y0));
    const float dx = (width - (x1 - x0) * scale) / 2.0f, dy = (height - (y1 - y0) * scale) / 2.0f;
    for (const TILE& t : tiles)
        quads.push_back({dx + (t.x - x0) * scale, dy + (t.y - y0) * scale, TILE_WIDTH * scale, TILE_HEIGHT * scale,
                         t.special ? SPECIAL_TINT : fShade(t.level, top)});
}

void MAHJONG_LAYOUT_THUMBNAIL::fDraw(KOR::KC_SPRITE& tile, float x, float y) const {
    tile.fSetPivot(1);
    for (const QUAD& q : quads) {
        tile.fSetSize(q.width, q.height);
        tile.fSetColor(q.color);
        tile.fDrawAt(x + q.x, y + q.y);
    }
}
