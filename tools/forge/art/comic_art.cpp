// The comics: a short wordless story of a traveller and the tea house of the six rooms; the game
// writes the captions from the string table. The opening page is three pictures on a black page:
// Comic1 (520 x 766, top-left corner at (1, 1)) the traveller climbing to the dark tea house at
// dusk; Comic2 (503 x 406, top-right corner at (1024, 1)) a parchment note turned by -0.235 radians
// (420 x 230, its middle at (240, 200) of the picture), the turn and place of the game's caption
// sprite, which writes the greeting on it; Comic3
// (504 x 360, bottom-right corner at (1025, 767)) the traveller at the door with the only light.
// Comic1-2.jpg (1024 x 768) is the second page: the hall of six doors, the first lamp lit. The
// closing Comic_finish.jpg shows the house with all six rooms shining and a scroll on the right
// where the game writes the farewell in red (around x 638, y 340 .. 450). The pages' next button
// is the level panels' nextbtn.png.
#include <cmath>

#include "tools/forge/art/art.h"
#include "tools/forge/art/canvas.h"
#include "tools/forge/layout.h"
#include "tools/forge/tile_paint.h"

namespace FORGE::ART {

namespace {

using namespace PALETTE;

constexpr unsigned NIGHT = 0x141A33, DUSK = 0x5A3A6A, EMBER = 0xF2A24A, WOOD = 0x5A2E1A, WOOD_DARK = 0x2E160C;
// The six rooms' colours in pack order: lotus, shadoof, bamboo, phoenix, cherry, dragon.
constexpr unsigned ROOM_COLOURS[6] = {0xF08CB0, 0xF2B040, 0x6CCB6A, 0xF0502A, 0xF7B6CF, 0x4A8CF0};

void fVertical(cairo_t* cr, double x, double y, double w, double h, unsigned top, unsigned bottom) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, ((top >> 16) & 0xFF) / 255.0, ((top >> 8) & 0xFF) / 255.0,
                                     (top & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((bottom >> 16) & 0xFF) / 255.0, ((bottom >> 8) & 0xFF) / 255.0,
                                     (bottom & 0xFF) / 255.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A ridge of hills across [x0, x1] around height y, seeded so each ridge has its own outline.
void fRidge(cairo_t* cr, double x0, double x1, double y, double amplitude, double bottom, unsigned rgb, int seed) {
    cairo_move_to(cr, x0, bottom);
    for (double x = x0; x <= x1 + 8; x += 8) {
        const double t = x * 0.011 + seed;
        cairo_line_to(
            cr, x,
            y - amplitude * (0.55 * std::sin(t) + 0.3 * std::sin(t * 2.3 + 1) + 0.15 * std::sin(t * 5.1 + seed)));
    }
    cairo_line_to(cr, x1 + 8, bottom);
    cairo_close_path(cr);
    fSetRgb(cr, rgb);
    cairo_fill(cr);
}

// A curved roof from x0 to x1 with its eaves at y, upturned at the ends.
void fRoof(cairo_t* cr, double x0, double x1, double y, double height, unsigned rgb) {
    const double w = x1 - x0;
    cairo_move_to(cr, x0 - w * 0.06, y - height * 0.35);
    cairo_curve_to(cr, x0 + w * 0.1, y, x0 + w * 0.2, y, x0 + w * 0.3, y - height * 0.1);
    cairo_line_to(cr, x0 + w * 0.38, y - height);
    cairo_line_to(cr, x1 - w * 0.38, y - height);
    cairo_line_to(cr, x1 - w * 0.3, y - height * 0.1);
    cairo_curve_to(cr, x1 - w * 0.2, y, x1 - w * 0.1, y, x1 + w * 0.06, y - height * 0.35);
    cairo_line_to(cr, x1 - w * 0.05, y + height * 0.12);
    cairo_line_to(cr, x0 + w * 0.05, y + height * 0.12);
    cairo_close_path(cr);
    fSetRgb(cr, rgb);
    cairo_fill(cr);
}

// The tea house: two storeys of three rooms under curved roofs, centred on cx, standing on y,
// `width` wide. Lit rooms glow in their pack colour; dark ones are shuttered.
void fTeaHouse(cairo_t* cr, double cx, double y, double width, int litRooms, bool lanterns) {
    const double w = width, floorH = w * 0.3, x0 = cx - w / 2;
    for (int storey = 0; storey < 2; ++storey) {
        const double inset = storey * w * 0.08, top = y - (storey + 1) * (floorH + w * 0.06) + w * 0.06;
        cairo_rectangle(cr, x0 + inset, top, w - 2 * inset, floorH);
        fSetRgb(cr, WOOD);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {
            const int room = storey * 3 + i;
            const double ww = (w - 2 * inset) / 3, wx = x0 + inset + i * ww + ww * 0.18, wy = top + floorH * 0.2;
            const double winW = ww * 0.64, winH = floorH * 0.62;
            if (room < litRooms) fGlow(cr, wx + winW / 2, wy + winH / 2, winW * 0.95, ROOM_COLOURS[room], 0.55);
            cairo_rectangle(cr, wx, wy, winW, winH);
            fSetRgb(cr, room < litRooms ? 0xFFE6A8 : 0x1A1410);
            cairo_fill(cr);
            if (room < litRooms) {
                cairo_rectangle(cr, wx + 2, wy + 2, winW - 4, winH - 4);
                fSetRgb(cr, ROOM_COLOURS[room], 0.45);
                cairo_fill(cr);
            }
            // Lattice.
            for (int k = 1; k < 3; ++k) {
                cairo_move_to(cr, wx + winW * k / 3, wy);
                cairo_line_to(cr, wx + winW * k / 3, wy + winH);
            }
            cairo_move_to(cr, wx, wy + winH / 2);
            cairo_line_to(cr, wx + winW, wy + winH / 2);
            fSetRgb(cr, WOOD_DARK);
            cairo_set_line_width(cr, std::max(1.0, w * 0.006));
            cairo_stroke(cr);
        }
        fRoof(cr, x0 + inset - w * 0.04, x0 + w - inset + w * 0.04, top, w * 0.11, 0x3A1410);
        if (lanterns)
            for (double lx : {x0 + inset + w * 0.02, x0 + w - inset - w * 0.02}) {
                fGlow(cr, lx, top + w * 0.05, w * 0.06, EMBER, 0.7);
                cairo_save(cr);
                cairo_translate(cr, lx, top + w * 0.05);
                cairo_scale(cr, 1.0, 1.3);
                cairo_arc(cr, 0, 0, w * 0.018, 0, 2 * PI);
                cairo_restore(cr);
                fSetRgb(cr, LACQUER);
                cairo_fill(cr);
            }
    }
    // Pillars and the foundation.
    cairo_rectangle(cr, x0 - w * 0.03, y - w * 0.02, w * 1.06, w * 0.04);
    fSetRgb(cr, 0x3A2A20);
    cairo_fill(cr);
}

// The traveller, `h` tall, feet at (x, y): straw hat, indigo robe, bundle, staff. facing: 1 right, -1 left.
void fTraveller(cairo_t* cr, double x, double y, double h, int facing, bool lantern) {
    const double k = h / 100;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, facing * k, k);
    // Staff.
    cairo_move_to(cr, 24, 2);
    cairo_line_to(cr, 30, -86);
    fSetRgb(cr, 0x6A4424);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    // Legs and robe.
    cairo_move_to(cr, -14, 0);
    cairo_line_to(cr, -8, -52);
    cairo_line_to(cr, 12, -52);
    cairo_line_to(cr, 16, 0);
    cairo_close_path(cr);
    fSetRgb(cr, 0x27325A);
    cairo_fill(cr);
    cairo_move_to(cr, -12, -48);
    cairo_curve_to(cr, -14, -66, -10, -74, 0, -76);
    cairo_curve_to(cr, 10, -74, 14, -66, 12, -48);
    cairo_close_path(cr);
    fSetRgb(cr, 0x33427A);
    cairo_fill(cr);
    cairo_rectangle(cr, -11, -52, 23, 4);  // sash
    fSetRgb(cr, LACQUER);
    cairo_fill(cr);
    // Bundle on the back.
    cairo_arc(cr, -13, -64, 9, 0, 2 * PI);
    fSetRgb(cr, 0xB08A5A);
    cairo_fill(cr);
    // Arm reaching to the staff (or holding the lantern up).
    cairo_move_to(cr, 4, -68);
    cairo_line_to(cr, lantern ? 22 : 26, lantern ? -72 : -56);
    fSetRgb(cr, 0x33427A);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Head and hat.
    cairo_arc(cr, 2, -82, 6.5, 0, 2 * PI);
    fSetRgb(cr, 0xE8C29A);
    cairo_fill(cr);
    cairo_move_to(cr, -20, -82);
    cairo_line_to(cr, 2, -98);
    cairo_line_to(cr, 24, -82);
    cairo_close_path(cr);
    fSetRgb(cr, 0xD9B45A);
    cairo_fill_preserve(cr);
    fSetRgb(cr, 0x7A5A22);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (lantern) {
        cairo_move_to(cr, 24, -72);
        cairo_line_to(cr, 24, -62);
        fSetRgb(cr, 0x3A2A20);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        fGlow(cr, 24, -54, 30, EMBER, 0.8);
        cairo_save(cr);
        cairo_translate(cr, 24, -54);
        cairo_scale(cr, 1.0, 1.25);
        cairo_arc(cr, 0, 0, 7, 0, 2 * PI);
        cairo_restore(cr);
        fSetRgb(cr, 0xFFD27A);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A panel's frame: ink line and a thin gold line inside, on a panel drawn inside (x, y, w, h).
void fPanelFrame(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x + 1.5, y + 1.5, w - 3, h - 3);
    fSetRgb(cr, 0x0C0806);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + 5.5, y + 5.5, w - 11, h - 11);
    fSetRgb(cr, GOLD, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void fStars(cairo_t* cr, double x, double y, double w, double h, int count, int seed) {
    for (int i = 0; i < count; ++i) {
        const double sx = x + fHash(i, 1, seed) * w, sy = y + fHash(i, 2, seed) * h, r = 0.6 + fHash(i, 3, seed) * 1.3;
        cairo_arc(cr, sx, sy, r, 0, 2 * PI);
        fSetRgb(cr, 0xFFF6E0, 0.5 + 0.5 * fHash(i, 4, seed));
        cairo_fill(cr);
    }
}

constexpr double M = 6;  // the black gutter left around each panel of the first page

// Comic1: the climb at dusk.
BYTES fComic1() {
    CANVAS c(520, 766);
    cairo_t* cr = c.cr;
    const double x = M, y = M, w = 520 - 2 * M, h = 766 - 2 * M;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    fVertical(cr, x, y, w, h * 0.62, 0x2A2450, 0xF0A060);
    fStars(cr, x, y, w, h * 0.25, 40, 1);
    fGlow(cr, x + w * 0.72, y + h * 0.2, 90, 0xFFE9B0, 0.5);
    cairo_arc(cr, x + w * 0.72, y + h * 0.2, 44, 0, 2 * PI);
    fSetRgb(cr, 0xFFF1CC);
    cairo_fill(cr);
    fRidge(cr, x, x + w, y + h * 0.44, 60, y + h, 0x6A4A78, 3);
    // The tea house on a crag of the far ridge, its windows dark.
    cairo_move_to(cr, x + w * 0.34 - 110, y + h * 0.5);
    cairo_curve_to(cr, x + w * 0.34 - 90, y + h * 0.39, x + w * 0.34 + 90, y + h * 0.39, x + w * 0.34 + 120,
                   y + h * 0.5);
    cairo_close_path(cr);
    fSetRgb(cr, 0x5A3E68);
    cairo_fill(cr);
    fTeaHouse(cr, x + w * 0.34, y + h * 0.435, 150, 0, false);
    fRidge(cr, x, x + w, y + h * 0.56, 40, y + h, 0x4A3058, 7);
    fRidge(cr, x, x + w, y + h * 0.7, 30, y + h, 0x2E1E3A, 11);
    // The winding path up to the house.
    cairo_move_to(cr, x + w * 0.62, y + h);
    cairo_curve_to(cr, x + w * 0.2, y + h * 0.85, x + w * 0.8, y + h * 0.7, x + w * 0.45, y + h * 0.56);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.5, x + w * 0.4, y + h * 0.42, x + w * 0.34, y + h * 0.38);
    fSetRgb(cr, 0xC9A070, 0.55);
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Pines at the side and the traveller on the path.
    for (int i = 0; i < 3; ++i) {
        const double px = x + 30 + i * 34, py = y + h - 40 - i * 70;
        for (int t = 0; t < 3; ++t) {
            cairo_move_to(cr, px - 30 + t * 6, py - t * 28);
            cairo_line_to(cr, px, py - 50 - t * 28);
            cairo_line_to(cr, px + 30 - t * 6, py - t * 28);
            cairo_close_path(cr);
        }
        fSetRgb(cr, 0x15261E);
        cairo_fill(cr);
    }
    fTraveller(cr, x + w * 0.58, y + h * 0.9, 190, -1, false);
    cairo_restore(cr);
    fPanelFrame(cr, x, y, w, h);
    return c.fPng();
}

// Comic2: the parchment note the greeting is written on, turned like the caption.
BYTES fComic2() {
    CANVAS c(503, 406);
    cairo_t* cr = c.cr;
    // The note: 420 x 230 round (240, 200), turned by -0.235, so that even turned it stays inside
    // the picture; the game writes the greeting in its middle, 372 x 146 round 12 above its centre,
    // clear of the border, the blossoms and the seal.
    cairo_save(cr);
    cairo_translate(cr, 240, 200);
    cairo_rotate(cr, -0.235);
    const double w = 420, h = 230;
    fRoundedRect(cr, -w / 2 + 6, -h / 2 + 8, w, h, 6);
    fSetRgb(cr, 0x000000, 0.45);
    cairo_fill(cr);
    fRoundedRect(cr, -w / 2, -h / 2, w, h, 6);
    cairo_pattern_t* paper = cairo_pattern_create_radial(0, 0, 40, 0, 0, w * 0.6);
    cairo_pattern_add_color_stop_rgb(paper, 0.0, 0.98, 0.94, 0.83);
    cairo_pattern_add_color_stop_rgb(paper, 1.0, 0.86, 0.76, 0.56);
    cairo_set_source(cr, paper);
    cairo_fill(cr);
    cairo_pattern_destroy(paper);
    fRoundedRect(cr, -w / 2 + 9, -h / 2 + 9, w - 18, h - 18, 4);
    fSetRgb(cr, LACQUER, 0.7);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // A faint plum branch along the top and the red seal in the corner below, clear of the text.
    cairo_move_to(cr, w / 2 - 14, -h / 2 + 16);
    cairo_curve_to(cr, w / 2 - 60, -h / 2 + 20, w / 2 - 90, -h / 2 + 14, w / 2 - 130, -h / 2 + 22);
    fSetRgb(cr, 0x4A2A1A, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double t : {0.3, 0.6, 0.95}) fBlossom(cr, w / 2 - 14 - 116 * t, -h / 2 + 18 + 4 * t, 6, 0xF0A0B8, GOLD);
    fRoundedRect(cr, w / 2 - 52, h / 2 - 48, 34, 34, 4);
    fSetRgb(cr, LACQUER, 0.85);
    cairo_fill(cr);
    cairo_rectangle(cr, w / 2 - 46, h / 2 - 42, 22, 22);
    fSetRgb(cr, 0xFBE3C8, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    fGrain(c, 0.04, 12);
    return c.fPng();
}

// Comic3: night at the door; the traveller's lantern is the only light.
BYTES fComic3() {
    CANVAS c(504, 360);
    cairo_t* cr = c.cr;
    const double x = M, y = M, w = 504 - 2 * M, h = 360 - 2 * M;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    fVertical(cr, x, y, w, h, NIGHT, 0x2A2440);
    fStars(cr, x, y, w, h * 0.3, 30, 2);
    fTeaHouse(cr, x + w * 0.55, y + h - 30, 330, 0, false);
    // The door between the lower rooms stands dark; steps lead up to it.
    cairo_rectangle(cr, x, y + h - 32, w, 32);
    fSetRgb(cr, 0x1A1418);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, x + w * 0.55 - 60 + i * 8, y + h - 32 + i * 10, 120 - i * 16, 10);
        fSetRgb(cr, 0x5A4A40);
        cairo_fill(cr);
    }
    fTraveller(cr, x + w * 0.2, y + h - 8, 150, 1, true);
    cairo_restore(cr);
    fPanelFrame(cr, x, y, w, h);
    return c.fPng();
}

// A low table with a small layout of tiles, seen from the front.
void fTilesTable(cairo_t* cr, double cx, double top, double w) {
    fRoundedRect(cr, cx - w / 2, top, w, 22, 4);
    fSetRgb(cr, LACQUER_DARK);
    cairo_fill(cr);
    for (double lx : {cx - w / 2 + 20, cx + w / 2 - 34}) {
        cairo_rectangle(cr, lx, top + 22, 14, 70);
        fSetRgb(cr, WOOD_DARK);
        cairo_fill(cr);
    }
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 8 - 2 * layer; ++i) {
            const double tx = cx - (8 - 2 * layer) * 13 + i * 26 + layer * 3, ty = top - 34 - layer * 10;
            fRoundedRect(cr, tx, ty, 24, 32, 3);
            fSetRgb(cr, JADE);
            cairo_fill(cr);
            fRoundedRect(cr, tx + 2, ty - 3, 22, 30, 3);
            fSetRgb(cr, IVORY);
            cairo_fill(cr);
            cairo_arc(cr, tx + 13, ty + 12, 5, 0, 2 * PI);
            fSetRgb(cr, (i + layer) % 3 == 0 ? LACQUER : (i + layer) % 3 == 1 ? NAVY : JADE);
            cairo_fill(cr);
        }
}

// A round doorway of one room with its colour, lit or dark.
void fDoorway(cairo_t* cr, double cx, double cy, double r, unsigned colour, bool lit) {
    cairo_arc(cr, cx, cy, r + 8, 0, 2 * PI);
    fGoldSource(cr, cy - r - 8, cy + r + 8);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    if (lit) {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 4, cx, cy, r);
        cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 0.95, 0.8);
        cairo_pattern_add_color_stop_rgb(p, 1.0, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                                         (colour & 0xFF) / 255.0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else {
        fSetRgb(cr, 0x100C0C);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        fSetRgb(cr, colour, 0.18);
        cairo_fill(cr);
    }
}

// Comic1-2: inside, the hall of six doors; the traveller lights the first room at the tile table.
BYTES fComicHall() {
    CANVAS c(1024, 768);
    cairo_t* cr = c.cr;
    fVertical(cr, 0, 0, 1024, 520, 0x3A2014, 0x6A3A20);
    fVertical(cr, 0, 520, 1024, 248, 0x4A2A18, 0x24120A);
    for (double px = 0; px < 1024; px += 170) {  // pillars
        cairo_rectangle(cr, px - 12, 0, 24, 520);
        fSetRgb(cr, LACQUER_DARK);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 0, 1024, 40);
    fSetRgb(cr, 0x2A100A);
    cairo_fill(cr);
    for (int room = 0; room < 6; ++room) fDoorway(cr, 100 + room * 165, 250, 62, ROOM_COLOURS[room], room == 0);
    fGlow(cr, 100, 250, 190, ROOM_COLOURS[0], 0.35);
    cairo_rectangle(cr, 0, 518, 1024, 4);
    fGoldSource(cr, 518, 522);
    cairo_fill(cr);
    fTilesTable(cr, 560, 600, 300);
    fTraveller(cr, 250, 700, 260, 1, true);
    fGrain(c, 0.03, 13);
    return c.fJpeg(88);
}

// Comic_finish: the house shines in all six colours; the scroll on the right carries the farewell.
BYTES fComicFinish() {
    CANVAS c(1024, 768);
    cairo_t* cr = c.cr;
    fVertical(cr, 0, 0, 1024, 768, NIGHT, DUSK);
    fStars(cr, 0, 0, 1024, 300, 120, 3);
    for (int i = 0; i < 6; ++i) {  // fireworks in the rooms' colours
        const double fx = 80 + i * 160 + fHash(i, 5, 9) * 60, fy = 60 + fHash(i, 6, 9) * 120;
        for (int r = 0; r < 12; ++r) {
            const double a = r * PI / 6;
            cairo_move_to(cr, fx + std::cos(a) * 8, fy + std::sin(a) * 8);
            cairo_line_to(cr, fx + std::cos(a) * 34, fy + std::sin(a) * 34);
        }
        fSetRgb(cr, ROOM_COLOURS[i], 0.85);
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    fRidge(cr, 0, 1024, 600, 40, 768, 0x2A1E3A, 5);
    fTeaHouse(cr, 200, 640, 330, 6, true);
    fTraveller(cr, 420, 700, 130, -1, true);
    // The scroll: parchment between two lacquer rods, hanging from a cord.
    const double sx = 378, sw = 520, sy = 300, sh = 190;
    cairo_move_to(cr, sx + sw / 2, sy - 60);
    cairo_line_to(cr, sx + 30, sy - 8);
    cairo_move_to(cr, sx + sw / 2, sy - 60);
    cairo_line_to(cr, sx + sw - 30, sy - 8);
    fSetRgb(cr, GOLD_DARK);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, sx, sy, sw, sh);
    cairo_pattern_t* paper = cairo_pattern_create_linear(sx, 0, sx + sw, 0);
    cairo_pattern_add_color_stop_rgb(paper, 0.0, 0.88, 0.80, 0.62);
    cairo_pattern_add_color_stop_rgb(paper, 0.5, 0.99, 0.96, 0.87);
    cairo_pattern_add_color_stop_rgb(paper, 1.0, 0.88, 0.80, 0.62);
    cairo_set_source(cr, paper);
    cairo_fill(cr);
    cairo_pattern_destroy(paper);
    cairo_rectangle(cr, sx + 10.5, sy + 10.5, sw - 21, sh - 21);
    fSetRgb(cr, GOLD_DARK, 0.7);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (double ry : {sy - 10, sy + sh - 2}) {
        fRoundedRect(cr, sx - 14, ry, sw + 28, 12, 6);
        fSetRgb(cr, LACQUER_DARK);
        cairo_fill(cr);
        for (double rx : {sx - 18, sx + sw + 8}) {
            fRoundedRect(cr, rx, ry - 2, 10, 16, 3);
            fGoldSource(cr, ry - 2, ry + 14);
            cairo_fill(cr);
        }
    }
    fGrain(c, 0.03, 14);
    return c.fJpeg(88);
}

}  // namespace

int fForgeComics(FONT_FILES&, PACK_SET& set) {
    if (fAddPicture(set, LAYOUT::SURFACES, "Comic1.png", fComic1()) != 0 ||
        fAddPicture(set, LAYOUT::SURFACES, "Comic2.png", fComic2()) != 0 ||
        fAddPicture(set, LAYOUT::SURFACES, "Comic3.png", fComic3()) != 0 ||
        fAddPicture(set, LAYOUT::SURFACES, "Comic1-2.jpg", fComicHall()) != 0 ||
        fAddPicture(set, LAYOUT::SURFACES, "Comic_finish.jpg", fComicFinish()) != 0)
        return -1;
    return 0;
}

}  // namespace FORGE::ART
