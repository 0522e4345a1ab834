// The trophies: 28 pictures of 150 x 170 that the shelf and the award box stand on the middle of
// their bottom edge, each an object on a lacquer pedestal. The shelf's groups each have their own
// object (coins for the score, a seal for the rank, one emblem per pack, stacked tiles, a medal for
// bonuses, a cup with a lightning bolt for the multiplier, a cup with stars for three-star levels, a
// sun disc ringed with a bead for each day of a daily deal streak), and the steps of a group differ
// in metal (bronze, silver, gold, jade, crimson) and size. Also the
// concealed placeholder (a veiled silhouette) and the shelf board the trophies stand on.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/forge/art/art.h"
#include "tools/forge/art/canvas.h"
#include "tools/forge/art/metals.h"
#include "tools/forge/layout.h"
#include "tools/forge/tile_paint.h"

namespace FORGE::ART {

namespace {

using namespace PALETTE;

constexpr int TROPHY_WIDTH = 150, TROPHY_HEIGHT = 170;
constexpr double CX = TROPHY_WIDTH / 2.0, PEDESTAL_TOP = 146;
constexpr int SHELF_WIDTH = 2200, SHELF_HEIGHT = 48;
constexpr int TROPHIES = 28;
constexpr int DAILY_WEEK = 7, DAILY_MONTH = 30;  // the daily deal streaks of trophies 27 and 28

// The pedestal: a lacquer block with a plate of the trophy's metal on its front.
void fPedestal(cairo_t* cr, METAL metal) {
    fLacquerPlate(cr, CX - 50, PEDESTAL_TOP, 100, TROPHY_HEIGHT - PEDESTAL_TOP - 1, 4, LACQUER_DARK);
    fRoundedRect(cr, CX - 24, PEDESTAL_TOP + 7, 48, 10, 2);
    fMetalSource(cr, metal, PEDESTAL_TOP + 7, PEDESTAL_TOP + 17);
    cairo_fill(cr);
}

// Fills the current path with the metal's light from top to bottom and draws its darker edge.
void fFillMetal(cairo_t* cr, METAL metal, double top, double bottom, double edgeWidth) {
    fMetalSource(cr, metal, top, bottom);
    cairo_fill_preserve(cr);
    fSetRgb(cr, fMetalEdge(metal));
    cairo_set_line_width(cr, edgeWidth);
    cairo_stroke(cr);
}

// A coin standing up: rim, face and the square hole.
void fCoinUpright(cairo_t* cr, double cx, double cy, double r, METAL metal) {
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    fFillMetal(cr, metal, cy - r, cy + r, 2);
    cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * PI);
    fSetRgb(cr, fMetalEdge(metal), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - r * 0.22, cy - r * 0.22, r * 0.44, r * 0.44);
    fSetRgb(cr, 0x2A1608);
    cairo_fill(cr);
}

// A coin lying flat, seen from the side and above: an ellipse with its edge.
void fCoinFlat(cairo_t* cr, double cx, double cy, double r, METAL metal) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.32);
    cairo_arc(cr, 0, 9, r, 0, PI);
    cairo_arc_negative(cr, 0, 0, r, PI, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    fSetRgb(cr, fMetalEdge(metal));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.32);
    cairo_arc(cr, 0, 0, r, 0, 2 * PI);
    cairo_restore(cr);
    fMetalSource(cr, metal, cy - r * 0.32, cy + r * 0.32);
    cairo_fill(cr);
}

// Score: one big coin, a coin before a short stack, a coin before two tall stacks.
void fCoins(cairo_t* cr, int step, METAL metal) {
    if (step >= 1) {
        const int stacks = step;
        for (int s = 0; s < stacks; ++s) {
            const double x = stacks == 1 ? CX + 26 : CX + (s == 0 ? -30 : 30);
            const int coins = 5 + 4 * step;
            for (int i = 0; i < coins; ++i) fCoinFlat(cr, x, PEDESTAL_TOP - 6 - i * 6, 22, metal);
        }
    }
    const double r = 30 + 6 * step;
    fCoinUpright(cr, step == 1 ? CX - 14 : CX, PEDESTAL_TOP - r - 2, r, metal);
}

// Rank: a square seal with a round knob, growing with the rank.
void fSeal(cairo_t* cr, int step, METAL metal) {
    const double k = 0.72 + 0.07 * step, w = 70 * k, h = 44 * k, base = PEDESTAL_TOP - 2;
    fRoundedRect(cr, CX - w / 2, base - h, w, h, 5);
    fFillMetal(cr, metal, base - h, base, 2);
    // A red stamp band on the seal's foot and a character-like mark on the face.
    cairo_rectangle(cr, CX - w / 2 + 2, base - h * 0.3, w - 4, h * 0.3 - 2);
    fSetRgb(cr, LACQUER);
    cairo_fill(cr);
    cairo_rectangle(cr, CX - w * 0.22, base - h * 0.85, w * 0.44, h * 0.45);
    fSetRgb(cr, fMetalEdge(metal), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The neck and the knob.
    const double knob = 22 * k, neck = base - h;
    cairo_move_to(cr, CX - 12 * k, neck);
    cairo_line_to(cr, CX - 7 * k, neck - 14 * k);
    cairo_line_to(cr, CX + 7 * k, neck - 14 * k);
    cairo_line_to(cr, CX + 12 * k, neck);
    cairo_close_path(cr);
    fMetalSource(cr, metal, neck - 14 * k, neck);
    cairo_fill(cr);
    cairo_arc(cr, CX, neck - 14 * k - knob, knob, 0, 2 * PI);
    fFillMetal(cr, metal, neck - 14 * k - 2 * knob, neck - 14 * k, 2);
    fGlow(cr, CX - knob * 0.35, neck - 14 * k - knob * 1.3, knob * 0.5, 0xFFFFFF, 0.7);
    // Steps beyond gold wear a ring of pearls around the knob.
    for (int i = 0; i < (step >= 3 ? 8 : 0); ++i) {
        const double a = i * PI / 4;
        cairo_arc(cr, CX + std::cos(a) * knob * 1.25, neck - 14 * k - knob + std::sin(a) * knob * 1.25, 3, 0, 2 * PI);
        fSetRgb(cr, IVORY);
        cairo_fill(cr);
    }
}

// A petal: an almond from the centre outwards, at angle a.
void fPetal(cairo_t* cr, double cx, double cy, double a, double length, double width, unsigned light, unsigned dark) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, width, -length * 0.3, width, -length * 0.75, 0, -length);
    cairo_curve_to(cr, -width, -length * 0.75, -width, -length * 0.3, 0, 0);
    cairo_restore(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, length);
    cairo_pattern_add_color_stop_rgb(p, 0.0, ((dark >> 16) & 0xFF) / 255.0, ((dark >> 8) & 0xFF) / 255.0,
                                     (dark & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1.0, ((light >> 16) & 0xFF) / 255.0, ((light >> 8) & 0xFF) / 255.0,
                                     (light & 0xFF) / 255.0);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    fSetRgb(cr, dark, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The six pack emblems, one per pack trophy (9 .. 14), in gold with the pack's own colour.
void fPackEmblem(cairo_t* cr, int pack) {
    const double base = PEDESTAL_TOP - 2;
    switch (pack) {
    case 0: {  // lotus: a pink flower on a teal leaf
        cairo_save(cr);
        cairo_translate(cr, CX, base - 10);
        cairo_scale(cr, 1.0, 0.3);
        cairo_arc(cr, 0, 0, 52, 0, 2 * PI);
        cairo_restore(cr);
        fSetRgb(cr, 0x2E8C84);
        cairo_fill(cr);
        for (double a : {-1.25, 1.25, -0.75, 0.75, -0.3, 0.3, 0.0})
            fPetal(cr, CX, base - 16, a, std::fabs(a) > 1 ? 48 : 70, 20, 0xFBD3E0, 0xD0507A);
        break;
    }
    case 1: {  // a golden shadoof bucket with its rope
        cairo_move_to(cr, CX - 34, base - 82);
        cairo_line_to(cr, CX + 34, base - 82);
        cairo_line_to(cr, CX + 26, base - 4);
        cairo_line_to(cr, CX - 26, base - 4);
        cairo_close_path(cr);
        fMetalSource(cr, METAL::GOLD, base - 82, base);
        cairo_fill_preserve(cr);
        fSetRgb(cr, GOLD_DARK);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (double y : {base - 66, base - 22}) {
            cairo_move_to(cr, CX - 32 + (base - 82 - y) * -0.1, y);
            cairo_line_to(cr, CX + 32 - (base - 82 - y) * -0.1, y);
        }
        fSetRgb(cr, AMBER);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_arc(cr, CX, base - 82, 30, PI, 2 * PI);
        fSetRgb(cr, GOLD_DARK);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, CX, base - 112);
        cairo_line_to(cr, CX, base - 138);
        fSetRgb(cr, 0x8A6A3A);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        break;
    }
    case 2: {  // a bamboo flute lying across a stand, with a red tassel
        cairo_save(cr);
        cairo_translate(cr, CX, base - 60);
        cairo_rotate(cr, -PI / 4);
        fStick(cr, 0, 0, 130, 16, JADE);
        for (int i = -2; i <= 2; ++i) {
            cairo_arc(cr, 0, i * 16.0, 2.8, 0, 2 * PI);
            fSetRgb(cr, 0x123A28);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        cairo_move_to(cr, CX - 44, base - 16);
        cairo_curve_to(cr, CX - 50, base - 6, CX - 40, base - 2, CX - 46, base + 2);
        fSetRgb(cr, LACQUER);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        break;
    }
    case 3: {  // a phoenix feather: crimson vane, orange tip, gold eye
        cairo_move_to(cr, CX + 6, base);
        cairo_curve_to(cr, CX - 40, base - 40, CX - 40, base - 110, CX + 10, base - 140);
        cairo_curve_to(cr, CX + 44, base - 100, CX + 34, base - 40, CX + 6, base);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, base - 140, 0, base);
        cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 0.66, 0.20);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.86, 0.16, 0.10);
        cairo_pattern_add_color_stop_rgb(p, 1.0, 0.45, 0.05, 0.05);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (int i = 0; i < 9; ++i) {
            const double y = base - 20 - i * 13;
            cairo_move_to(cr, CX + 2, y);
            cairo_line_to(cr, CX - 24 + std::fabs(i - 5) * 2, y - 12);
            cairo_move_to(cr, CX + 2, y);
            cairo_line_to(cr, CX + 26 - std::fabs(i - 5) * 2, y - 12);
        }
        fSetRgb(cr, 0xFFD27A, 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_arc(cr, CX + 4, base - 100, 11, 0, 2 * PI);
        fMetalSource(cr, METAL::GOLD, base - 111, base - 89);
        cairo_fill(cr);
        cairo_arc(cr, CX + 4, base - 100, 5, 0, 2 * PI);
        fSetRgb(cr, NAVY);
        cairo_fill(cr);
        cairo_move_to(cr, CX + 6, base);
        cairo_curve_to(cr, CX - 6, base - 60, CX - 4, base - 110, CX + 10, base - 140);
        fSetRgb(cr, GOLD);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    }
    case 4: {  // a cherry branch with three blossoms
        cairo_move_to(cr, CX - 40, base - 2);
        cairo_curve_to(cr, CX - 20, base - 50, CX + 10, base - 70, CX + 36, base - 120);
        cairo_move_to(cr, CX - 8, base - 56);
        cairo_curve_to(cr, CX - 30, base - 80, CX - 34, base - 100, CX - 30, base - 118);
        fSetRgb(cr, 0x4A2A1A);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        fBlossom(cr, CX + 34, base - 118, 22, 0xF9C6D6, GOLD);
        fBlossom(cr, CX - 30, base - 112, 18, 0xF4A8C0, GOLD);
        fBlossom(cr, CX + 8, base - 66, 20, 0xFBD8E4, GOLD);
        break;
    }
    default: {  // the dragon's pearl held by three gold claws over a blue cloud
        cairo_save(cr);
        cairo_translate(cr, CX, base - 14);
        cairo_scale(cr, 1.0, 0.35);
        for (double dx : {-30.0, 0.0, 30.0}) cairo_arc(cr, dx, 0, 26, 0, 2 * PI);
        cairo_restore(cr);
        fSetRgb(cr, NAVY);
        cairo_fill(cr);
        const double py = base - 70;
        fGlow(cr, CX, py, 62, 0x9FD0FF, 0.55);
        cairo_arc(cr, CX, py, 38, 0, 2 * PI);
        cairo_pattern_t* p = cairo_pattern_create_radial(CX - 12, py - 14, 3, CX, py, 38);
        cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 1.0, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 0.6, 0.72, 0.84, 0.96);
        cairo_pattern_add_color_stop_rgb(p, 1.0, 0.35, 0.50, 0.78);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (double a : {PI * 0.62, PI * 0.5, PI * 0.38}) {
            cairo_move_to(cr, CX + std::cos(a) * 20, base - 18);
            cairo_curve_to(cr, CX + std::cos(a) * 60, py + 20, CX + std::cos(a) * 56, py - 10, CX + std::cos(a) * 40,
                           py - 20);
        }
        fSetRgb(cr, GOLD);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        break;
    }
    }
}

// One mahjong tile standing, seen from the front, with a rim of the metal.
void fTileBlock(cairo_t* cr, double cx, double bottom, double w, double h, METAL metal, int mark) {
    fRoundedRect(cr, cx - w / 2 + 4, bottom - h - 4, w, h, 5);
    fMetalSource(cr, metal, bottom - h - 4, bottom - 4);
    cairo_fill(cr);
    fRoundedRect(cr, cx - w / 2, bottom - h, w, h, 5);
    fSetRgb(cr, IVORY);
    cairo_fill_preserve(cr);
    fSetRgb(cr, fMetalEdge(metal));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    if (mark % 2 == 0) {
        fCoin(cr, cx, bottom - h / 2, w * 0.28, mark == 0 ? NAVY : LACQUER);
    } else {
        fStick(cr, cx - w * 0.15, bottom - h / 2, h * 0.6, w * 0.16, JADE);
        fStick(cr, cx + w * 0.15, bottom - h / 2, h * 0.6, w * 0.16, JADE);
    }
}

// Tiles: a pyramid of one, three and six tiles.
void fTileStack(cairo_t* cr, int step, METAL metal) {
    const double w = 34, h = 44, base = PEDESTAL_TOP - 2;
    const int rows = step + 1;
    int mark = 0;
    for (int row = 0; row < rows; ++row) {
        const int count = rows - row;
        for (int i = 0; i < count; ++i)
            fTileBlock(cr, CX + (i - (count - 1) / 2.0) * (w + 4), base - row * (h + 2), w, h, metal, mark++);
    }
}

// Bonuses: a round medal on a lacquer ribbon with the shuffle's two arrows; the ribbon gains tails.
void fMedal(cairo_t* cr, int step, METAL metal) {
    const double r = 34 + 4 * step, cy = PEDESTAL_TOP - 4 - r;
    for (int side : {-1, 1}) {
        cairo_move_to(cr, CX + side * 8, cy - r - 30);
        cairo_line_to(cr, CX + side * 30, cy - r - 30);
        cairo_line_to(cr, CX + side * 14, cy);
        cairo_line_to(cr, CX - side * 4, cy);
        cairo_close_path(cr);
        fSetRgb(cr, side < 0 ? LACQUER : LACQUER_DARK);
        cairo_fill(cr);
    }
    cairo_arc(cr, CX, cy, r, 0, 2 * PI);
    fFillMetal(cr, metal, cy - r, cy + r, 2.5);
    for (int i = 0; i < 16; ++i) {  // a beaded rim
        const double a = i * PI / 8;
        cairo_arc(cr, CX + std::cos(a) * (r - 6), cy + std::sin(a) * (r - 6), 1.8, 0, 2 * PI);
        fSetRgb(cr, fMetalEdge(metal));
        cairo_fill(cr);
    }
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, CX, cy);
        cairo_rotate(cr, i * PI);
        const double ar = r * 0.5;
        cairo_arc(cr, 0, 0, ar, PI * 1.08, PI * 1.8);
        cairo_set_line_width(cr, 5);
        fSetRgb(cr, 0x3A1A0C);
        cairo_stroke(cr);
        const double a = PI * 1.8, x = std::cos(a) * ar, y = std::sin(a) * ar;
        const double tx = -std::sin(a), ty = std::cos(a), nx = std::cos(a), ny = std::sin(a);
        cairo_move_to(cr, x + tx * 9, y + ty * 9);
        cairo_line_to(cr, x + nx * 7, y + ny * 7);
        cairo_line_to(cr, x - nx * 7, y - ny * 7);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// A cup: bowl, stem and foot in the metal, with handles; returns the bowl's middle for an emblem.
double fCup(cairo_t* cr, double k, METAL metal) {
    const double base = PEDESTAL_TOP - 2, top = base - 132 * k, bowlBottom = base - 58 * k, w = 46 * k;
    for (int side : {-1, 1}) {
        cairo_arc(cr, CX + side * (w + 2), top + 30 * k, 15 * k, side < 0 ? PI * 0.5 : -PI * 0.5,
                  side < 0 ? PI * 1.5 : PI * 0.5);
        fSetRgb(cr, fMetalEdge(metal));
        cairo_set_line_width(cr, 6 * k);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, CX - w, top);
    cairo_line_to(cr, CX + w, top);
    cairo_curve_to(cr, CX + w, bowlBottom - 20 * k, CX + 16 * k, bowlBottom, CX + 8 * k, bowlBottom + 6 * k);
    cairo_line_to(cr, CX + 8 * k, base - 18 * k);
    cairo_line_to(cr, CX + 30 * k, base);
    cairo_line_to(cr, CX - 30 * k, base);
    cairo_line_to(cr, CX - 8 * k, base - 18 * k);
    cairo_line_to(cr, CX - 8 * k, bowlBottom + 6 * k);
    cairo_curve_to(cr, CX - 16 * k, bowlBottom, CX - w, bowlBottom - 20 * k, CX - w, top);
    cairo_close_path(cr);
    fFillMetal(cr, metal, top, base, 2);
    cairo_move_to(cr, CX - w + 10 * k, top + 8 * k);
    cairo_curve_to(cr, CX - w + 8 * k, top + 40 * k, CX - 20 * k, bowlBottom - 10 * k, CX - 12 * k, bowlBottom);
    fSetRgb(cr, 0xFFFFFF, 0.45);
    cairo_set_line_width(cr, 3 * k);
    cairo_stroke(cr);
    return top + 34 * k;
}

void fStarShape(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double a = -PI / 2 + i * PI / 5, r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

// Multiplier: a cup with a lightning bolt, growing.
void fBoltCup(cairo_t* cr, int step, METAL metal) {
    const double k = 0.78 + 0.07 * step, cy = fCup(cr, k, metal), s = 1.1 * k;
    cairo_move_to(cr, CX + 6 * s, cy - 22 * s);
    cairo_line_to(cr, CX - 12 * s, cy + 3 * s);
    cairo_line_to(cr, CX - 1 * s, cy + 3 * s);
    cairo_line_to(cr, CX - 7 * s, cy + 22 * s);
    cairo_line_to(cr, CX + 13 * s, cy - 4 * s);
    cairo_line_to(cr, CX + 2 * s, cy - 4 * s);
    cairo_close_path(cr);
    fSetRgb(cr, 0xFFF6C0);
    cairo_fill_preserve(cr);
    fSetRgb(cr, LACQUER);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Three-star levels: a cup with a star on it and one, two or three stars along its rim.
void fStarCup(cairo_t* cr, int step, METAL metal) {
    const double k = 0.74 + 0.06 * step, cy = fCup(cr, k, metal);
    fStarShape(cr, CX, cy, 18 * k, 8 * k);
    fSetRgb(cr, LACQUER);
    cairo_fill(cr);
    const double top = PEDESTAL_TOP - 2 - 132 * k;
    for (int i = 0; i < step + 1; ++i) {
        fStarShape(cr, CX + (i - step / 2.0) * 28, top - 9, 11, 4.6);
        fSetRgb(cr, 0xFFE680);
        cairo_fill_preserve(cr);
        fSetRgb(cr, GOLD_DARK);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// Daily streaks: a sun disc on a lacquer stand, its rim beaded with one jade bead per day of the
// streak (seven for the week in silver, thirty for the month in gold, with a crescent moon).
void fDailySun(cairo_t* cr, int step, METAL metal) {
    const double r = 44 + 6 * step, cy = PEDESTAL_TOP - 14 - r;
    for (int side : {-1, 1}) {  // the stand's two legs
        cairo_move_to(cr, CX + side * 12, cy + r * 0.6);
        cairo_line_to(cr, CX + side * 30, PEDESTAL_TOP);
        fSetRgb(cr, LACQUER_DARK);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    fGlow(cr, CX, cy, r + 14, 0xFFE6A0, 0.35);
    cairo_arc(cr, CX, cy, r, 0, 2 * PI);
    fFillMetal(cr, metal, cy - r, cy + r, 2.5);
    cairo_arc(cr, CX, cy, r * 0.66, 0, 2 * PI);
    fSetRgb(cr, 0x2A1608, 0.85);
    cairo_fill(cr);
    // The sun, and for the month the crescent moon beside it.
    const double sun = r * (step == 0 ? 0.42 : 0.3), sx = step == 0 ? CX : CX - r * 0.18;
    fGlow(cr, sx, cy, sun * 1.6, 0xFF9A40, 0.6);
    cairo_arc(cr, sx, cy, sun, 0, 2 * PI);
    fSetRgb(cr, LACQUER);
    cairo_fill(cr);
    if (step > 0) {
        // The crescent: the moon's disc with a smaller one cut out of its right side.
        const double mx = CX + r * 0.3, m = r * 0.24;
        cairo_push_group(cr);
        cairo_arc(cr, mx, cy, m, 0, 2 * PI);
        fSetRgb(cr, IVORY);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_arc(cr, mx + m * 0.5, cy - m * 0.25, m * 0.8, 0, 2 * PI);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
    const int days = step == 0 ? DAILY_WEEK : DAILY_MONTH;
    const double ring = r * 0.83, bead = step == 0 ? 4.6 : 2.6;
    for (int i = 0; i < days; ++i) {
        const double a = -PI / 2 + i * 2 * PI / days;
        cairo_arc(cr, CX + std::cos(a) * ring, cy + std::sin(a) * ring, bead, 0, 2 * PI);
        fSetRgb(cr, JADE);
        cairo_fill_preserve(cr);
        fSetRgb(cr, 0x123A28);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// The picture of trophy id (1..28).
int fPaintTrophy(cairo_t* cr, int id) {
    struct GROUP {
        int first, last;
        void (*paint)(cairo_t*, int, METAL);
    };
    static const GROUP GROUPS[] = {{1, 3, fCoins},   {4, 8, fSeal},      {15, 17, fTileStack},
                                   {18, 20, fMedal}, {21, 23, fBoltCup}, {24, 26, fStarCup}};
    if (id >= 9 && id <= 14) {
        fPedestal(cr, METAL::GOLD);
        fPackEmblem(cr, id - 9);
        return 0;
    }
    if (id == 27 || id == 28) {
        const METAL metal = id == 27 ? METAL::SILVER : METAL::GOLD;
        fPedestal(cr, metal);
        fDailySun(cr, id - 27, metal);
        return 0;
    }
    for (const GROUP& g : GROUPS) {
        if (id < g.first || id > g.last) continue;
        const METAL metal = fMetalOfStep(id - g.first);
        fPedestal(cr, metal);
        g.paint(cr, id - g.first, metal);
        return 0;
    }
    std::fprintf(stderr, "forge: no trophy %d\n", id);
    return -1;
}

// Concealed: a cup's silhouette under a dark veil with a question mark, on a dim pedestal.
void fPaintConcealed(cairo_t* cr, FONT_FILES& fonts, int& result) {
    fPedestal(cr, METAL::SILVER);
    cairo_push_group(cr);
    fCup(cr, 0.95, METAL::SILVER);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 1.0);
    // Darken the cup into a silhouette.
    cairo_rectangle(cr, 0, 0, TROPHY_WIDTH, PEDESTAL_TOP);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    fSetRgb(cr, 0x2A2420, 0.85);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    result = fLabel(cr, fonts, DEJAVU_SERIF_BOLD, "?", 46, CX, PEDESTAL_TOP - 98, 60, 0xC8B99A, 0x1A120C, 3);
    // The pedestal is dimmed as well.
    cairo_rectangle(cr, 0, PEDESTAL_TOP, TROPHY_WIDTH, TROPHY_HEIGHT - PEDESTAL_TOP);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    fSetRgb(cr, 0x201812, 0.5);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The shelf: a long lacquered plank with a gold edge and brackets, seen a little from above.
void fPaintShelf(CANVAS& c) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 6, SHELF_WIDTH, 18);
    cairo_pattern_t* top = cairo_pattern_create_linear(0, 6, 0, 24);
    cairo_pattern_add_color_stop_rgb(top, 0.0, 0.55, 0.30, 0.16);
    cairo_pattern_add_color_stop_rgb(top, 1.0, 0.40, 0.20, 0.10);
    cairo_set_source(cr, top);
    cairo_fill(cr);
    cairo_pattern_destroy(top);
    cairo_rectangle(cr, 0, 24, SHELF_WIDTH, 14);
    cairo_pattern_t* front = cairo_pattern_create_linear(0, 24, 0, 38);
    cairo_pattern_add_color_stop_rgb(front, 0.0, 0.62, 0.13, 0.10);
    cairo_pattern_add_color_stop_rgb(front, 1.0, 0.34, 0.05, 0.04);
    cairo_set_source(cr, front);
    cairo_fill(cr);
    cairo_pattern_destroy(front);
    for (double y : {24.0, 37.0}) {
        cairo_rectangle(cr, 0, y - 1, SHELF_WIDTH, 2);
        fGoldSource(cr, y - 1, y + 1);
        cairo_fill(cr);
    }
    for (double x = 60; x < SHELF_WIDTH; x += 200) {  // brackets under the plank
        cairo_move_to(cr, x - 10, 38);
        cairo_line_to(cr, x + 10, 38);
        cairo_line_to(cr, x, 47);
        cairo_close_path(cr);
        fGoldSource(cr, 38, 47);
        cairo_fill(cr);
    }
    fGrain(c, 0.06, 26);
}

}  // namespace

int fForgeTrophies(FONT_FILES& fonts, PACK_SET& set) {
    for (int id = 1; id <= TROPHIES; ++id) {
        CANVAS c(TROPHY_WIDTH, TROPHY_HEIGHT);
        if (fPaintTrophy(c.cr, id) != 0) return -1;
        char name[32];
        std::snprintf(name, sizeof name, "trophy%02d.png", id);
        if (fAddPicture(set, LAYOUT::TROPHIES, name, c.fPng()) != 0) return -1;
    }
    {
        CANVAS c(TROPHY_WIDTH, TROPHY_HEIGHT);
        int result = 0;
        fPaintConcealed(c.cr, fonts, result);
        if (result != 0 || fAddPicture(set, LAYOUT::TROPHIES, "concealed.png", c.fPng()) != 0) return -1;
    }
    CANVAS shelf(SHELF_WIDTH, SHELF_HEIGHT);
    fPaintShelf(shelf);
    return fAddPicture(set, LAYOUT::TROPHIES, "shelf.png", shelf.fPng());
}

}  // namespace FORGE::ART
