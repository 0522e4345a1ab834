// The level editor's pictures, in the folder pack "data/editor/" that the editor registers without
// a password, and the two it takes from "data/buttons/" (the check box and the palette button).
// The menu is a 220 x 1024 parchment column at the left edge; its buttons are five-frame strips
// with symbols rather than words, so they read in both languages: load (56 x 36) and save (72 x 36)
// at y 50, level up and down (44 x 36) at y 135, the three tools (36 x 36: bonus, normal, special
// tile) at y 175 under the gold ring marker (37 x 37), clear (56 x 36) and the palette button
// BTN_4 (44 x 56) at y 420. The palette opens as tooltip-bubble.png (300 x 350, top-left at
// (110, 330), its tail at the palette button) with palette.png on it: 9 x 5 cells of 25 x 40 whose cell i + 1 shows palette entry i
// (the 42 classic faces, then the free tile); cells 0 and 44 stay empty. empty-chip.png and
// free-chip.png (sizeX x sizeY) show tiles without a fixed face, covered and free. plate.png is a
// white square the editor stretches and tints under its notices, tooltips and report; rooms.png
// shows the six rooms side by side (ROOM_THUMB_WIDTH x ROOM_THUMB_HEIGHT each, pack order), the
// editor's choice of the level's room.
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

constexpr unsigned OUTLINE = 0x24140A;
constexpr double EDGE = 2.5;  // how much wider the outline of a drawn stroke is
constexpr int CELL_WIDTH = 25, CELL_HEIGHT = 40, PALETTE_COLUMNS = 9, PALETTE_ROWS = 5;
constexpr int ROOM_THUMB_WIDTH = 96, ROOM_THUMB_HEIGHT = 72;

void fParchment(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_pattern_t* paper = cairo_pattern_create_linear(x, 0, x + w, 0);
    cairo_pattern_add_color_stop_rgb(paper, 0.0, 0.88, 0.80, 0.62);
    cairo_pattern_add_color_stop_rgb(paper, 0.5, 0.97, 0.93, 0.82);
    cairo_pattern_add_color_stop_rgb(paper, 1.0, 0.88, 0.80, 0.62);
    cairo_set_source(cr, paper);
    cairo_fill(cr);
    cairo_pattern_destroy(paper);
}

// A small lacquer button with a symbol painted by symbol(cr, cx, cy).
template <typename SYMBOL>
int fForgeButton(PACK_SET& set, const char* pack, const char* name, int w, int h, unsigned plate, SYMBOL symbol) {
    CANVAS c(5 * w, h);
    const int result = fPaintButtonStrip(c, w, false, [&](cairo_t* cr, double fw, double fh, double shift, int) {
        fLacquerPlate(cr, 1.5, 1.5 + shift, fw - 3, fh - 4, 6, plate);
        symbol(cr, fw / 2, fh / 2 + shift - 0.5);
        return 0;
    });
    return result != 0 ? -1 : fAddPicture(set, pack, name, c.fPng());
}

// An arrow into (down) or out of (up) a tray: save and load.
void fTrayArrow(cairo_t* cr, double cx, double cy, bool down) {
    cairo_move_to(cr, cx - 11, cy + 2);
    cairo_line_to(cr, cx - 11, cy + 10);
    cairo_line_to(cr, cx + 11, cy + 10);
    cairo_line_to(cr, cx + 11, cy + 2);
    fOutlinedStroke(cr, 2.5, IVORY, EDGE);
    const double tip = down ? cy + 5 : cy - 12, tail = down ? cy - 12 : cy + 5, d = down ? -6 : 6;
    cairo_move_to(cr, cx, tail);
    cairo_line_to(cr, cx, tip);
    cairo_move_to(cr, cx - 6, tip + d);
    cairo_line_to(cr, cx, tip);
    cairo_line_to(cr, cx + 6, tip + d);
    fOutlinedStroke(cr, 2.5, 0xFFE680, EDGE);
}

// Stacked layers with a chevron: level up and down.
void fLayers(cairo_t* cr, double cx, double cy, bool up) {
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx - 12, cy + 8 - i * 5);
        cairo_line_to(cr, cx - 2, cy + 8 - i * 5);
    }
    fOutlinedStroke(cr, 2, IVORY, EDGE);
    const double d = up ? -1 : 1;
    cairo_move_to(cr, cx + 4, cy + 3 * d * -1 + d * -3);
    cairo_line_to(cr, cx + 10, cy + d * 5);
    cairo_line_to(cr, cx + 16, cy + 3 * d * -1 + d * -3);
    fOutlinedStroke(cr, 3, 0xFFE680, EDGE);
}

// A tile seen from the front, for the tool buttons.
void fToolTile(cairo_t* cr, double cx, double cy, unsigned body, bool star) {
    fRoundedRect(cr, cx - 8, cy - 10, 18, 24, 3);
    fSetRgb(cr, body);
    cairo_fill(cr);
    fRoundedRect(cr, cx - 10, cy - 12, 18, 24, 3);
    fSetRgb(cr, IVORY);
    cairo_fill_preserve(cr);
    fSetRgb(cr, OUTLINE);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (star) {
        for (int i = 0; i < 10; ++i) {
            const double a = -PI / 2 + i * PI / 5, r = i % 2 ? 2.5 : 6;
            cairo_line_to(cr, cx - 1 + std::cos(a) * r, cy + std::sin(a) * r);
        }
        cairo_close_path(cr);
        fSetRgb(cr, LACQUER);
        cairo_fill(cr);
    } else {
        cairo_arc(cr, cx - 1, cy, 4, 0, 2 * PI);
        fSetRgb(cr, body);
        cairo_fill(cr);
    }
}

int fForgeMenuButtons(PACK_SET& set) {
    const char* E = LAYOUT::EDITOR;
    if (fForgeButton(set, E, "BTN_load.png", 56, 36, JADE,
                     [](cairo_t* cr, double x, double y) { fTrayArrow(cr, x, y, false); }) != 0 ||
        fForgeButton(set, E, "save_btn.png", 72, 36, JADE,
                     [](cairo_t* cr, double x, double y) { fTrayArrow(cr, x, y, true); }) != 0 ||
        fForgeButton(set, E, "lvl_up.png", 44, 36, NAVY,
                     [](cairo_t* cr, double x, double y) { fLayers(cr, x - 3, y, true); }) != 0 ||
        fForgeButton(set, E, "lvl_dwn.png", 44, 36, NAVY,
                     [](cairo_t* cr, double x, double y) { fLayers(cr, x - 3, y, false); }) != 0)
        return -1;
    const auto clear = [](cairo_t* cr, double x, double y) {
        cairo_move_to(cr, x - 8, y - 8);
        cairo_line_to(cr, x + 8, y + 8);
        cairo_move_to(cr, x + 8, y - 8);
        cairo_line_to(cr, x - 8, y + 8);
        fOutlinedStroke(cr, 3.5, IVORY, EDGE);
    };
    if (fForgeButton(set, E, "BTN_clear.png", 56, 36, LACQUER, clear) != 0) return -1;
    struct TOOL {
        const char* name;
        unsigned body;
        bool star;
    };
    for (const TOOL& t :
         {TOOL{"bonus_btn.png", GOLD, false}, TOOL{"normal_btn.png", JADE, false}, TOOL{"spec_btn.png", LACQUER, true}})
        if (fForgeButton(set, E, t.name, 36, 36, 0x4A2A1A,
                         [&](cairo_t* cr, double x, double y) { fToolTile(cr, x + 1, y, t.body, t.star); }) != 0)
            return -1;
    // The palette button: an empty seat where the selected entry's picture is drawn.
    const auto seat = [](cairo_t* cr, double x, double y) {
        fRoundedRect(cr, x - 14.5, y - 21.5, 29, 43, 3);
        fSetRgb(cr, 0x1A0E08, 0.6);
        cairo_fill(cr);
    };
    return fForgeButton(set, LAYOUT::STORE_BUTTONS, "BTN_4.png", 44, 56, 0x4A2A1A, seat);
}

// The check box: a gold-rimmed ivory square; the checked frame (3) carries a lacquer tick.
int fForgeCheckBox(PACK_SET& set) {
    CANVAS c(5 * 18, 18);
    const int result = fPaintButtonStrip(c, 18, true, [](cairo_t* cr, double, double, double, int state) {
        fRoundedRect(cr, 1.5, 1.5, 15, 15, 3);
        fSetRgb(cr, IVORY);
        cairo_fill_preserve(cr);
        fGoldSource(cr, 1, 17);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        if (state == 3) {
            cairo_move_to(cr, 4.5, 9);
            cairo_line_to(cr, 8, 12.5);
            cairo_line_to(cr, 14, 4.5);
            fSetRgb(cr, LACQUER);
            cairo_set_line_width(cr, 2.6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        return 0;
    });
    return result != 0 ? -1 : fAddPicture(set, LAYOUT::STORE_BUTTONS, "checkbox.png", c.fPng());
}

int fForgeMenuPieces(PACK_SET& set) {
    const char* E = LAYOUT::EDITOR;
    {
        // The menu column: parchment with a lacquer edge on the right and gold rules between groups.
        CANVAS c(220, 1024);
        cairo_t* cr = c.cr;
        fParchment(cr, 0, 0, 212, 1024);
        cairo_rectangle(cr, 208, 0, 12, 1024);
        cairo_pattern_t* edge = cairo_pattern_create_linear(208, 0, 220, 0);
        cairo_pattern_add_color_stop_rgb(edge, 0.0, 0.62, 0.13, 0.10);
        cairo_pattern_add_color_stop_rgb(edge, 1.0, 0.34, 0.05, 0.04);
        cairo_set_source(cr, edge);
        cairo_fill(cr);
        cairo_rectangle(cr, 206, 0, 2, 1024);
        fGoldSource(cr, 0, 1024);
        cairo_fill(cr);
        // Centred at (60, 512), the column's picture y is the screen's y and its x the screen's
        // x + 50: gold rules between the groups of the menu.
        for (double y : {115.0, 200.0, 395.0, 595.0}) {
            cairo_rectangle(cr, 56, y, 146, 1.5);
            fSetRgb(cr, GOLD_DARK, 0.7);
            cairo_fill(cr);
        }
        fGrain(c, 0.04, 31);
        if (fAddPicture(set, E, "editMenuBack.png", c.fPng()) != 0) return -1;
    }
    {
        // The palette's bubble: parchment with a lacquer rim and a tail on its left side, at the
        // height of the palette button beside it (the bubble's top left rests at (110, 330)).
        CANVAS c(300, 350);
        cairo_t* cr = c.cr;
        cairo_move_to(cr, 1, 90);
        cairo_line_to(cr, 16, 72);
        cairo_line_to(cr, 16, 108);
        cairo_close_path(cr);
        fSetRgb(cr, 0xF4EBD4);
        cairo_fill_preserve(cr);
        fSetRgb(cr, LACQUER_DARK);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        fRoundedRect(cr, 12, 4, 284, 342, 14);
        fSetRgb(cr, 0xF4EBD4);
        cairo_fill_preserve(cr);
        fSetRgb(cr, LACQUER_DARK);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        fRoundedRect(cr, 18, 10, 272, 330, 10);
        fSetRgb(cr, GOLD, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        fGrain(c, 0.03, 32);
        if (fAddPicture(set, E, "tooltip-bubble.png", c.fPng()) != 0) return -1;
    }
    {
        CANVAS c(37, 37);
        cairo_arc(c.cr, 18.5, 18.5, 16.5, 0, 2 * PI);
        fSetRgb(c.cr, 0xFFE680, 0.35);
        cairo_set_line_width(c.cr, 4);
        cairo_stroke_preserve(c.cr);
        fGoldSource(c.cr, 2, 35);
        cairo_set_line_width(c.cr, 2.2);
        cairo_stroke(c.cr);
        if (fAddPicture(set, E, "circle.png", c.fPng()) != 0) return -1;
    }
    {
        CANVAS c(170, 28);
        fRoundedRect(c.cr, 1, 1, 168, 26, 4);
        fSetRgb(c.cr, 0xFFFBF0);
        cairo_fill_preserve(c.cr);
        fSetRgb(c.cr, GOLD_DARK);
        cairo_set_line_width(c.cr, 1.6);
        cairo_stroke(c.cr);
        cairo_move_to(c.cr, 4, 4);
        cairo_line_to(c.cr, 166, 4);
        fSetRgb(c.cr, 0x000000, 0.12);
        cairo_set_line_width(c.cr, 2);
        cairo_stroke(c.cr);
        if (fAddPicture(set, E, "textbox.png", c.fPng()) != 0) return -1;
    }
    return 0;
}

// The task icons beside the check boxes (20 x 20): a coin, an hourglass, footsteps.
int fForgeTaskIcons(PACK_SET& set) {
    {
        CANVAS c(20, 20);
        cairo_arc(c.cr, 10, 10, 8.5, 0, 2 * PI);
        fGoldSource(c.cr, 1, 19);
        cairo_fill_preserve(c.cr);
        fSetRgb(c.cr, GOLD_DARK);
        cairo_set_line_width(c.cr, 1.2);
        cairo_stroke(c.cr);
        cairo_rectangle(c.cr, 7.5, 7.5, 5, 5);
        fSetRgb(c.cr, OUTLINE);
        cairo_fill(c.cr);
        if (fAddPicture(set, LAYOUT::EDITOR, "money.png", c.fPng()) != 0) return -1;
    }
    {
        CANVAS c(20, 20);
        cairo_t* cr = c.cr;
        cairo_move_to(cr, 4, 2.5);
        cairo_line_to(cr, 16, 2.5);
        cairo_line_to(cr, 11, 10);
        cairo_line_to(cr, 16, 17.5);
        cairo_line_to(cr, 4, 17.5);
        cairo_line_to(cr, 9, 10);
        cairo_close_path(cr);
        fSetRgb(cr, IVORY);
        cairo_fill_preserve(cr);
        fSetRgb(cr, OUTLINE);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_move_to(cr, 6.5, 16.5);
        cairo_line_to(cr, 13.5, 16.5);
        cairo_line_to(cr, 10, 12);
        cairo_close_path(cr);
        fSetRgb(cr, AMBER);
        cairo_fill(cr);
        if (fAddPicture(set, LAYOUT::EDITOR, "time.png", c.fPng()) != 0) return -1;
    }
    CANVAS c(20, 20);
    for (int foot = 0; foot < 2; ++foot) {
        const double x = foot ? 13 : 7, y = foot ? 6 : 12;
        cairo_save(c.cr);
        cairo_translate(c.cr, x, y);
        cairo_scale(c.cr, 0.62, 1.0);
        cairo_arc(c.cr, 0, 0, 5, 0, 2 * PI);
        cairo_restore(c.cr);
        fSetRgb(c.cr, JADE_DARK);
        cairo_fill(c.cr);
        cairo_arc(c.cr, x, y + 6.5, 1.8, 0, 2 * PI);
        cairo_fill(c.cr);
    }
    return fAddPicture(set, LAYOUT::EDITOR, "walk.png", c.fPng());
}

// A tile without a fixed face (sizeX x sizeY): covered (dim, hatched) or free (bright, jade ring).
BYTES fChip(bool free) {
    const TILE_METRICS& g = TILE_GRID;
    CANVAS c(g.sizeX, g.sizeY);
    cairo_t* cr = c.cr;
    fRoundedRect(cr, 1, 1, g.sizeX - 2, g.sizeY - 2, 5);
    fSetRgb(cr, free ? IVORY : 0xB8AE98);
    cairo_fill_preserve(cr);
    fSetRgb(cr, free ? JADE : 0x6A6050);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (free) {
        cairo_arc(cr, g.sizeX / 2.0, g.sizeY / 2.0, 12, 0, 2 * PI);
        fSetRgb(cr, JADE);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else {
        cairo_save(cr);
        fRoundedRect(cr, 3, 3, g.sizeX - 6, g.sizeY - 6, 4);
        cairo_clip(cr);
        for (double d = -g.sizeY; d < g.sizeX; d += 7) {
            cairo_move_to(cr, d, g.sizeY);
            cairo_line_to(cr, d + g.sizeY, 0);
        }
        fSetRgb(cr, 0x6A6050, 0.45);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    return c.fPng();
}

// The palette: cell i + 1 shows entry i: a small ivory tile with the classic face of type i, or
// for entry 42 the free tile.
int fForgePalette(FONT_FILES& fonts, PACK_SET& set) {
    const TILE_METRICS& g = TILE_GRID;
    CANVAS c(PALETTE_COLUMNS * CELL_WIDTH, PALETTE_ROWS * CELL_HEIGHT);
    const double k = double(CELL_WIDTH - 2) / g.sizeX;
    const int result = fPaintSheet(c, PALETTE_COLUMNS, CELL_WIDTH, CELL_HEIGHT, PALETTE_COLUMNS * PALETTE_ROWS,
                                   [&](cairo_t* cr, int cell, double w, double h) {
                                       const int entry = cell - 1;
                                       if (entry < 0 || entry > 42) return 0;
                                       fRoundedRect(cr, 1, 1, w - 2, h - 2, 2.5);
                                       fSetRgb(cr, entry == 42 ? 0xE6F2EA : IVORY);
                                       cairo_fill_preserve(cr);
                                       fSetRgb(cr, entry == 42 ? JADE : 0xB9A47A);
                                       cairo_set_line_width(cr, 1);
                                       cairo_stroke(cr);
                                       if (entry == 42) {
                                           cairo_arc(cr, w / 2, h / 2, 7, 0, 2 * PI);
                                           fSetRgb(cr, JADE);
                                           cairo_set_line_width(cr, 2);
                                           cairo_stroke(cr);
                                           return 0;
                                       }
                                       cairo_save(cr);
                                       cairo_translate(cr, w / 2, h / 2);
                                       cairo_scale(cr, k, double(CELL_HEIGHT - 2) / g.sizeY);
                                       const int painted = fPaintClassicFace(cr, fonts, entry);
                                       cairo_restore(cr);
                                       return painted;
                                   });
    return result != 0 ? -1 : fAddPicture(set, LAYOUT::EDITOR, "palette.png", c.fPng());
}

// The rooms seen small: each room's scenery with the dark mat of the board in its middle.
BYTES fRoomThumbnails() {
    CANVAS c(6 * ROOM_THUMB_WIDTH, ROOM_THUMB_HEIGHT);
    cairo_t* cr = c.cr;
    for (int pack = 1; pack <= 6; ++pack) {
        cairo_save(cr);
        cairo_translate(cr, (pack - 1) * ROOM_THUMB_WIDTH, 0);
        cairo_rectangle(cr, 0, 0, ROOM_THUMB_WIDTH, ROOM_THUMB_HEIGHT);
        cairo_clip(cr);
        cairo_scale(cr, double(ROOM_THUMB_WIDTH) / 1024, double(ROOM_THUMB_HEIGHT) / 768);
        fPaintRoomScenery(cr, pack);
        fRoundedRect(cr, 100, 104, 824, 610, 20);
        fSetRgb(cr, 0x101010, 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return c.fPng();
}

BYTES fWhitePlate() {
    CANVAS c(8, 8);
    cairo_set_source_rgb(c.cr, 1, 1, 1);
    cairo_paint(c.cr);
    return c.fPng();
}

}  // namespace

int fForgeEditorArt(FONT_FILES& fonts, PACK_SET& set) {
    if (fForgeMenuButtons(set) != 0 || fForgeCheckBox(set) != 0 || fForgeMenuPieces(set) != 0 ||
        fForgeTaskIcons(set) != 0 || fAddPicture(set, LAYOUT::EDITOR, "empty-chip.png", fChip(false)) != 0 ||
        fAddPicture(set, LAYOUT::EDITOR, "free-chip.png", fChip(true)) != 0 ||
        fAddPicture(set, LAYOUT::EDITOR, "plate.png", fWhitePlate()) != 0 ||
        fAddPicture(set, LAYOUT::EDITOR, "rooms.png", fRoomThumbnails()) != 0)
        return -1;
    return fForgePalette(fonts, set);
}

}  // namespace FORGE::ART
