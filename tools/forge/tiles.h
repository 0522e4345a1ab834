#pragma once
// The tile sets: tiles.xml with the board grid metrics, and one 9 x 6 frame picture per set
// (frames 0..41 the faces of the 42 tile types, 42 the normal body, 43 the bonus body, 44 the
// special body, 45 the shadow, which the board also stretches into the dark overlay).
#include "tools/forge/font_files.h"
#include "tools/forge/pack_set.h"

namespace FORGE {

struct TILE_METRICS {
    int sizeX, sizeY;           // tile face in screen pixels; the board steps in halves of these
    int layerX, layerY;         // each level up is drawn this far right and up
    int shadowX, shadowY;       // shadow offset, right and up
    int rows, columns;          // board grid in whole tiles
    int cellWidth, cellHeight;  // one frame of a set picture
};

// A 144-tile, 5-level layout fits the 16 x 9 grid, which lies between the top bar and the bottom
// corner slots on the 1024 x 768 screen (board area x 126..894, y 137..677).
inline constexpr TILE_METRICS TILE_GRID{48, 60, 5, 5, -3, -4, 9, 16, 64, 76};

// Draws the face of type (0..41) centred on the origin, within the tile's top face. Returns 0, or
// -1 after printing why (a font is missing).
using FACE_PAINTER = int (*)(cairo_t* cr, FONT_FILES& fonts, int type);

int fPaintClassicFace(cairo_t* cr, FONT_FILES& fonts, int type);
int fPaintNumbersFace(cairo_t* cr, FONT_FILES& fonts, int type);
int fPaintCardsFace(cairo_t* cr, FONT_FILES& fonts, int type);
int fPaintMarkedFace(cairo_t* cr, FONT_FILES& fonts, int type);

// Makes tiles.xml and the four set pictures into the tiles pack. Returns 0, or -1 after printing why.
int fForgeTiles(FONT_FILES& fonts, PACK_SET& set);

}  // namespace FORGE
