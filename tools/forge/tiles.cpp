/*
 * Paints one sprite sheet per tile set and adds the sheets to the pack together with the XML that
 * describes them. A sheet is a grid of equal cells: a set's own painter draws the faces, while the
 * bodies and the shadow come from code shared by the sets. Faces and bodies go through cairo, each
 * clipped to its cell, and the shadow is then written straight into the finished surface's pixels.
 * Sizes and offsets come from TILE_GRID for both pictures and XML, so the two agree. The first
 * failure ends the run.
 */
#include "tools/forge/tiles.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "tools/forge/layout.h"
#include "tools/forge/png.h"
#include "tools/forge/tile_paint.h"

namespace FORGE {

namespace {

// Frame n sits in column n % 9 and row n / 9, so frame 45 is the first cell of the last row. The
// eight cells after it stay transparent.
const int COLUMNS = 9, ROWS = 6;
// Frames below NORMAL_BODY are faces, and their number is the tile type handed to the painter. The
// shadow has to stay last, as the painting loop stops just before it.
const int NORMAL_BODY = 42, BONUS_BODY = 43, SPECIAL_BODY = 44, SHADOW = 45;

// The picture name serves both as the file name in the pack and as the XML's "pic" value, so the
// two cannot drift apart.
struct TILE_SET {
    const char* name;
    const char* picture;
    FACE_PAINTER painter;
};

// Set names are what the player profile stores ("1" to "4" as the options panel's styles).
const TILE_SET SETS[] = {
    {"1", "tileset_numbers.png", fPaintNumbersFace},
    {"2", "tileset_classic.png", fPaintClassicFace},
    {"3", "tileset_cards.png", fPaintCardsFace},
    {"4", "tileset_marked.png", fPaintMarkedFace},
};

// The footprint rectangle of a tile centred on the origin, shifted by (dx, -dy).
void fTileShape(cairo_t* cr, double dx, double dy) {
    // A positive dy moves the shape up, although cairo's y axis points down.
    const TILE_METRICS& g = TILE_GRID;
    fRoundedRect(cr, -g.sizeX / 2.0 + dx, -g.sizeY / 2.0 - dy, g.sizeX, g.sizeY, 5.5);
}

// A body: the tile's thickness (a jade, gold or lacquer under-layer below the ivory) from its
// footprint up to its top face one layer offset up-right, where the face frame lands.
void fPaintBody(cairo_t* cr, int frame) {
    const TILE_METRICS& g = TILE_GRID;
    const unsigned under = frame == BONUS_BODY     ? PALETTE::GOLD
                           : frame == SPECIAL_BODY ? PALETTE::LACQUER
                                                   : PALETTE::JADE;
    const unsigned underDark = frame == BONUS_BODY     ? PALETTE::GOLD_DARK
                               : frame == SPECIAL_BODY ? PALETTE::LACQUER_DARK
                                                       : PALETTE::JADE_DARK;
    // Two steps per pixel of the larger offset keep neighbouring copies at most half a pixel apart
    // on each axis, so the block's sides look smooth.
    const int steps = std::max(g.layerX, g.layerY) * 2;
    // Outline of the whole block, so neighbouring tiles read apart.
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        fTileShape(cr, g.layerX * t, g.layerY * t);
    }
    // Stroked before the fills below, which cover the inner half of the line and leave about 0.8
    // of it showing round the block.
    fSetRgb(cr, underDark, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        fTileShape(cr, g.layerX * t, g.layerY * t);
        // Copies run from the footprint upwards, each covering most of the one before, so only a
        // sliver of each stays visible. With 12 steps, copies 0 to 5 take the under colour and 6
        // to 12 the bone.
        fSetRgb(cr, t < 0.45 ? under : PALETTE::BONE);
        cairo_fill(cr);
    }
    // The top face: warm ivory, lit from the upper left.
    fTileShape(cr, g.layerX, g.layerY);
    cairo_pattern_t* light = cairo_pattern_create_linear(-g.sizeX / 2.0, -g.sizeY / 2.0, g.sizeX / 2.0, g.sizeY / 2.0);
    cairo_pattern_add_color_stop_rgb(light, 0.0, 1.0, 0.99, 0.95);
    cairo_pattern_add_color_stop_rgb(light, 1.0, 0.92, 0.87, 0.76);
    cairo_set_source(cr, light);
    // The path is kept because the thin edge line below strokes the same shape.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(light);
    fSetRgb(cr, 0xB9A47A, 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Bonus and special tiles carry a coloured inner frame on top.
    if (frame != NORMAL_BODY) {
        const double inset = 2.5;
        fRoundedRect(cr, -g.sizeX / 2.0 + g.layerX + inset, -g.sizeY / 2.0 - g.layerY + inset, g.sizeX - 2 * inset,
                     g.sizeY - 2 * inset, 4.0);
        fSetRgb(cr, under);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

// Frame 45: a soft silhouette of the whole block. Drawn at frame size it is the shadow; the board
// also stretches it to (sizeX + layerX + 1) x (sizeY + 10) over the body as the dark overlay, so
// the silhouette is drawn pre-widened by the inverse of that stretch to cover the body then.
void fPaintShadow(unsigned char* data, int stride, int originX, int originY) {
    const TILE_METRICS& g = TILE_GRID;
    const int w = g.cellWidth, h = g.cellHeight;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(mask);
    cairo_translate(cr, w / 2.0, h / 2.0);
    // Scaling is about the cell's centre. If a cell were 60 wide and the board's target 50, the
    // shape would be drawn 1.2 times too wide, and the stretch by 50/60 would bring it back to
    // true size.
    cairo_scale(cr, double(w) / (g.sizeX + g.layerX + 1), double(h) / (g.sizeY + 10));
    const int steps = std::max(g.layerX, g.layerY) * 2;
    for (int i = 0; i <= steps; ++i) {
        fTileShape(cr, g.layerX * double(i) / steps, g.layerY * double(i) / steps);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(mask);
    // Two box-blur passes (radius 1) soften the edge a little.
    std::vector<float> alpha(static_cast<size_t>(w) * h);
    const unsigned char* m = cairo_image_surface_get_data(mask);
    // Cairo may pad its rows, so the mask is indexed by its stride, while the alpha copy is packed
    // at w per row.
    const int mStride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) alpha[y * w + x] = m[y * mStride + x] / 255.0f;
    cairo_surface_destroy(mask);
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass writes to a fresh buffer, so a pixel never averages neighbours already blurred
        // in the same pass.
        std::vector<float> out(alpha.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        // Neighbours outside the cell are left out of both sum and count, so a
                        // corner averages four values and the border does not fade.
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                        sum += alpha[sy * w + sx];
                        ++n;
                    }
                out[y * w + x] = sum / n;
            }
        }
        alpha.swap(out);
    }
    const float opacity = 0.5f;
    const unsigned r = 0x1A, gr = 0x0F, b = 0x08;
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and originX counts pixels, hence the cast between the two
        // additions.
        uint32_t* row = reinterpret_cast<uint32_t*>(data + (originY + y) * stride) + originX;
        for (int x = 0; x < w; ++x) {
            const float a = alpha[y * w + x] * opacity;
            // ARGB32 holds premultiplied colour, so each channel is scaled by the same alpha.
            // Where the silhouette is solid, a is 0.5 and the pixel becomes 0x800D0804.
            const auto q = [a](unsigned c) { return static_cast<uint32_t>(std::lround(c * a)); };
            row[x] = (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (q(r) << 16) | (q(gr) << 8) | q(b);
        }
    }
}

// Fills png and returns 0, or returns -1 when a face cannot be painted or the encoding yields
// nothing.
int fForgeSetPicture(FONT_FILES& fonts, const TILE_SET& tileSet, BYTES& png) {
    const TILE_METRICS& g = TILE_GRID;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, COLUMNS * g.cellWidth, ROWS * g.cellHeight);
    cairo_t* cr = cairo_create(surface);
    int result = 0;
    for (int frame = 0; frame < SHADOW && result == 0; ++frame) {
        cairo_save(cr);
        cairo_rectangle(cr, (frame % COLUMNS) * g.cellWidth, (frame / COLUMNS) * g.cellHeight, g.cellWidth,
                        g.cellHeight);
        // The clip keeps a face or body from spilling into neighbouring cells. The restore at the
        // loop's end undoes it along with the translation; otherwise both would pile up from frame
        // to frame.
        cairo_clip(cr);
        // Painters draw round (0, 0), so the origin moves to the cell's centre; frame 10 lands in
        // column 1, row 1.
        cairo_translate(cr, (frame % COLUMNS) * g.cellWidth + g.cellWidth / 2.0,
                        (frame / COLUMNS) * g.cellHeight + g.cellHeight / 2.0);
        if (frame < NORMAL_BODY)
            result = tileSet.painter(cr, fonts, frame);
        else
            fPaintBody(cr, frame);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    if (result == 0) {
        // Direct pixel access needs a flush before it and a dirty mark after it, so that cairo
        // neither holds back drawing nor relies on stale contents.
        cairo_surface_flush(surface);
        fPaintShadow(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                     (SHADOW % COLUMNS) * g.cellWidth, (SHADOW / COLUMNS) * g.cellHeight);
        cairo_surface_mark_dirty(surface);
        png = fEncodePng(surface);
        if (png.empty()) result = -1;
    }
    cairo_surface_destroy(surface);
    return result;
}

// Builds the description as UTF-8 text: offsets and tile size, one node per set, and the grid's
// rows and columns.
std::string fTilesXml() {
    const TILE_METRICS& g = TILE_GRID;
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node tiles = doc.append_child("tiles");
    tiles.append_attribute("layer_offsetX") = g.layerX;
    tiles.append_attribute("layer_offsetY") = g.layerY;
    tiles.append_attribute("shadow_offsetX") = g.shadowX;
    tiles.append_attribute("shadow_offsetY") = g.shadowY;
    tiles.append_attribute("sizeX") = g.sizeX;
    tiles.append_attribute("sizeY") = g.sizeY;
    for (const TILE_SET& s : SETS) {
        pugi::xml_node node = tiles.append_child("set");
        node.append_attribute("name") = s.name;
        node.append_attribute("pic") = s.picture;
    }
    pugi::xml_node layout = doc.append_child("layout");
    layout.append_attribute("rows") = g.rows;
    layout.append_attribute("columns") = g.columns;
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

}  // namespace

// Returns 0, or -1 at the first failure; entries added before it are not taken back out of the
// set.
int fForgeTiles(FONT_FILES& fonts, PACK_SET& set) {
    if (set.fAddText(LAYOUT::TILES, "tiles.xml", fTilesXml()) != 0) return -1;
    for (const TILE_SET& tileSet : SETS) {
        BYTES png;
        // The left side of the || runs first, so png is filled before it is moved into the set,
        // and a failed picture is not added.
        if (fForgeSetPicture(fonts, tileSet, png) != 0 || set.fAdd(LAYOUT::TILES, tileSet.picture, std::move(png)) != 0)
            return -1;
    }
    return 0;
}

}  // namespace FORGE
