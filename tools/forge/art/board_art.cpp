// The board's extras and the shared overlays of the game manager. Sizes follow the board's use:
// the selection marker is drawn over a tile's face at (sizeX + layer_offsetX) x sizeY, the hint and
// tutorial frame around a whole tile at (sizeX + 3 layer_offsetX) x (sizeY + 4 layer_offsetY) from
// its top-left corner, the keys' tile cursor 8 pixels wider and higher round the same place; the
// focus ring's frame is cut in nine (16-pixel corners) round a control, its round ring stretched
// round a round button; the masks are stretched over the window; the cursor and the tutorial arrow
// are placed by their top-left corner, so both point there.
#include <cmath>

#include "tools/forge/art/art.h"
#include "tools/forge/art/canvas.h"
#include "tools/forge/art/menu_paint.h"
#include "tools/forge/layout.h"
#include "tools/forge/tile_paint.h"
#include "tools/forge/tiles.h"

namespace FORGE::ART {

namespace {

using namespace PALETTE;

// A band round the whole tile with a dark edge either side, and the path of four corner brackets
// left for the caller to stroke: the hint's frame and the keys' cursor.
struct BAND {
    double inset, radius;
    unsigned edge;
    double edgeAlpha, edgeWidth;
    unsigned band;
    double bracketInset, bracketLength;
};

void fBandRoundTheTile(cairo_t* cr, int w, int h, const BAND& b) {
    for (int pass = 0; pass < 2; ++pass) {
        fRoundedRect(cr, b.inset, b.inset, w - 2 * b.inset, h - 2 * b.inset, b.radius);
        if (pass == 0) fSetRgb(cr, b.edge, b.edgeAlpha);
        else fSetRgb(cr, b.band);
        cairo_set_line_width(cr, pass == 0 ? b.edgeWidth : 4);
        cairo_stroke(cr);
    }
    for (int corner = 0; corner < 4; ++corner) {
        const double x = corner % 2 ? w - b.bracketInset : b.bracketInset;
        const double y = corner / 2 ? h - b.bracketInset : b.bracketInset;
        const double sx = corner % 2 ? -1 : 1, sy = corner / 2 ? -1 : 1;
        cairo_move_to(cr, x, y + sy * b.bracketLength);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + sx * b.bracketLength, y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

int fForgeMarkers(PACK_SET& set) {
    const TILE_METRICS& g = TILE_GRID;
    {
        // Selection: a warm gold glow around the face with a bright rim, its middle left clear.
        const int w = g.sizeX + g.layerX, h = g.sizeY;
        CANVAS c(w, h);
        cairo_t* cr = c.cr;
        fRoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 6);
        fSetRgb(cr, 0xFFD45A, 0.16);
        cairo_fill_preserve(cr);
        fSetRgb(cr, 0xE59A1C, 0.85);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        fRoundedRect(cr, 3.5, 3.5, w - 7, h - 7, 4.5);
        fSetRgb(cr, 0xFFF2B0);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        if (fAddPicture(set, LAYOUT::SURFACES, "Board.png", c.fPng()) != 0) return -1;
    }
    {
        // Hint and tutorial frame: a bright jade band with gold corners around the whole tile, with
        // a dark edge on both sides so that it shows on the ivory tiles and on the table alike.
        const int w = g.sizeX + 3 * g.layerX, h = g.sizeY + 4 * g.layerY;
        CANVAS c(w, h);
        cairo_t* cr = c.cr;
        fBandRoundTheTile(cr, w, h, BAND{3.5, 8, 0x0B2A1C, 0.8, 7, 0x8CFFB8, 3, 13});
        fSetRgb(cr, GOLD);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        if (fAddPicture(set, LAYOUT::SURFACES, "board.png", c.fPng()) != 0) return -1;
    }
    {
        // The keys' tile cursor: a bright azure band round the whole tile, outside the hint's
        // frame, with a dark edge either side and ivory brackets at the corners; its middle is
        // clear, so the face always shows.
        const int w = g.sizeX + 3 * g.layerX + 8, h = g.sizeY + 4 * g.layerY + 8;
        CANVAS c(w, h);
        cairo_t* cr = c.cr;
        fBandRoundTheTile(cr, w, h, BAND{4, 9, 0x06121C, 0.85, 8, 0x6FD0FF, 3.5, 16});
        fOutlinedStroke(cr, 3.5, IVORY, 2.5);
        if (fAddPicture(set, LAYOUT::SURFACES, "Tile_cursor.png", c.fPng()) != 0) return -1;
    }
    return 0;
}

// The focus ring, in the azure of the keys' tile cursor: a bright band between a dark edge outside
// and a thin ivory line inside, so that it stands apart from the gold rims of the controls it goes
// round and shows on dark and light alike. path(inset) lays the ring's line that far inside its
// outer course; weight thickens the lines of a picture that the game draws smaller than it is.
template <typename PATH>
void fStrokeFocusRing(cairo_t* cr, double weight, PATH path) {
    path(0.0);
    fSetRgb(cr, 0x06121C, 0.85);
    cairo_set_line_width(cr, 9 * weight);
    cairo_stroke_preserve(cr);
    fSetRgb(cr, 0x6FD0FF);
    cairo_set_line_width(cr, 5 * weight);
    cairo_stroke(cr);
    path(1.2 * weight);
    fSetRgb(cr, IVORY, 0.9);
    cairo_set_line_width(cr, 1.3 * weight);
    cairo_stroke(cr);
}

int fForgeFocusRings(PACK_SET& set) {
    {
        constexpr int SIDE = 48;  // 16-pixel corners, the middle stretched
        CANVAS c(SIDE, SIDE);
        fStrokeFocusRing(c.cr, 1.0, [&](double inset) {
            fRoundedRect(c.cr, 5 + inset, 5 + inset, SIDE - 10 - 2 * inset, SIDE - 10 - 2 * inset, 10 - inset);
        });
        if (fAddPicture(set, LAYOUT::SURFACES, "Focus_ring.png", c.fPng()) != 0) return -1;
    }
    // Round buttons are mostly 60 to 90 pixels across: the ring's lines are drawn thicker to match.
    constexpr int SIDE = 128;
    constexpr double WEIGHT = 1.6;
    CANVAS c(SIDE, SIDE);
    fStrokeFocusRing(c.cr, WEIGHT, [&](double inset) {
        cairo_new_sub_path(c.cr);
        cairo_arc(c.cr, SIDE / 2.0, SIDE / 2.0, SIDE / 2.0 - 5 * WEIGHT - inset, 0, 2 * PI);
    });
    return fAddPicture(set, LAYOUT::SURFACES, "Focus_ring_round.png", c.fPng());
}

int fForgeOverlays(PACK_SET& set) {
    {
        // The fade mask: opaque black, tinted and faded by the game.
        CANVAS c(16, 16);
        cairo_set_source_rgb(c.cr, 0, 0, 0);
        cairo_paint(c.cr);
        if (fAddPicture(set, LAYOUT::SURFACES, "black_mask.png", c.fPng()) != 0) return -1;
    }
    {
        // The darkening backdrop: a translucent warm veil, darker towards the edges; small, since
        // it is stretched over the window.
        CANVAS c(256, 192);
        cairo_pattern_t* veil = cairo_pattern_create_radial(128, 96, 20, 128, 96, 170);
        cairo_pattern_add_color_stop_rgba(veil, 0.0, 0.06, 0.03, 0.02, 0.55);
        cairo_pattern_add_color_stop_rgba(veil, 1.0, 0.03, 0.01, 0.01, 0.82);
        cairo_set_source(c.cr, veil);
        cairo_paint(c.cr);
        cairo_pattern_destroy(veil);
        if (fAddPicture(set, LAYOUT::SURFACES, "Dark_back.png", c.fPng()) != 0) return -1;
    }
    {
        // A gold divider: a bright line between two fine ones, with a lozenge in the middle.
        CANVAS c(512, 16);
        cairo_t* cr = c.cr;
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 512, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0.0, 0.82, 0.66, 0.24, 0.0);
        cairo_pattern_add_color_stop_rgba(fade, 0.2, 0.95, 0.80, 0.35, 1.0);
        cairo_pattern_add_color_stop_rgba(fade, 0.8, 0.95, 0.80, 0.35, 1.0);
        cairo_pattern_add_color_stop_rgba(fade, 1.0, 0.82, 0.66, 0.24, 0.0);
        cairo_set_source(cr, fade);
        cairo_rectangle(cr, 0, 6.5, 512, 3);
        cairo_rectangle(cr, 20, 2.5, 472, 1);
        cairo_rectangle(cr, 20, 12.5, 472, 1);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
        cairo_move_to(cr, 256, 0.5);
        cairo_line_to(cr, 268, 8);
        cairo_line_to(cr, 256, 15.5);
        cairo_line_to(cr, 244, 8);
        cairo_close_path(cr);
        fGoldSource(cr, 0, 16);
        cairo_fill(cr);
        if (fAddPicture(set, LAYOUT::SURFACES, "golden_stripe.png", c.fPng()) != 0) return -1;
    }
    return 0;
}

// An arrow whose tip is the picture's top-left corner: a shaft from the lower right and a head.
void fArrowPath(cairo_t* cr, double size, double tip, double head, double shaft) {
    const double d = size - 4;
    cairo_move_to(cr, tip, tip);
    cairo_line_to(cr, tip + head, tip + head * 0.28);
    cairo_line_to(cr, tip + head * 0.62, tip + head * 0.62 - shaft * 0.4);
    cairo_line_to(cr, d, d - shaft);
    cairo_line_to(cr, d - shaft, d);
    cairo_line_to(cr, tip + head * 0.62 - shaft * 0.4, tip + head * 0.62);
    cairo_line_to(cr, tip + head * 0.28, tip + head);
    cairo_close_path(cr);
}

int fForgePointers(PACK_SET& set) {
    {
        // The point pop-up's sign: a four-pointed sparkle, white so the font colour tints it.
        CANVAS c(36, 36);
        cairo_t* cr = c.cr;
        fGlow(cr, 18, 18, 16, 0xFFF6D0, 0.8);
        for (int i = 0; i < 8; ++i) {
            const double a = i * PI / 4, r = i % 2 ? 5.5 : 16;
            const double b = a + PI / 8;
            cairo_line_to(cr, 18 + std::cos(a) * r, 18 + std::sin(a) * r);
            cairo_line_to(cr, 18 + std::cos(b) * 3, 18 + std::sin(b) * 3);
        }
        cairo_close_path(cr);
        fSetRgb(cr, 0xFFFFFF);
        cairo_fill(cr);
        if (fAddPicture(set, LAYOUT::SURFACES, "pazz.png", c.fPng()) != 0) return -1;
    }
    {
        CANVAS c(32, 32);
        cairo_t* cr = c.cr;
        // A brush-tip pointer: ivory with a lacquer edge and a gold band, tip at (1, 1).
        cairo_move_to(cr, 1, 1);
        cairo_line_to(cr, 1, 24);
        cairo_line_to(cr, 7.5, 18);
        cairo_line_to(cr, 12.5, 29);
        cairo_line_to(cr, 17, 27);
        cairo_line_to(cr, 12, 16.5);
        cairo_line_to(cr, 20.5, 16.5);
        cairo_close_path(cr);
        fSetRgb(cr, LACQUER_DARK);
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        fSetRgb(cr, IVORY);
        cairo_fill(cr);
        cairo_move_to(cr, 3, 8);
        cairo_line_to(cr, 3, 18);
        cairo_line_to(cr, 12, 15);
        cairo_close_path(cr);
        fGoldSource(cr, 4, 18);
        cairo_fill(cr);
        if (fAddPicture(set, LAYOUT::SURFACES, "Cursor.png", c.fPng()) != 0) return -1;
    }
    // The tutorial arrow, 60 x 60, points up-left at its place.
    CANVAS c(60, 60);
    cairo_t* cr = c.cr;
    fArrowPath(cr, 60, 2, 28, 11);
    fSetRgb(cr, 0x24140A, 0.7);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 60, 60);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, 1.0, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.85, 0.42, 0.08);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    fSetRgb(cr, LACQUER);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return fAddPicture(set, LAYOUT::SURFACES, "arrow_tutorial.png", c.fPng());
}

}  // namespace

int fForgeBoardArt(FONT_FILES&, PACK_SET& set) {
    if (fForgeMarkers(set) != 0 || fForgeFocusRings(set) != 0 || fForgeOverlays(set) != 0 || fForgePointers(set) != 0)
        return -1;
    return 0;
}

}  // namespace FORGE::ART
