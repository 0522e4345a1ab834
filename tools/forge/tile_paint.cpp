/*
 * Draws text and small vector motifs onto the caller's cairo context, in whatever coordinates it
 * has at the time, with y growing downwards. One helper sets colours and one builds rounded
 * outlines; the others build paths, paint them and leave the path empty for the next shape. Motifs
 * are layered back to front, so the order of fills decides what shows. Colour, line width and font
 * stay changed on the context, except after a season emblem, which restores them.
 */
#include "tools/forge/tile_paint.h"

#include <cmath>

namespace FORGE {

// Splits 0xRRGGBB into cairo's 0..1 channels: JADE, 0x2E7D5B, gives 46, 125 and 91, each over 255.
void fSetRgb(cairo_t* cr, unsigned rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// Only adds to the path, so a caller can pile up several outlines before one stroke. The radius
// must not exceed half the shorter side, or the corners overlap.
void fRoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Otherwise cairo would draw a line from an earlier current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -PI / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, PI / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, PI / 2, PI);
    cairo_arc(cr, x + radius, y + radius, radius, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

int fCentredText(cairo_t* cr, FONT_FILES& fonts, const FONT_FILE& file, const std::string& text, double size, double cx,
                 double cy, unsigned rgb, double weight) {
    cairo_font_face_t* face = fonts.fCairoFace(file);
    if (!face || !fonts.fCovers(file, text)) return -1;
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // The bearings lead from the pen origin to the ink's top left corner. With x_bearing 1 and
    // width 10 around cx 0, the pen starts at -6 and the ink spans -5 to 5.
    cairo_move_to(cr, cx - extents.x_bearing - extents.width / 2, cy - extents.y_bearing - extents.height / 2);
    fSetRgb(cr, rgb);
    cairo_text_path(cr, text.c_str());
    cairo_fill_preserve(cr);
    if (weight > 0.0) {
        cairo_set_line_width(cr, weight);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Without a stroke the glyph outlines are still in the path and would be painted again with
    // the next shape.
    cairo_new_path(cr);
    return 0;
}

// Four shrinking discs alternate rgb and ivory, so each larger one shows as a ring. Radius 8 gives
// 8, 5.76, 4 and 1.44.
void fCoin(cairo_t* cr, double cx, double cy, double radius, unsigned rgb) {
    cairo_arc(cr, cx, cy, radius, 0, 2 * PI);
    fSetRgb(cr, rgb);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius * 0.72, 0, 2 * PI);
    fSetRgb(cr, PALETTE::IVORY);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius * 0.5, 0, 2 * PI);
    fSetRgb(cr, rgb);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius * 0.18, 0, 2 * PI);
    fSetRgb(cr, PALETTE::IVORY);
    cairo_fill(cr);
}

void fStick(cairo_t* cr, double cx, double cy, double length, double width, unsigned rgb) {
    fRoundedRect(cr, cx - width / 2, cy - length / 2, width, length, width / 2);
    fSetRgb(cr, rgb);
    cairo_fill(cr);
    // Nodes: pale bands across the stick, and a lighter stripe down its middle.
    fSetRgb(cr, PALETTE::IVORY, 0.85);
    cairo_set_line_width(cr, 1.0);
    for (double t : {-0.5, 0.0, 0.5}) {
        // A 1-unit line centred on a half pixel fills exactly one pixel row if the origin is on a
        // whole pixel. For cy 17, length 17 and width 6, y is 14.5, 17.5 and 20.5.
        const double y = std::round(cy + t * (length / 2 - width / 2)) + 0.5;
        cairo_move_to(cr, cx - width / 2 + 0.5, y);
        cairo_line_to(cr, cx + width / 2 - 0.5, y);
    }
    cairo_stroke(cr);
    fSetRgb(cr, PALETTE::IVORY, 0.35);
    cairo_move_to(cr, cx, cy - length / 2 + width / 2);
    cairo_line_to(cr, cx, cy + length / 2 - width / 2);
    cairo_stroke(cr);
}

void fBlossom(cairo_t* cr, double cx, double cy, double radius, unsigned petal, unsigned heart) {
    for (int i = 0; i < 5; ++i) {
        // The first petal points up and the rest follow every 72 degrees; 0.55 plus 0.45 makes
        // them reach exactly radius.
        const double a = -PI / 2 + i * 2 * PI / 5;
        cairo_arc(cr, cx + std::cos(a) * radius * 0.55, cy + std::sin(a) * radius * 0.55, radius * 0.45, 0, 2 * PI);
        fSetRgb(cr, petal);
        cairo_fill(cr);
    }
    // The petals leave a small hole around the centre, which this disc covers.
    cairo_arc(cr, cx, cy, radius * 0.26, 0, 2 * PI);
    fSetRgb(cr, heart);
    cairo_fill(cr);
}

void fSeasonEmblem(cairo_t* cr, int season, double cx, double cy, double radius) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (season) {
    case 0: {  // spring: a sprout with two leaves
        fSetRgb(cr, PALETTE::JADE);
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, cx, cy + radius);
        cairo_curve_to(cr, cx, cy + radius * 0.3, cx + radius * 0.1, cy - radius * 0.2, cx, cy - radius * 0.5);
        cairo_stroke(cr);
        for (int side : {-1, 1}) {
            cairo_move_to(cr, cx, cy);
            cairo_curve_to(cr, cx + side * radius * 0.3, cy - radius * 0.9, cx + side * radius * 1.0, cy - radius * 0.6,
                           cx + side * radius * 0.95, cy - radius * 0.15);
            cairo_curve_to(cr, cx + side * radius * 0.6, cy + radius * 0.1, cx + side * radius * 0.2, cy + radius * 0.1,
                           cx, cy);
            cairo_fill(cr);
        }
        break;
    }
    case 1: {  // summer: a sun with rays
        fSetRgb(cr, PALETTE::AMBER);
        cairo_set_line_width(cr, 1.6);
        // With radius 14 the rays start at 8.68 and the disc ends at 6.3, so a gap stays even
        // though the round caps add 0.8.
        for (int i = 0; i < 8; ++i) {
            const double a = i * PI / 4;
            cairo_move_to(cr, cx + std::cos(a) * radius * 0.62, cy + std::sin(a) * radius * 0.62);
            cairo_line_to(cr, cx + std::cos(a) * radius, cy + std::sin(a) * radius);
        }
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, radius * 0.45, 0, 2 * PI);
        fSetRgb(cr, PALETTE::LACQUER);
        cairo_fill(cr);
        break;
    }
    case 2: {  // autumn: a falling leaf
        fSetRgb(cr, PALETTE::AMBER);
        cairo_move_to(cr, cx - radius * 0.8, cy + radius * 0.8);
        cairo_curve_to(cr, cx - radius * 0.9, cy - radius * 0.4, cx + radius * 0.2, cy - radius * 1.0,
                       cx + radius * 0.9, cy - radius * 0.9);
        cairo_curve_to(cr, cx + radius * 0.9, cy - radius * 0.1, cx + radius * 0.4, cy + radius * 0.9,
                       cx - radius * 0.8, cy + radius * 0.8);
        cairo_fill(cr);
        fSetRgb(cr, PALETTE::LACQUER_DARK);
        cairo_set_line_width(cr, 1.0);
        cairo_move_to(cr, cx - radius * 0.95, cy + radius * 0.95);
        cairo_line_to(cr, cx + radius * 0.6, cy - radius * 0.6);
        cairo_stroke(cr);
        break;
    }
    // Any season other than 0, 1 or 2 lands here, not just 3.
    default: {  // winter: a snowflake
        fSetRgb(cr, PALETTE::NAVY);
        cairo_set_line_width(cr, 1.6);
        for (int i = 0; i < 6; ++i) {
            const double a = i * PI / 3, c = std::cos(a), s = std::sin(a);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + c * radius, cy + s * radius);
            for (int side : {-1, 1}) {
                // Twigs turn 0.7 radians, about 40 degrees, off the arm and end about 0.82 of the
                // way along it, short of the tip.
                const double b = a + side * 0.7;
                cairo_move_to(cr, cx + c * radius * 0.55, cy + s * radius * 0.55);
                cairo_line_to(cr, cx + c * radius * 0.55 + std::cos(b) * radius * 0.35,
                              cy + s * radius * 0.55 + std::sin(b) * radius * 0.35);
            }
        }
        cairo_stroke(cr);
        break;
    }
    }
    cairo_restore(cr);
}

}  // namespace FORGE
