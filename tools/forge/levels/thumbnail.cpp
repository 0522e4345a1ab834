/*
 * Draws a level's tiles as plain shaded blocks, scaled to fit a given rectangle, either alone on a
 * thumbnail or many times on one labelled sheet. Both uses go through fDrawLayoutPicture, which
 * places the tiles in board pixels, measures their bounds, sorts them back to front and paints
 * them under one transform. Later blocks cover earlier ones, so the sorting decides what is seen.
 */
#include "tools/forge/levels/thumbnail.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/forge/tiles.h"

namespace FORGE {

namespace {

struct RGB {
    double r, g, b;
};

// The packs' colours: lotus teal, shadoof amber, bamboo green, phoenix crimson, blossom pink,
// dragon blue; they tint the tiles' sides.
const RGB PACK_TINT[] = {{0.16, 0.55, 0.55}, {0.78, 0.52, 0.14}, {0.25, 0.55, 0.22},
                         {0.72, 0.16, 0.12}, {0.85, 0.45, 0.58}, {0.15, 0.32, 0.70}};

struct PLACED {
    double x, y;  // footprint centre on the board, pixels from grid point (0, 0)
    int level;
};

// A rounded rectangle path; the tile faces' own painter needs the font files, the thumbnails do not.
void fBlock(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // A fresh sub-path keeps cairo from drawing a line from an earlier point to the first arc. The
    // straight edges come from cairo joining each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

}  // namespace

void fDrawLayoutPicture(cairo_t* cr, const LEVEL_SOURCE& level, int pack, double x, double y, double width,
                        double height) {
    const TILE_METRICS& g = TILE_GRID;
    const double halfX = g.sizeX / 2, halfY = g.sizeY / 2;
    const double side = 3.0;  // the block's visible side, board pixels
    std::vector<PLACED> tiles;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const LEVEL_TILE& t : level.tiles) {
        // A grid step is half a tile, and each level moves the tile right by layerX and up by
        // layerY. A tile at posx 2, posy 0, level 1 is therefore centred at (sizeX + layerX,
        // -layerY).
        const PLACED p{t.posx * halfX + t.level * g.layerX, t.posy * halfY - t.level * g.layerY, t.level};
        tiles.push_back(p);
        // The side shows to the left and below, so only the left and bottom bounds make room for
        // it.
        left = std::min(left, p.x - halfX - side);
        right = std::max(right, p.x + halfX);
        top = std::min(top, p.y - halfY);
        bottom = std::max(bottom, p.y + halfY + side);
    }
    // Without tiles the bounds keep their starting values and there is no highest tile to look up
    // below.
    if (tiles.empty()) return;
    // The game's painter's order: lower levels first, within a level from the upper right.
    std::stable_sort(tiles.begin(), tiles.end(), [](const PLACED& a, const PLACED& b) {
        if (a.level != b.level) return a.level < b.level;
        // The reference point lies far to the lower left and the farthest tile is painted first. A
        // block's side thus reaches under its left and lower neighbours, which are painted later.
        const double far = -1.5 * 1024, low = 2.0 * 768;
        return std::hypot(a.x - far, a.y - low) > std::hypot(b.x - far, b.y - low);
    });
    // Two pixels stay free at each edge, and the cap of 0.25 keeps small layouts from being blown
    // up. A layout 1000 wide in a space of 104 gets at most (104 - 4) / 1000 = 0.1.
    const double scale = std::min({(width - 4) / (right - left), (height - 4) / (bottom - top), 0.25});
    // Pack numbers beyond the table take the nearest tint, so pack 9 is drawn like pack 6.
    const RGB tint = PACK_TINT[std::clamp(pack, 1, 6) - 1];
    cairo_save(cr);
    cairo_translate(cr, x + width / 2, y + height / 2);
    cairo_scale(cr, scale, scale);
    // Cairo applies the last transform to the points first: the layout's middle moves to the
    // origin, is scaled, then goes to the middle of the rectangle.
    cairo_translate(cr, -(left + right) / 2, -(top + bottom) / 2);
    const int highest =
        std::max_element(tiles.begin(), tiles.end(), [](auto& a, auto& b) { return a.level < b.level; })->level;
    for (const PLACED& t : tiles) {
        const double bx = t.x - halfX, by = t.y - halfY;
        // The side: the block seen below and to the left of its face.
        fBlock(cr, bx - side, by + side, g.sizeX, g.sizeY, 6);
        cairo_set_source_rgb(cr, tint.r * 0.75, tint.g * 0.75, tint.b * 0.75);
        cairo_fill(cr);
        // The face: ivory, a touch warmer on the lower levels so the height reads at a glance.
        const double lift = highest > 0 ? static_cast<double>(t.level) / highest : 1.0;
        cairo_pattern_t* face = cairo_pattern_create_linear(bx, by, bx + g.sizeX, by + g.sizeY);
        // In a layout with levels 0 to 4, a tile on level 2 has lift 0.5, so its first stop has
        // green 0.96 and blue 0.85. A flat layout has lift 1, the palest shade, which also avoids
        // dividing by zero.
        cairo_pattern_add_color_stop_rgb(face, 0, 1.0, 0.98 - 0.04 * (1 - lift), 0.90 - 0.10 * (1 - lift));
        cairo_pattern_add_color_stop_rgb(face, 1, 0.90, 0.85 - 0.05 * (1 - lift), 0.72 - 0.10 * (1 - lift));
        fBlock(cr, bx, by, g.sizeX, g.sizeY, 6);
        cairo_set_source(cr, face);
        // The path is kept so that the stroke below can outline the same block.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(face);
        cairo_set_source_rgba(cr, tint.r * 0.5, tint.g * 0.5, tint.b * 0.5, 0.9);
        // The width is in board pixels and shrinks with the scale, to 0.625 at the cap of 0.25.
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The background stays transparent where no tile is drawn. The caller owns the surface and must
// destroy it.
cairo_surface_t* fDrawThumbnail(const LEVEL_SOURCE& level, int pack) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT);
    cairo_t* cr = cairo_create(surface);
    fDrawLayoutPicture(cr, level, pack, 0, 0, THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT);
    cairo_destroy(cr);
    return surface;
}

int fWriteContactSheet(const std::vector<SHEET_ENTRY>& entries, const std::string& path) {
    const int cellW = THUMBNAIL_WIDTH + 8, cellH = THUMBNAIL_HEIGHT + 22, columns = 20;
    int rows = 0;
    // The sheet has a row for each number up to the highest pack, so a pack without entries leaves
    // an empty row.
    for (const SHEET_ENTRY& e : entries) rows = std::max(rows, e.pack);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cellW, std::max(1, rows) * cellH);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.20, 0.16, 0.13);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    for (const SHEET_ENTRY& e : entries) {
        // Numbers start at 1: level 3 of pack 2 sits in the third column of the second row, at x =
        // 2 * cellW + 4 and y = cellH + 2.
        const double x = (e.number - 1) % columns * cellW + 4, y = (e.pack - 1) * cellH + 2;
        cairo_set_source_rgb(cr, 0.30, 0.25, 0.20);
        cairo_rectangle(cr, x, y, THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT);
        cairo_fill(cr);
        fDrawLayoutPicture(cr, e.level, e.pack, x, y, THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT);
        char label[96];
        // A label that is too long is cut to fit the buffer, terminator included.
        std::snprintf(label, sizeof label, "%d-%d %s (%zu)", e.pack, e.number, e.level.name.c_str(),
                      e.level.tiles.size());
        cairo_set_source_rgb(cr, 0.95, 0.90, 0.80);
        cairo_move_to(cr, x, y + THUMBNAIL_HEIGHT + 14);
        cairo_show_text(cr, label);
    }
    cairo_destroy(cr);
    // The status is kept in a variable because the surface is released before the result is
    // tested.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return -1;
    }
    return 0;
}

}  // namespace FORGE
