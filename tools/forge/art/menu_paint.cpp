/*
 * Paints the shared menu pieces with cairo: boards, wells, title bands, round faces, emblems,
 * stars and padlocks, plus two button strips built from them. Each painter lays down a path, then
 * fills or strokes it; the last such call consumes the path, so the next piece starts clean.
 * fStarPath is the exception: it leaves its path for the caller to paint. The strip functions hand
 * a per-frame callback to fPaintButtonStrip and return its result, 0 from the callback meaning
 * success. Colour, line width and source set here stay on the context unless a save and restore
 * encloses them.
 */
#include "tools/forge/art/menu_paint.h"

#include <algorithm>
#include <cmath>

#include "tools/forge/tile_paint.h"

namespace FORGE::ART {

using namespace PALETTE;

namespace {

// Shared by the emblems, fOutlinedStroke and the padlock's shackle, so a change here recolours the
// edges of all three.
constexpr unsigned OUTLINE = 0x24140A;

void fKnot(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, PI / 4);
    cairo_rectangle(cr, -size / 2, -size / 2, size, size);
    // The path keeps its rotated shape after the restore, because cairo stores points already
    // transformed. Restoring before the gold source is set keeps the gradient vertical on the page
    // instead of turned by 45 degrees with the square.
    cairo_restore(cr);
    fGoldSource(cr, cy - size, cy + size);
    cairo_fill(cr);
}

}  // namespace

void fDarkBoard(cairo_t* cr, double x, double y, double w, double h, double radius) {
    fRoundedRect(cr, x, y, w, h, radius);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.27, 0.09, 0.07);
    cairo_pattern_add_color_stop_rgb(fill, 0.5, 0.17, 0.06, 0.05);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.11, 0.04, 0.03);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so dropping ours here is right even
    // while it is still the source.
    cairo_pattern_destroy(fill);
    fGoldSource(cr, y, y + h);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    // The inner rim runs 7.5 px inside the outer one with a tighter corner: radius 24 gives 18,
    // and anything below 8 is held at 2. The width and height must exceed 15, or the inner
    // rectangle turns empty or negative.
    fRoundedRect(cr, x + 7.5, y + 7.5, w - 15, h - 15, std::max(2.0, radius - 6));
    fSetRgb(cr, GOLD, 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The low bit of corner picks right over left and the high bit bottom over top, so 0 to 3 run
    // top left, top right, bottom left, bottom right. The 7.5 has to match the inner rim's inset
    // for the knots to sit on its corners.
    for (int corner = 0; corner < 4; ++corner)
        fKnot(cr, corner % 2 ? x + w - 7.5 : x + 7.5, corner / 2 ? y + h - 7.5 : y + 7.5, 9);
}

void fWell(cairo_t* cr, double x, double y, double w, double h, double radius) {
    fRoundedRect(cr, x, y, w, h, radius);
    // Both stops are partly transparent, so whatever was painted beneath shows through; paint the
    // board before its wells.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(fill, 0.0, 0.03, 0.01, 0.01, 0.85);
    cairo_pattern_add_color_stop_rgba(fill, 1.0, 0.09, 0.04, 0.03, 0.75);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    fSetRgb(cr, GOLD_DARK, 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void fTitleBand(cairo_t* cr, double cx, double cy, double w, double h) {
    // Swallow-tailed ends, like a hanging banner.
    const double x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2, notch = h * 0.35;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y0);
    // Each end is cut inwards by notch at mid height, so the visible middle is w - 2 * notch wide.
    // A 360 by 54 band has notches of 18.9 px, leaving 322.2 px at its centre line.
    cairo_line_to(cr, x1 - notch, cy);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x0, y1);
    cairo_line_to(cr, x0 + notch, cy);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.62, 0.14, 0.10);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.36, 0.06, 0.05);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    fGoldSource(cr, y0, y1);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

void fRoundFace(cairo_t* cr, double cx, double cy, double r, unsigned rgb) {
    const double red = ((rgb >> 16) & 0xFF) / 255.0, green = ((rgb >> 8) & 0xFF) / 255.0, blue = (rgb & 0xFF) / 255.0;
    cairo_arc(cr, cx + 1, cy + 2, r, 0, 2 * PI);  // a soft drop shadow
    fSetRgb(cr, 0x000000, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    // The small inner circle sits up and to the left, which places the highlight there. Its centre
    // is 0.5 r from the middle and its radius is 0.1 r, so it stays inside the disk.
    cairo_pattern_t* disk = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
    // The brightened channels are capped at 1. For 0x8A1C15 red is 138 / 255 = 0.54, giving about
    // 0.92 at the highlight and 0.30 at the rim.
    cairo_pattern_add_color_stop_rgb(disk, 0.0, std::min(1.0, red * 1.7), std::min(1.0, green * 1.6),
                                     std::min(1.0, blue * 1.6));
    cairo_pattern_add_color_stop_rgb(disk, 1.0, red * 0.55, green * 0.55, blue * 0.55);
    cairo_set_source(cr, disk);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(disk);
    fGoldSource(cr, cy - r, cy + r);
    // The rim grows with the face only above r = 20; smaller faces keep 1.8 px so that the gold
    // stays visible.
    cairo_set_line_width(cr, std::max(1.8, r * 0.09));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.84, 0, 2 * PI);
    fSetRgb(cr, GOLD, 0.45);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// The switch only builds a path around the origin, with y pointing down, and the code after it
// paints that path. A new emblem needs its own case, and must clear stroked if it is a solid shape
// rather than a line drawing.
void fEmblem(cairo_t* cr, EMBLEM emblem, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    bool stroked = true;
    switch (emblem) {
    case EMBLEM::CHECK:
        cairo_move_to(cr, -s * 0.75, 0);
        cairo_line_to(cr, -s * 0.2, s * 0.55);
        cairo_line_to(cr, s * 0.8, -s * 0.6);
        break;
    case EMBLEM::CROSS:
        cairo_move_to(cr, -s * 0.6, -s * 0.6);
        cairo_line_to(cr, s * 0.6, s * 0.6);
        cairo_move_to(cr, s * 0.6, -s * 0.6);
        cairo_line_to(cr, -s * 0.6, s * 0.6);
        break;
    case EMBLEM::PLUS:
        cairo_move_to(cr, -s * 0.7, 0);
        cairo_line_to(cr, s * 0.7, 0);
        cairo_move_to(cr, 0, -s * 0.7);
        cairo_line_to(cr, 0, s * 0.7);
        break;
    case EMBLEM::LEFT:
    case EMBLEM::RIGHT: {
        // k mirrors one chevron: its tip lies at x = 0.45 s for RIGHT and at -0.45 s for LEFT.
        const double k = emblem == EMBLEM::LEFT ? -1 : 1;
        cairo_move_to(cr, -k * s * 0.35, -s * 0.75);
        cairo_line_to(cr, k * s * 0.45, 0);
        cairo_line_to(cr, -k * s * 0.35, s * 0.75);
        break;
    }
    case EMBLEM::RETURN:
        cairo_move_to(cr, s * 0.75, -s * 0.55);
        cairo_line_to(cr, s * 0.75, s * 0.15);
        cairo_line_to(cr, -s * 0.55, s * 0.15);
        cairo_move_to(cr, -s * 0.2, -s * 0.25);
        cairo_line_to(cr, -s * 0.65, s * 0.15);
        cairo_line_to(cr, -s * 0.2, s * 0.55);
        break;
    case EMBLEM::UNDO:
    case EMBLEM::REDO: {
        // A bow over the top with its head turned down at the start: the way back (or on).
        const double k = emblem == EMBLEM::UNDO ? 1 : -1, r = s * 0.6, y = s * 0.25;
        cairo_move_to(cr, k * r, y + s * 0.35);
        cairo_line_to(cr, k * r, y);
        // Both arcs pass over the top, since negative sines point up here. UNDO starts at the
        // right (angle 0) and ends at the left; REDO starts at the left (angle PI) and ends at the
        // right. The start angle must match the point just reached, or cairo adds a straight line
        // to the arc's start.
        if (k > 0)
            cairo_arc_negative(cr, 0, y, r, 0, -PI);
        else
            cairo_arc(cr, 0, y, r, PI, 2 * PI);
        cairo_move_to(cr, -k * (r + s * 0.35), y - s * 0.3);
        cairo_line_to(cr, -k * r, y + s * 0.05);
        cairo_line_to(cr, -k * (r - s * 0.35), y - s * 0.3);
        break;
    }
    case EMBLEM::HINT:
        // A lamp: a round glass on a short base.
        stroked = false;
        // The arc runs from 135 to 405 degrees, from lower left over the top to lower right,
        // leaving a gap at the bottom where the lines form the neck.
        cairo_arc(cr, 0, -s * 0.2, s * 0.55, PI * 0.75, PI * 2.25);
        cairo_line_to(cr, s * 0.25, s * 0.45);
        cairo_line_to(cr, -s * 0.25, s * 0.45);
        cairo_close_path(cr);
        cairo_rectangle(cr, -s * 0.25, s * 0.58, s * 0.5, s * 0.22);
        break;
    case EMBLEM::PLAY:
        stroked = false;
        cairo_move_to(cr, -s * 0.45, -s * 0.8);
        cairo_line_to(cr, s * 0.85, 0);
        cairo_line_to(cr, -s * 0.45, s * 0.8);
        cairo_close_path(cr);
        break;
    }
    cairo_restore(cr);
    if (stroked) {
        fSetRgb(cr, OUTLINE, 0.75);
        cairo_set_line_width(cr, s * 0.42);
        // The path is kept for the ivory pass, which must come second: 0.24 s over 0.42 s leaves a
        // dark edge of 0.09 s on either side.
        cairo_stroke_preserve(cr);
        fSetRgb(cr, IVORY);
        cairo_set_line_width(cr, s * 0.24);
        cairo_stroke(cr);
    } else {
        fSetRgb(cr, OUTLINE, 0.75);
        cairo_set_line_width(cr, s * 0.2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Half of this stroke falls inside the shape and is covered by the fill that follows, so
        // 0.1 s of dark edge remains outside.
        cairo_stroke_preserve(cr);
        fSetRgb(cr, IVORY);
        cairo_fill(cr);
    }
}

void fOutlinedStroke(cairo_t* cr, double width, unsigned light, double edge) {
    fSetRgb(cr, OUTLINE);
    // edge is the total extra width, split between both sides: width 4 with edge 3 strokes 7 px
    // dark and leaves 1.5 px showing on each side.
    cairo_set_line_width(cr, width + edge);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    fSetRgb(cr, light);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fStarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up at -90; even steps use outer and odd
        // ones inner, so the second point lies at -54 degrees on the inner radius.
        const double a = -PI / 2 + i * PI / 5, r = i % 2 ? inner : outer;
        // With no current point the first cairo_line_to acts as a move. If a path is already open,
        // call cairo_new_sub_path first, or a line will join it to the star.
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

void fPadlock(cairo_t* cr, double cx, double cy, double size) {
    // For size 100 the body starts 42 below the top and is 56 high, so the whole lock spans 98 of
    // the 100.
    const double bodyW = size * 0.78, bodyH = size * 0.56, top = cy - size / 2, bodyTop = top + size * 0.42;
    // The shackle.
    cairo_arc(cr, cx, top + size * 0.3, size * 0.24, PI, 2 * PI);
    // The legs run 2 px past the body's top edge, and the plate is painted after them to hide
    // their ends; keep that order.
    cairo_line_to(cr, cx + size * 0.24, bodyTop + 2);
    cairo_move_to(cr, cx - size * 0.24, bodyTop + 2);
    cairo_line_to(cr, cx - size * 0.24, top + size * 0.3);
    fSetRgb(cr, OUTLINE, 0.8);
    cairo_set_line_width(cr, size * 0.13);
    cairo_stroke_preserve(cr);
    fGoldSource(cr, top, bodyTop);
    cairo_set_line_width(cr, size * 0.08);
    cairo_stroke(cr);
    // The body and its keyhole.
    fLacquerPlate(cr, cx - bodyW / 2, bodyTop, bodyW, bodyH, size * 0.08, LACQUER);
    cairo_arc(cr, cx, bodyTop + bodyH * 0.4, size * 0.07, 0, 2 * PI);
    cairo_move_to(cr, cx - size * 0.035, bodyTop + bodyH * 0.4);
    cairo_line_to(cr, cx - size * 0.05, bodyTop + bodyH * 0.78);
    cairo_line_to(cr, cx + size * 0.05, bodyTop + bodyH * 0.78);
    cairo_line_to(cr, cx + size * 0.035, bodyTop + bodyH * 0.4);
    fSetRgb(cr, 0x1A0806);
    cairo_fill(cr);
}

int fRoundButtonStrip(CANVAS& canvas, int size, unsigned rgb, EMBLEM emblem) {
    return fPaintButtonStrip(canvas, size, false, [&](cairo_t* cr, double w, double h, double shift, int) {
        // The 3 px margin leaves room for the rim and the offset shadow: a 44 px frame gives r =
        // 19 and an emblem half extent of 10.45. Face and emblem share one centre, so shift moves
        // them together.
        const double r = w / 2 - 3;
        fRoundFace(cr, w / 2, h / 2 + shift * 0.5 - 1, r, rgb);
        fEmblem(cr, emblem, w / 2, h / 2 + shift * 0.5 - 1, r * 0.55);
        return 0;
    });
}

int fPlateButtonStrip(CANVAS& canvas, int frameWidth, unsigned rgb) {
    return fPaintButtonStrip(canvas, frameWidth, false, [&](cairo_t* cr, double w, double h, double shift, int) {
        // The plate moves by the full shift, where the round face takes half. At shift 0 it leaves
        // 2 px above and 4 px below. The corner radius is 12 from a height of 36 up, and a third
        // of the height below that.
        fLacquerPlate(cr, 2, 2 + shift, w - 4, h - 6, std::min(12.0, h / 3), rgb);
        return 0;
    });
}

}  // namespace FORGE::ART
