#pragma once
// Level thumbnails for the level buttons, drawn from a layout's source: the tiles as little ivory
// blocks in the game's painter's order, each level up drawn up and to the right as on the board,
// tinted with the pack's colour, on a transparent ground.
#include <cairo.h>

#include <string>
#include <vector>

#include "tools/forge/levels/level_source.h"

namespace FORGE {

// Thumbnail size in pixels: it sits inside a level button, under its stars' column.
inline constexpr int THUMBNAIL_WIDTH = 128;
inline constexpr int THUMBNAIL_HEIGHT = 96;

// Draws level (of pack 1..6, which picks the tint) fitted into the rectangle (x, y, width, height)
// of cr. Tiles never grow beyond a quarter of their board size, so small early layouts stay small.
void fDrawLayoutPicture(cairo_t* cr, const LEVEL_SOURCE& level, int pack, double x, double y, double width,
                        double height);

// A new THUMBNAIL_WIDTH x THUMBNAIL_HEIGHT ARGB surface with the thumbnail (the caller destroys it).
cairo_surface_t* fDrawThumbnail(const LEVEL_SOURCE& level, int pack);

// One picture of many levels, a row per pack, each thumbnail over its pack/level label, written as a
// PNG to path. Returns 0, or -1 after printing why.
struct SHEET_ENTRY {
    LEVEL_SOURCE level;
    int pack = 0, number = 0;
};
int fWriteContactSheet(const std::vector<SHEET_ENTRY>& entries, const std::string& path);

}  // namespace FORGE
