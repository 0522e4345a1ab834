// The full-window pictures (1024 x 768, JPEG): the six rooms behind the board, one per career pack,
// the menu background, the title picture and the two splashes. A room keeps its scenery at the
// edges and lays a calm, darkened mat with a gold border under the board area (x 126..894,
// y 137..677), so the tiles read clearly over it.
#include <cmath>
#include <functional>

#include "tools/forge/art/art.h"
#include "tools/forge/art/canvas.h"
#include "tools/forge/layout.h"
#include "tools/forge/tile_paint.h"

namespace FORGE::ART {

namespace {

using namespace PALETTE;

// All pictures here share this size, but most scenery coordinates are plain pixel numbers such as
// 512 or 960. Changing W or H alone would resize the canvas and the washes and leave the motifs
// where they are.
constexpr int W = 1024, H = 768;
constexpr int JPEG_QUALITY = 88;

// Fills the whole canvas with a top-to-bottom gradient, so it has to come first in a scene or it
// wipes out what is already painted. A stop is a position from 0 (top) to 1 (bottom) and a
// 0xRRGGBB colour, split into channels from 0 to 1: 0x4F9C95 gives 79, 156 and 149 out of 255,
// about 0.31, 0.61 and 0.58.
void fVertical(cairo_t* cr, std::initializer_list<std::pair<double, unsigned>> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, H);
    for (const auto& [at, rgb] : stops)
        cairo_pattern_add_color_stop_rgb(p, at, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                         (rgb & 0xFF) / 255.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context took its own reference in cairo_set_source, so this drops only the local one.
    // Without it a pattern would leak on each call.
    cairo_pattern_destroy(p);
}

// Darkens the corners.
void fVignette(cairo_t* cr, double strength) {
    // The shade is clear within 260 px of the centre and would reach full strength at 700 px. A
    // corner lies 640 px out, so it gets (640 - 260) / 440, about 0.86 of the strength: with 0.45
    // that is an opacity of about 0.39.
    cairo_pattern_t* p = cairo_pattern_create_radial(W / 2.0, H / 2.0, 260, W / 2.0, H / 2.0, 700);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, strength);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// The calm middle: a translucent dark mat of the room's colour with a faint lattice and a gold border.
void fMat(cairo_t* cr, unsigned rgb, double alpha) {
    // The mat spans x 100..924 and y 104..714, which leaves a margin of 26 to 37 px around the
    // board area. If the board moves or grows, these numbers have to follow.
    const double x = 100, y = 104, w = W - 200, h = 610;
    fRoundedRect(cr, x, y, w, h, 20);
    fSetRgb(cr, rgb, alpha);
    cairo_fill(cr);
    cairo_save(cr);
    // Filling used up the first outline, so it is built again here as the clip. The clip keeps the
    // lattice inside the rounded corners, and the restore below lifts it so that the border is
    // stroked at its full width.
    fRoundedRect(cr, x, y, w, h, 20);
    cairo_clip(cr);
    fSetRgb(cr, 0xFFFFFF, 0.035);
    cairo_set_line_width(cr, 1);
    // Starting at -h lets the lines that slant right also reach the lower left corner: the first
    // one ends exactly at (100, 714). The lines gather in one path and are stroked once, so the
    // faint white does not double where they cross.
    for (double d = -h; d < w; d += 36) {  // a faint diagonal lattice
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d + h, y + h);
        cairo_move_to(cr, x + d + h, y);
        cairo_line_to(cr, x + d, y + h);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    fRoundedRect(cr, x, y, w, h, 20);
    fSetRgb(cr, GOLD, 0.85);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    fRoundedRect(cr, x + 7, y + 7, w - 14, h - 14, 15);
    fSetRgb(cr, GOLD, 0.4);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int corner = 0; corner < 4; ++corner) {  // small gold knots at the corners
        // The low bit of the index picks right over left and the next bit picks bottom over top.
        // Corner 3 gives (917, 707), the lower right corner of the inner border, which is inset by
        // 7 px.
        const double cx = corner % 2 ? x + w - 7 : x + 7, cy = corner / 2 ? y + h - 7 : y + 7;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, PI / 4);
        cairo_rectangle(cr, -6, -6, 12, 12);
        // Restoring brings back the transform but keeps the path, so the rotated square stays
        // turned while the gold gradient below runs straight down in page coordinates. Many motifs
        // here build a path, restore, and only then paint.
        cairo_restore(cr);
        fGoldSource(cr, cy - 8, cy + 8);
        cairo_fill(cr);
    }
}

// ---- motifs -----------------------------------------------------------------------------------

void fLotusPad(cairo_t* cr, double cx, double cy, double r, double angle, unsigned rgb) {
    // The pad is a circle flattened to 0.45 of its height. The flattening is undone before the
    // stroke, otherwise the rim would come out thinner at the top and bottom than at the sides.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.45);
    cairo_move_to(cr, 0, 0);
    // The arc leaves out 0.22 radians on each side of the angle. With the lines to the centre this
    // cuts the pad's notch, about 25 degrees wide and facing that angle.
    cairo_arc(cr, 0, 0, r, angle + 0.22, angle + 2 * PI - 0.22);
    cairo_close_path(cr);
    cairo_restore(cr);
    fSetRgb(cr, rgb);
    cairo_fill_preserve(cr);
    fSetRgb(cr, 0x0B2A22, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.45);
    for (int i = 1; i < 8; ++i) {  // veins
        // The leaf without its notch is split into eight equal parts of about 0.73 radians, and
        // the seven veins lie on the inner divisions, so none falls on an edge of the notch.
        const double a = angle + 0.22 + i * (2 * PI - 0.44) / 8;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(a) * r * 0.9, std::sin(a) * r * 0.9);
    }
    cairo_restore(cr);
    fSetRgb(cr, 0xCFF0D0, 0.25);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Draws seven petals that share a foot at (cx, cy) and are r long. The angles run from the
// outermost pair inwards to 0, and this order matters: each later petal covers part of the earlier
// ones, so the upright one ends up in front.
void fLotusFlower(cairo_t* cr, double cx, double cy, double r) {
    const double angles[] = {-1.25, 1.25, -0.75, 0.75, -0.32, 0.32, 0.0};
    for (double a : angles) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -r * 0.45, -r * 0.3, -r * 0.3, -r * 0.85, 0, -r);
        cairo_curve_to(cr, r * 0.3, -r * 0.85, r * 0.45, -r * 0.3, 0, 0);
        cairo_restore(cr);
        // The gradient is set after the restore, so it follows height on the page and not the
        // petal. Only the upright petal reaches the deep pink at the top; the tips of the outer
        // pair, at about 0.32 r up, stay pale.
        cairo_pattern_t* p = cairo_pattern_create_linear(cx, cy - r, cx, cy);
        cairo_pattern_add_color_stop_rgb(p, 0.0, 0.98, 0.55, 0.70);
        cairo_pattern_add_color_stop_rgb(p, 1.0, 1.0, 0.90, 0.93);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        fSetRgb(cr, 0xB8436A, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy - r * 0.15, r * 0.14, 0, 2 * PI);
    fSetRgb(cr, 0xF2C94C);
    cairo_fill(cr);
}

// Here x is the middle of the stalk's foot and lean is how far the top is shifted sideways. The
// stalk runs from 10 px below the canvas to 10 px above it, so its cut ends never show.
void fBambooStalk(cairo_t* cr, double x, double width, double lean, unsigned rgb, double alpha) {
    cairo_move_to(cr, x - width / 2, H + 10);
    cairo_line_to(cr, x - width / 2 + lean, -10);
    cairo_line_to(cr, x + width / 2 + lean, -10);
    cairo_line_to(cr, x + width / 2, H + 10);
    cairo_close_path(cr);
    fSetRgb(cr, rgb, alpha);
    cairo_fill(cr);
    cairo_move_to(cr, x - width / 4, H + 10);  // a lit edge
    cairo_line_to(cr, x - width / 4 + lean, -10);
    fSetRgb(cr, 0xE8F5C8, alpha * 0.3);
    cairo_set_line_width(cr, width / 6);
    cairo_stroke(cr);
    // Both the first node and the spacing come from x, so neighbouring stalks differ yet each run
    // gives the same picture. For x = 28 the first node is at 40 + 16 = 56 and the step is 138,
    // giving 56, 194, 332 and so on.
    for (double y = 40 + std::fmod(x * 7, 60); y < H; y += 110 + std::fmod(x, 40)) {  // nodes
        // t is 0 at the foot (y = H + 10) and 1 at the top (y = -10), the same span as the stalk's
        // outline, so the node follows the lean and stays centred on the stalk.
        const double t = 1 - (y + 10) / (H + 20), nx = x + lean * t;
        cairo_move_to(cr, nx - width / 2 - 1, y);
        cairo_line_to(cr, nx + width / 2 + 1, y);
        fSetRgb(cr, 0x10301A, alpha * 0.75);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// The leaf grows from its stem at (x, y). Angle 0 points right, and as y grows downwards, larger
// angles turn clockwise on the screen.
void fLeaf(cairo_t* cr, double x, double y, double length, double angle, unsigned rgb, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.16, length * 0.7, -length * 0.12, length, 0);
    cairo_curve_to(cr, length * 0.7, length * 0.12, length * 0.3, length * 0.16, 0, 0);
    cairo_restore(cr);
    fSetRgb(cr, rgb, alpha);
    cairo_fill(cr);
}

// Draws one feather from its root at (x, y). Unlike the leaf, it is painted before the restore, so
// the gradient runs along the feather from dark root to golden tip whichever way it points. The
// bend moves the curve's control points, the tip and the eye sideways in the feather's own frame.
void fFeather(cairo_t* cr, double x, double y, double length, double angle, double bend) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.14 + bend, length * 0.8, -length * 0.16 + bend, length, bend);
    cairo_curve_to(cr, length * 0.8, length * 0.12 + bend, length * 0.3, length * 0.1 + bend, 0, 0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, length, 0);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.55, 0.05, 0.04);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.93, 0.33, 0.08);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 1.0, 0.78, 0.25);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, length * 0.78, bend * 0.95, length * 0.05, 0, 2 * PI);  // the eye
    fSetRgb(cr, 0x7A1010);
    cairo_fill_preserve(cr);
    fSetRgb(cr, 0xFFD66A);
    cairo_set_line_width(cr, length * 0.012);
    cairo_stroke(cr);
    cairo_arc(cr, length * 0.78, bend * 0.95, length * 0.02, 0, 2 * PI);
    fSetRgb(cr, 0x1E4FA0);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A ruyi cloud: a row of overlapping rounds with a curl.
void fCloud(cairo_t* cr, double x, double y, double r, unsigned rgb, double alpha) {
    // Even rounds are smaller and sit on the base line, odd ones are larger and raised by half of
    // r. They go into one path with one fill, so the translucent colour does not build up where
    // they overlap.
    for (int i = 0; i < 4; ++i)
        cairo_arc(cr, x + i * r * 1.1, y - (i % 2) * r * 0.5, r * (i % 2 ? 0.9 : 0.7), 0, 2 * PI);
    fSetRgb(cr, rgb, alpha);
    cairo_fill(cr);
    cairo_arc(cr, x + r * 1.6, y - r * 0.2, r * 0.45, PI * 0.2, PI * 1.8);
    fSetRgb(cr, 0xFFFFFF, alpha * 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Strokes a line through the points in the order given. The round caps and joins set here stay on
// the context, so later strokes inherit them unless they set their own.
void fBranch(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, double width) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    fSetRgb(cr, 0x3A2218);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// ---- the rooms ----------------------------------------------------------------------------------

void fLotusRoom(cairo_t* cr) {
    fVertical(cr, {{0.0, 0x4F9C95}, {0.5, 0x2A6E6C}, {1.0, 0x123F40}});
    for (int i = 0; i < 60; ++i) {  // ripples
        // The first argument of fHash is the item, the second tells its properties apart and the
        // third is a number that differs for each scene. Reusing a second argument within a scene
        // would tie two properties together, for example x to size.
        const double x = fHash(i, 1, 5) * W, y = fHash(i, 2, 5) * H, r = 20 + fHash(i, 3, 5) * 60;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.3);
        cairo_arc(cr, 0, 0, r, 0, 2 * PI);
        cairo_restore(cr);
        fSetRgb(cr, 0xD8FFF6, 0.12);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    const struct {
        double x, y, r;
    } PADS[] = {{60, 140, 70},  {150, 300, 55}, {40, 470, 80},  {120, 700, 90}, {330, 740, 60}, {980, 120, 80},
                {900, 320, 50}, {990, 520, 75}, {880, 720, 85}, {640, 750, 55}, {520, 40, 45},  {300, 60, 40}};
    // The bound is the number of entries in PADS, so a pad added to or taken from the table must
    // be counted here too.
    for (int i = 0; i < 12; ++i)
        fLotusPad(cr, PADS[i].x, PADS[i].y, PADS[i].r, fHash(i, 4, 5) * 2 * PI, i % 2 ? 0x2F8A5A : 0x3E9E6A);
    fLotusFlower(cr, 70, 430, 48);
    fLotusFlower(cr, 960, 470, 42);
    fLotusFlower(cr, 150, 720, 40);
    fLotusFlower(cr, 968, 250, 36);
}

// The scene is built from back to front: sky, sun, hills, river, bank, then the shadoof. The sun's
// disc ends at y 532 while the ridge at x 790 is at about 517, so the hills hide its lower edge.
void fShadoofRoom(cairo_t* cr) {
    fVertical(cr, {{0.0, 0x3B1E3A}, {0.35, 0xB45A2A}, {0.62, 0xF3B458}, {0.7, 0xE49A3A}, {1.0, 0x4A2A12}});
    fGlow(cr, 790, 470, 260, 0xFFE2A0, 0.8);
    cairo_arc(cr, 790, 470, 62, 0, 2 * PI);
    fSetRgb(cr, 0xFFE6A8);
    cairo_fill(cr);
    // Far hills and the river bank.
    cairo_move_to(cr, 0, 520);
    // The step of 32 divides 1024 evenly, so the last ridge point falls on the right edge. With a
    // step that does not, the outline would slant from an earlier point down to the corner and
    // leave a wedge of sky.
    for (int x = 0; x <= W; x += 32)
        cairo_line_to(cr, x, 505 - 30 * std::sin(x * 0.008) - 14 * std::sin(x * 0.021 + 1));
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    fSetRgb(cr, 0x6A3A1E);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 560, W, 90);  // the river, with the sun's reflection
    fSetRgb(cr, 0xC9803A);
    cairo_fill(cr);
    // The strips run from y 566 to 646, which keeps the reflection within the river's band of
    // 560..650.
    for (int i = 0; i < 14; ++i) {
        cairo_rectangle(cr, 790 - 60 + fHash(i, 1, 9) * 30, 566 + i * 6, 70 + fHash(i, 2, 9) * 50, 2);
        fSetRgb(cr, 0xFFE6A8, 0.7);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 650, W, H - 650);
    fSetRgb(cr, 0x3A200E);
    cairo_fill(cr);
    // The shadoof on the left bank: post, swinging beam, counterweight and bucket.
    fSetRgb(cr, 0x24120A);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 12);
    cairo_move_to(cr, 70, 700);
    cairo_line_to(cr, 70, 330);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 8);
    // At the post's x of 70 the beam is at y 355, just below the post's top at 330, so the two
    // cross there. Counterweight and rope hang on the beam's ends, so their coordinates have to
    // move with it.
    cairo_move_to(cr, 10, 420);
    cairo_line_to(cr, 250, 160);
    cairo_stroke(cr);
    cairo_arc(cr, 18, 412, 22, 0, 2 * PI);
    cairo_fill(cr);
    // The sunset gilds the sweep's edges.
    cairo_move_to(cr, 76, 700);
    cairo_line_to(cr, 76, 336);
    cairo_move_to(cr, 14, 424);
    cairo_line_to(cr, 254, 164);
    fSetRgb(cr, 0xF2B84A, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The gilding left gold as the source. The rope, bucket, reeds and cranes below set no colour
    // of their own and depend on this dark one.
    fSetRgb(cr, 0x24120A);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 250, 160);
    cairo_line_to(cr, 250, 470);
    cairo_stroke(cr);
    cairo_move_to(cr, 236, 470);
    cairo_line_to(cr, 264, 470);
    cairo_line_to(cr, 258, 500);
    cairo_line_to(cr, 242, 500);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {  // reeds along the bank and a flight of cranes
        const double x = 880 + i * 16, h = 80 + fHash(i, 3, 9) * 90;
        cairo_move_to(cr, x, 700);
        cairo_curve_to(cr, x + 4, 700 - h * 0.5, x + 10, 700 - h * 0.8, x + 14, 700 - h);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 5; ++i) {
        // Odd birds drop 24 px and each bird climbs 8 px more than the last, so the heights are
        // 130, 146, 114, 130 and 98: a staggered line rising to the right.
        const double x = 560 + i * 46, y = 130 + (i % 2) * 24 - i * 8;
        cairo_move_to(cr, x - 18, y - 6);
        cairo_curve_to(cr, x - 8, y - 10, x - 4, y - 4, x, y);
        cairo_curve_to(cr, x + 4, y - 4, x + 8, y - 10, x + 18, y - 6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void fBambooRoom(cairo_t* cr) {
    fVertical(cr, {{0.0, 0xB9D9A4}, {0.5, 0x6E9E5E}, {1.0, 0x1F4A2A}});
    for (int i = 0; i < 26; ++i) {  // far stalks in the mist, then near ones at the sides
        const double x = fHash(i, 1, 3) * W;
        fBambooStalk(cr, x, 12 + fHash(i, 2, 3) * 10, (fHash(i, 3, 3) - 0.5) * 40, 0x8DB77A, 0.6);
    }
    const double NEAR[] = {28, 74, 118, 930, 978, 1010, 860};
    for (int i = 0; i < 7; ++i)
        fBambooStalk(cr, NEAR[i], 26 + fHash(i, 4, 3) * 10, (fHash(i, 5, 3) - 0.5) * 60, 0x2F6B34, 1.0);
    for (int i = 0; i < 70; ++i) {  // leaves hanging from the top and sides
        const bool left = i % 2 == 0;
        // Even leaves hang within 220 px of the left edge and odd ones within 220 px of the right.
        // The base angles, 0.3 and PI - 0.3, mirror each other, so both groups point inwards and
        // slightly down before the random turn of up to 0.6 either way.
        const double x = left ? fHash(i, 6, 3) * 220 : W - fHash(i, 6, 3) * 220, y = fHash(i, 7, 3) * 300;
        fLeaf(cr, x, y, 50 + fHash(i, 8, 3) * 40, (left ? 0.3 : PI - 0.3) + (fHash(i, 9, 3) - 0.5) * 1.2,
              fHash(i, 10, 3) > 0.5 ? 0x2E7A3A : 0x4E9A48, 0.9);
    }
}

void fPhoenixRoom(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_radial(W / 2.0, H * 0.55, 80, W / 2.0, H * 0.55, 720);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.86, 0.36, 0.10);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.62, 0.09, 0.07);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.28, 0.02, 0.04);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 40; ++i) {  // sparks
        fGlow(cr, fHash(i, 1, 7) * W, fHash(i, 2, 7) * H, 3 + fHash(i, 3, 7) * 6, 0xFFC060, 0.7);
    }
    // The tail fans from the lower right corner, the crest from the upper left.
    for (int i = 0; i < 11; ++i)
        fFeather(cr, W + 30, H + 30, 300 + fHash(i, 4, 7) * 160, PI + 0.05 + i * 0.14, 25 - i * 4);
    // The roots lie outside the canvas, so only the spreading part shows. The eight angles run
    // from 0.1 to 1.43 radians and fill the quarter turn between right and down.
    for (int i = 0; i < 8; ++i) fFeather(cr, -30, -30, 220 + fHash(i, 5, 7) * 120, 0.1 + i * 0.19, -18 + i * 4);
    for (int i = 0; i < 5; ++i) fFeather(cr, -20, H + 20, 180 + fHash(i, 6, 7) * 80, -0.25 - i * 0.28, 10);
    // The phoenix itself, wings spread, in the free strip between the top bars.
    fGlow(cr, 512, 58, 110, 0xFFB040, 0.5);
    for (int side : {-1, 1})
        for (int i = 0; i < 5; ++i) {
            // The left wing mirrors the right one: an angle a becomes PI - a, and the bend below
            // changes sign with the side. Changing one half of this alone makes the wings uneven.
            const double a = side < 0 ? PI + 0.35 - i * 0.16 : -0.35 + i * 0.16;
            fFeather(cr, 512 + side * 6, 62, 86 - i * 8, a, side * (6 - i));
        }
    for (int i = 0; i < 3; ++i) fFeather(cr, 512, 70, 60 + i * 10, PI / 2 + (i - 1) * 0.28, 0);
    cairo_save(cr);
    cairo_translate(cr, 512, 62);
    cairo_scale(cr, 0.6, 1.0);
    cairo_arc(cr, 0, 0, 14, 0, 2 * PI);
    cairo_restore(cr);
    fSetRgb(cr, 0xF2B033);
    cairo_fill(cr);
    cairo_arc(cr, 512, 42, 8, 0, 2 * PI);
    fSetRgb(cr, 0xF6C64A);
    cairo_fill(cr);
    cairo_move_to(cr, 512, 36);  // the crest and the beak
    cairo_curve_to(cr, 516, 24, 524, 22, 528, 26);
    cairo_move_to(cr, 518, 42);
    cairo_line_to(cr, 526, 44);
    fSetRgb(cr, 0xFFE08A);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fCherryRoom(cairo_t* cr) {
    fVertical(cr, {{0.0, 0xF8E1E6}, {0.55, 0xEDB5C4}, {1.0, 0xB06A86}});
    fGlow(cr, 860, 200, 260, 0xFFF6F0, 0.7);
    // Side branches start on a joint of a main branch, here (260, 120), (140, 80) and (930, 640),
    // and the blooms below use the same points. Moving a joint means changing all of these places.
    fBranch(cr, {{-20, 100}, {140, 80}, {260, 120}, {420, 84}, {560, 96}}, 16);
    fBranch(cr, {{260, 120}, {300, 200}, {260, 270}}, 8);
    fBranch(cr, {{140, 80}, {110, 190}, {40, 250}}, 9);
    fBranch(cr, {{1044, 700}, {930, 640}, {880, 520}, {960, 420}, {1000, 300}}, 15);
    fBranch(cr, {{930, 640}, {800, 720}, {700, 760}}, 9);
    const struct {
        double x, y;
    } BLOOMS[] = {{140, 80},  {200, 100}, {260, 120}, {300, 200}, {262, 266}, {110, 190}, {48, 246},
                  {340, 104}, {420, 84},  {490, 90},  {556, 96},  {80, 92},   {930, 640}, {880, 520},
                  {960, 420}, {998, 300}, {800, 720}, {860, 690}, {706, 756}, {910, 470}};
    // The bound matches the 20 entries of BLOOMS. Each bloom is shifted by up to 12 px in both
    // directions from its listed point, so that the blossoms do not sit exactly on the joints.
    for (int i = 0; i < 20; ++i) {
        const double r = 12 + fHash(i, 1, 2) * 8;
        fBlossom(cr, BLOOMS[i].x + (fHash(i, 2, 2) - 0.5) * 24, BLOOMS[i].y + (fHash(i, 3, 2) - 0.5) * 24, r,
                 fHash(i, 4, 2) > 0.4 ? 0xF7B6C8 : 0xFFE8EE, 0xD0405E);
    }
    for (int i = 0; i < 90; ++i) {  // falling petals
        cairo_save(cr);
        cairo_translate(cr, fHash(i, 5, 2) * W, fHash(i, 6, 2) * H);
        cairo_rotate(cr, fHash(i, 7, 2) * 2 * PI);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, 4 + fHash(i, 8, 2) * 3, 0, 2 * PI);
        cairo_restore(cr);
        fSetRgb(cr, 0xF9C4D2, 0.85);
        cairo_fill(cr);
    }
}

void fDragonRoom(cairo_t* cr) {
    fVertical(cr, {{0.0, 0x081536}, {0.6, 0x12306A}, {1.0, 0x0A1D48}});
    for (int i = 0; i < 16; ++i)
        fCloud(cr, fHash(i, 1, 4) * W, fHash(i, 2, 4) * H, 18 + fHash(i, 3, 4) * 16, 0x4A78C8, 0.35);
    // Waves along the bottom.
    for (int row = 0; row < 3; ++row)
        for (double x = -20; x < W + 40; x += 48) {
            const double y = H - 10 - row * 22;
            // A half circle bulging upwards. The fill closes it along its flat base, but the
            // stroke follows only the arc, so the pale line marks the crest alone. Odd rows shift
            // by 24 px, half a wave.
            cairo_arc(cr, x + (row % 2) * 24, y, 24, PI, 2 * PI);
            fSetRgb(cr, row == 2 ? 0x2D5DB0 : 0x1D4690);
            cairo_fill_preserve(cr);
            fSetRgb(cr, 0xA9C8FF, 0.6);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    // The dragon's body winds up the right side and over the top, scaled and finned.
    cairo_move_to(cr, 1060, 760);
    cairo_curve_to(cr, 880, 640, 1060, 470, 960, 330);
    cairo_curve_to(cr, 880, 210, 1000, 110, 820, 96);
    cairo_curve_to(cr, 700, 86, 640, 40, 560, 78);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Stroking clears the current path, so the body's curve is copied once and appended again for
    // each layer. The layers go from wide to narrow: 46 px over 58 px leaves a dark rim of 6 px on
    // both sides. The copy belongs to this function and is freed after the last layer.
    cairo_path_t* spine = cairo_copy_path(cr);
    fSetRgb(cr, 0x0A2A66);
    cairo_set_line_width(cr, 58);
    cairo_stroke(cr);
    cairo_append_path(cr, spine);
    fSetRgb(cr, 0x2F7BD8);
    cairo_set_line_width(cr, 46);
    cairo_stroke(cr);
    cairo_append_path(cr, spine);
    const double dashes[] = {10, 8};
    cairo_set_dash(cr, dashes, 2, 0);
    fSetRgb(cr, 0x9FD0FF, 0.55);
    cairo_set_line_width(cr, 30);
    cairo_stroke(cr);
    // The dash pattern stays on the context until it is reset. Without this the gold line, the
    // head's outline and the mat's borders would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_append_path(cr, spine);
    fSetRgb(cr, GOLD, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_path_destroy(spine);
    // The head chasing the pearl.
    cairo_arc(cr, 556, 78, 30, 0, 2 * PI);
    // The head's centre is 4 px from the end of the spine at (560, 78), and its 30 px radius is
    // just enough to cover the body's round end.
    fSetRgb(cr, 0x2F7BD8);
    cairo_fill_preserve(cr);
    fSetRgb(cr, GOLD);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 543, 70, 5.5, 0, 2 * PI);
    fSetRgb(cr, 0xFFE070);
    cairo_fill(cr);
    fGlow(cr, 478, 82, 44, 0xFFF2C0, 0.9);
    cairo_arc(cr, 478, 82, 15, 0, 2 * PI);
    fSetRgb(cr, 0xFFF6DA);
    cairo_fill(cr);
}

// The rooms of packs 1..6: the scenery and the colour and opacity of the mat laid over its middle.
struct ROOM {
    const char* name;
    // Paints the entire canvas, background included, because nothing is drawn before it.
    void (*scenery)(cairo_t*);
    unsigned mat;
    double matAlpha;
};
// The order is the pack order: pack 1 is the first entry. fForgeRooms also picks the entries by
// index, so a new room needs a line there too.
const ROOM ROOMS[] = {
    {"Lotus_room.jpg", fLotusRoom, 0x0D2A2C, 0.66},       {"Crane_room2.jpg", fShadoofRoom, 0x2E1808, 0.74},
    {"Bamboo_room3.jpg", fBambooRoom, 0x0F2616, 0.66},    {"Phoenix_room.jpg", fPhoenixRoom, 0x2A0608, 0.66},
    {"CherryTree_room.jpg", fCherryRoom, 0x3C1626, 0.64}, {"Dragon_room6.jpg", fDragonRoom, 0x071430, 0.68},
};

// ---- menu background, title and splashes -------------------------------------------------------

void fLantern(cairo_t* cr, double x, double y, double r) {
    // The cord hangs from the top edge of the canvas and ends inside the body, which is painted
    // later and hides the end.
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, y - r);
    fSetRgb(cr, 0x1A0A06);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    fGlow(cr, x, y, r * 2.6, 0xFFB050, 0.45);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 1.2);
    cairo_arc(cr, 0, 0, r, 0, 2 * PI);
    cairo_restore(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 2, x, y, r * 1.2);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 0.70, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.70, 0.10, 0.06);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The body is stretched to 1.2 r in height, so the gold caps sit at that distance. For the
    // lantern at y 180 with r 26 the body spans about 149 to 211, and the tassel hangs from 215 to
    // 241.
    for (double dy : {-r * 1.2, r * 1.2}) {
        cairo_rectangle(cr, x - r * 0.5, y + dy - 4, r, 8);
        fGoldSource(cr, y + dy - 4, y + dy + 4);
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y + r * 1.2 + 4);
    cairo_line_to(cr, x, y + r * 1.2 + 30);
    fSetRgb(cr, LACQUER);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A lattice window: dark wood frame with a grid of thin bars.
void fLattice(cairo_t* cr, double x, double y, double w, double h, unsigned paper) {
    cairo_rectangle(cr, x, y, w, h);
    fSetRgb(cr, paper);
    cairo_fill(cr);
    fSetRgb(cr, 0x3A1A0E);
    cairo_set_line_width(cr, 4);
    // The limit stops 1 px short of the far side, so that rounding in the repeated sums cannot add
    // a bar on the frame itself. A width of 260 gives five upright bars and a height of 420 gives
    // seven cross bars.
    for (double gx = x + w / 6; gx < x + w - 1; gx += w / 6) {
        cairo_move_to(cr, gx, y);
        cairo_line_to(cr, gx, y + h);
    }
    for (double gy = y + h / 8; gy < y + h - 1; gy += h / 8) {
        cairo_move_to(cr, x, gy);
        cairo_line_to(cr, x + w, gy);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    // The 14 px frame is stroked along the window's edge and so reaches 7 px outwards; the gold
    // line follows that outer edge.
    cairo_rectangle(cr, x - 7, y - 7, w + 14, h + 14);
    fSetRgb(cr, GOLD, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void fTeaHouseWall(cairo_t* cr) {
    fVertical(cr, {{0.0, 0x5A1410}, {0.6, 0x7E1E16}, {1.0, 0x3A0C08}});
    fLattice(cr, 340, 120, 260, 420, 0xE8C98E);
    fLattice(cr, 660, 120, 260, 420, 0xE8C98E);
    for (double y : {70.0, 600.0}) {  // beams
        cairo_rectangle(cr, 0, y, W, 26);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + 26);
        cairo_pattern_add_color_stop_rgb(p, 0.0, 0.35, 0.16, 0.08);
        cairo_pattern_add_color_stop_rgb(p, 1.0, 0.18, 0.07, 0.03);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_rectangle(cr, 0, y + 2, W, 2);
        fSetRgb(cr, GOLD, 0.8);
        cairo_fill(cr);
    }
    // The floor begins where the lower beam ends, 600 + 26.
    cairo_rectangle(cr, 0, 626, W, H - 626);  // the floor
    fSetRgb(cr, 0x2A140A);
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        cairo_move_to(cr, 0, 640 + i * 12);
        cairo_line_to(cr, W, 640 + i * 12);
    }
    fSetRgb(cr, 0x4A2616, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

int fTitle(FONT_FILES& fonts, cairo_t* cr) {
    fVertical(cr, {{0.0, 0x0E1434}, {0.45, 0x47204A}, {0.75, 0xD9762E}, {1.0, 0x5A2410}});
    fGlow(cr, 512, 560, 380, 0xFFC870, 0.55);
    for (int i = 0; i < 80; ++i)
        fGlow(cr, fHash(i, 1, 6) * W, fHash(i, 2, 6) * 300, 1.5 + fHash(i, 3, 6) * 2, 0xFFFFFF, 0.8);
    // Tea-house roofs against the dusk.
    const auto roof = [cr](double cx, double y, double w, double h) {
        // Here y is the line of the eaves and w their width, with upturned tips reaching 30 px
        // further on each side. roof(170, 520, 300, 90) has eaves from x 20 to 320, tips at -10
        // and 350 and its ridge at y 430. The walls run past the bottom of the canvas.
        cairo_move_to(cr, cx - w / 2 - 30, y - 20);
        cairo_curve_to(cr, cx - w / 2, y, cx - w / 4, y - h * 0.3, cx, y - h);
        cairo_curve_to(cr, cx + w / 4, y - h * 0.3, cx + w / 2, y, cx + w / 2 + 30, y - 20);
        cairo_line_to(cr, cx + w / 2, y + 6);
        cairo_line_to(cr, cx - w / 2, y + 6);
        cairo_close_path(cr);
        fSetRgb(cr, 0x1A0A10);
        cairo_fill(cr);
        cairo_rectangle(cr, cx - w / 2 + 20, y + 6, w - 40, H - y);
        fSetRgb(cr, 0x24100E);
        cairo_fill(cr);
    };
    roof(170, 520, 300, 90);
    roof(170, 400, 220, 70);
    roof(880, 560, 320, 90);
    roof(880, 450, 230, 70);
    // The window lights come after the roofs and walls, which would otherwise paint over them.
    for (double x : {120.0, 220.0, 830.0, 930.0}) fGlow(cr, x, x < 500 ? 600 : 640, 26, 0xFFB050, 0.9);
    fLantern(cr, 330, 180, 26);
    fLantern(cr, 700, 150, 22);
    // The name.
    if (fLabel(cr, fonts, DEJAVU_SERIF_BOLD, "Amberfall", 112, 512, 250, 860, 0xF6CF5A, 0x5A0C08, 10) != 0) return -1;
    // The same name at the same place in a paler gold, with 0 instead of 10 as the last argument.
    // It must come second to lie on top.
    if (fLabel(cr, fonts, DEJAVU_SERIF_BOLD, "Amberfall", 112, 512, 250, 860, 0xFBE7A1, 0x5A0C08, 0) != 0) return -1;
    cairo_rectangle(cr, 300, 330, 424, 2);
    fGoldSource(cr, 330, 332);
    cairo_fill(cr);
    // The words under the rule are the game's, in the player's language (title_subtitle).
    return 0;
}

// Paints either splash on a shared backdrop. The studio picture returns from inside its branch, so
// the seal below is drawn only for the engine. The label's result is passed on, and a non-zero
// value makes fForgeRooms give up.
int fSplash(FONT_FILES& fonts, cairo_t* cr, bool studio) {
    fVertical(cr, {{0.0, 0x0C0606}, {1.0, studio ? 0x2A0C0A : 0x0A1024}});
    fGlow(cr, 512, 330, 300, studio ? 0x8A2A18 : 0x1F3F73, 0.6);
    if (studio) {  // a quill over an ink stone
        cairo_move_to(cr, 440, 470);
        cairo_curve_to(cr, 500, 360, 560, 260, 640, 180);
        cairo_curve_to(cr, 600, 280, 560, 360, 452, 462);
        cairo_close_path(cr);
        fSetRgb(cr, IVORY);
        cairo_fill(cr);
        cairo_move_to(cr, 440, 470);
        cairo_line_to(cr, 620, 200);
        fSetRgb(cr, GOLD_DARK);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 430, 485);
        cairo_scale(cr, 1, 0.4);
        cairo_arc(cr, 0, 0, 40, 0, 2 * PI);
        cairo_restore(cr);
        fSetRgb(cr, INK);
        cairo_fill(cr);
        // The words under the name are the game's, in the player's language (splash_studio).
        return fLabel(cr, fonts, DEJAVU_SERIF_BOLD, "Quillwork", 64, 512, 580, 700, 0xF6CF5A, 0x2A0A08, 6);
    }
    // The engine's seal: a red stamp with its name.
    fRoundedRect(cr, 422, 210, 180, 180, 14);
    fSetRgb(cr, LACQUER);
    cairo_fill(cr);
    // The border is inset by 12 px within the 180 px stamp, whose centre (512, 300) is also the
    // label's. The width of 140 given to the label is less than the border's 156.
    fRoundedRect(cr, 434, 222, 156, 156, 8);
    fSetRgb(cr, IVORY);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The words under the seal are the game's, in the player's language (splash_engine).
    return fLabel(cr, fonts, DEJAVU_SERIF_BOLD, "KOR", 64, 512, 300, 140, IVORY, 0, 0);
}

struct PICTURE {
    const char* name;
    // Returns 0 on success. It is a std::function because the room painters capture which room
    // they paint, which a plain function pointer cannot hold.
    std::function<int(FONT_FILES&, cairo_t*)> paint;
    double grain;
};

}  // namespace

// Paints the bare scenery without mat, vignette or grain. The pack must be from 1 to 6, since the
// table is indexed with pack - 1 and no check is made.
void fPaintRoomScenery(cairo_t* cr, int pack) { ROOMS[pack - 1].scenery(cr); }

// Paints, grains, encodes and adds the pictures one after another. The first failure ends the run
// with -1, and nothing here takes back the pictures added before it.
int fForgeRooms(FONT_FILES& fonts, PACK_SET& set) {
    const auto room = [](const ROOM& r) {
        // The painter keeps a reference to the room, not a copy. That works because the entries of
        // ROOMS live as long as the program; a temporary ROOM passed in here would be gone before
        // the painter runs.
        return [&r](FONT_FILES&, cairo_t* cr) {
            // The mat has to cover the scenery, and the vignette comes last so that it shades the
            // mat's corners along with the room.
            r.scenery(cr);
            fMat(cr, r.mat, r.matAlpha);
            fVignette(cr, 0.45);
            return 0;
        };
    };
    const PICTURE PICTURES[] = {
        {ROOMS[0].name, room(ROOMS[0]), 0.03},
        {ROOMS[1].name, room(ROOMS[1]), 0.03},
        {ROOMS[2].name, room(ROOMS[2]), 0.03},
        {ROOMS[3].name, room(ROOMS[3]), 0.03},
        {ROOMS[4].name, room(ROOMS[4]), 0.025},
        {ROOMS[5].name, room(ROOMS[5]), 0.03},
        {"screen_back.jpg",
         [](FONT_FILES&, cairo_t* cr) {
             fTeaHouseWall(cr);
             fVignette(cr, 0.45);
             return 0;
         },
         0.04},
        {"title_screen.jpg", [](FONT_FILES& f, cairo_t* cr) { return fTitle(f, cr); }, 0.02},
        {"spl1.jpg", [](FONT_FILES& f, cairo_t* cr) { return fSplash(f, cr, true); }, 0.02},
        {"spl2.jpg", [](FONT_FILES& f, cairo_t* cr) { return fSplash(f, cr, false); }, 0.02},
    };
    for (const PICTURE& picture : PICTURES) {
        // A new canvas for each picture means that no line caps, dashes or transforms carry over
        // from the one before.
        CANVAS c(W, H);
        if (picture.paint(fonts, c.cr) != 0) return -1;
        // The grain goes over the finished painting and before the encoding, so it covers all
        // layers alike.
        fGrain(c, picture.grain, 17);
        if (fAddPicture(set, LAYOUT::SURFACES, picture.name, c.fJpeg(JPEG_QUALITY)) != 0) return -1;
    }
    return 0;
}

}  // namespace FORGE::ART
