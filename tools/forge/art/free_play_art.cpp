// Free play and the daily deal: the chooser's cards (a thumbnail well on the left, the words on the
// right; frame 3 is the chosen card), the plates of its deals, the small tile the game builds each
// layout's thumbnail from, the daily deal's board and the marks of its month's calendar. The title's
// Free play plate and the menu panel's Records tab are drawn with their neighbours in menu_art.cpp.
#include <cmath>

#include "tools/forge/art/art.h"
#include "tools/forge/art/canvas.h"
#include "tools/forge/art/menu_paint.h"
#include "tools/forge/layout.h"
#include "tools/forge/tile_paint.h"

namespace FORGE::ART {

namespace {

using namespace PALETTE;

// Where the game lays the card's thumbnail: this well, the words right of it.
constexpr int CARD_WIDTH = 660, CARD_HEIGHT = 100;
constexpr double WELL_X = 8, WELL_Y = 8, WELL_WIDTH = 140, WELL_HEIGHT = CARD_HEIGHT - 18;
constexpr int PLATE_WIDTH = 212, PLATE_HEIGHT = 48;  // the longest words on them take 191 px
constexpr int TILE_WIDTH = 12, TILE_HEIGHT = 15;
constexpr int DAILY_WIDTH = 300, DAILY_HEIGHT = 680;
constexpr int MARK_SIZE = 34;

int fForgeCard(PACK_SET& set) {
    CANVAS c(5 * CARD_WIDTH, CARD_HEIGHT);
    const int result =
        fPaintButtonStrip(c, CARD_WIDTH, true, [](cairo_t* cr, double w, double h, double shift, int state) {
            const bool chosen = state == 3;
            fRoundedRect(cr, 2, 2 + shift, w - 4, h - 5, 12);
            cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
            cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.24, 0.09, 0.06);
            cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.10, 0.04, 0.03);
            cairo_set_source(cr, fill);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(fill);
            // The chosen card wears a jade rim inside its gold one.
            fGoldSource(cr, 0, h);
            cairo_set_line_width(cr, chosen ? 3 : 1.8);
            cairo_stroke(cr);
            if (chosen) {
                fRoundedRect(cr, 6, 6 + shift, w - 12, h - 13, 9);
                fSetRgb(cr, 0x6CFFA8, 0.8);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            fWell(cr, WELL_X, WELL_Y + shift, WELL_WIDTH, WELL_HEIGHT, 8);
            return 0;
        });
    return result != 0 ? -1 : fAddPicture(set, LAYOUT::BUTTONS, "FreePlay_card.png", c.fPng());
}

// The plates of the chooser's deals and the daily deal's play, for the words the game writes.
int fForgePlate(PACK_SET& set) {
    CANVAS c(5 * PLATE_WIDTH, PLATE_HEIGHT);
    return fPlateButtonStrip(c, PLATE_WIDTH, 0x8A1C15) != 0
               ? -1
               : fAddPicture(set, LAYOUT::BUTTONS, "FreePlay_plate.png", c.fPng());
}

// One tile of a thumbnail: an ivory face over a darker body to the lower left, as the board draws
// its tiles; the game tints it by layer and scales it to the thumbnail.
int fForgeTile(PACK_SET& set) {
    CANVAS c(TILE_WIDTH, TILE_HEIGHT);
    cairo_t* cr = c.cr;
    fRoundedRect(cr, 0.5, 2.5, TILE_WIDTH - 3, TILE_HEIGHT - 3, 2);
    fSetRgb(cr, BONE);
    cairo_fill(cr);
    fRoundedRect(cr, 2.5, 0.5, TILE_WIDTH - 3, TILE_HEIGHT - 3, 2);
    fSetRgb(cr, IVORY);
    cairo_fill_preserve(cr);
    fSetRgb(cr, 0x6A5A40);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    return fAddPicture(set, LAYOUT::SURFACES, "FreePlay_tile.png", c.fPng());
}

// The daily deal's board: dark lacquer with its title band.
int fForgeDailyBoard(PACK_SET& set) {
    CANVAS c(DAILY_WIDTH, DAILY_HEIGHT);
    fDarkBoard(c.cr, 3, 3, DAILY_WIDTH - 6, DAILY_HEIGHT - 6, 20);
    fTitleBand(c.cr, DAILY_WIDTH / 2.0, 40, DAILY_WIDTH - 40, 50);
    fGrain(c, 0.03, 27);
    return fAddPicture(set, LAYOUT::SURFACES, "Daily_back.png", c.fPng());
}

// The calendar's frames, each drawn behind a day's number: 0 the day's cell, 1 won (jade), 2 lost
// (lacquer), 3 missed (a dim ring), 4 today, not tried yet (a gold ring).
int fForgeCalendarMarks(PACK_SET& set) {
    CANVAS c(5 * MARK_SIZE, MARK_SIZE);
    cairo_t* cr = c.cr;
    const double r = MARK_SIZE / 2.0 - 3, cy = MARK_SIZE / 2.0;
    for (int frame = 0; frame < 5; ++frame) {
        const double cx = frame * MARK_SIZE + MARK_SIZE / 2.0;
        switch (frame) {
        case 0:
            fRoundedRect(cr, cx - MARK_SIZE / 2.0 + 1, 1, MARK_SIZE - 2, MARK_SIZE - 2, 5);
            fSetRgb(cr, 0x1A0A07, 0.9);
            cairo_fill_preserve(cr);
            fSetRgb(cr, GOLD_DARK, 0.7);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            break;
        case 1:
        case 2:
            fRoundFace(cr, cx, cy, r, frame == 1 ? JADE : LACQUER);
            break;
        case 3: {
            static const double dashes[] = {3.0, 2.5};
            cairo_arc(cr, cx, cy, r - 1, 0, 2 * PI);
            fSetRgb(cr, 0x8A7A66, 0.8);
            cairo_set_line_width(cr, 2);
            cairo_set_dash(cr, dashes, 2, 0);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            break;
        }
        default:
            cairo_arc(cr, cx, cy, r - 1, 0, 2 * PI);
            fGoldSource(cr, cy - r, cy + r);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        }
    }
    return fAddPicture(set, LAYOUT::SURFACES, "Calendar_marks.png", c.fPng());
}

}  // namespace

int fForgeFreePlayArt(PACK_SET& set) {
    if (fForgeCard(set) != 0 || fForgePlate(set) != 0 || fForgeTile(set) != 0 || fForgeDailyBoard(set) != 0 ||
        fForgeCalendarMarks(set) != 0)
        return -1;
    return 0;
}

}  // namespace FORGE::ART
