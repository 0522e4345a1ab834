// The game panel's pictures. The panel places them on the 1024 x 768 screen with the top bars at
// y 0: number boxes centred at x 140, 288, 734 and 880, y 29, whose figures the bold font centres
// about 7 px higher (the font lifts a line by a quarter of its height);
// the multiplier dial (66 x 66) centred at (987, 35), hanging from the right bar; the
// menu button centred at (37, 4), half above the screen; the pause menu's scroll hanging from
// (37, 33) with its buttons at y 88, 132, 176, 220; the slots centred 60 px in from the sides and
// 70 px above the bottom, the bonus charge ring drawn over the bonus button.
#include <cmath>
#include <string>
#include <utility>

#include "tools/forge/art/art.h"
#include "tools/forge/art/canvas.h"
#include "tools/forge/art/menu_paint.h"
#include "tools/forge/layout.h"
#include "tools/forge/tile_paint.h"

namespace FORGE::ART {

namespace {

using namespace PALETTE;

constexpr unsigned INSET = 0x2B1610;        // the dark lacquer behind the gold figures
constexpr unsigned FIGURE_GOLD = 0xF6CF5A;  // the figures' colour, for the numbers drawn in the art
constexpr unsigned OUTLINE = 0x24140A;
constexpr int DIAL_FRAMES = 33, DIAL_COLUMNS = 5, DIAL_ROWS = 7;

// ---- top bars ---------------------------------------------------------------------------------

constexpr int BAR_WIDTH = 410, BAR_HEIGHT = 68;

// The left bar; the right bar is the same picture mirrored, so its ornaments face the screen's middle.
void fPaintBar(cairo_t* cr) {
    const double w = BAR_WIDTH, band = 56;
    // Scallops hanging under the band.
    for (double x = 12; x < w - 40; x += 22) {
        cairo_arc(cr, x, band, 7.5, 0, PI);
        fSetRgb(cr, LACQUER_DARK);
        cairo_fill(cr);
        cairo_arc(cr, x, band + 1, 3, 0, 2 * PI);
        fSetRgb(cr, GOLD, 0.9);
        cairo_fill(cr);
    }
    // The band with a cloud-curl end towards the middle of the screen.
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, w - 34, -4);
    cairo_arc(cr, w - 34, 28, 30, -PI / 2, PI / 2);
    cairo_line_to(cr, -4, band + 2);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, band);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.80, 0.22, 0.16);
    cairo_pattern_add_color_stop_rgb(fill, 0.55, 0.62, 0.12, 0.09);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.38, 0.06, 0.05);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    fGoldSource(cr, 0, band);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Inner trim and the curl's spiral.
    cairo_move_to(cr, 0, band - 5.5);
    cairo_line_to(cr, w - 34, band - 5.5);
    cairo_arc_negative(cr, w - 34, 28, 22.5, PI / 2, -PI / 2);
    cairo_line_to(cr, 0, 5.5);
    fSetRgb(cr, GOLD, 0.75);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, w - 34, 28, 12, -PI * 0.9, PI * 0.6);
    cairo_arc_negative(cr, w - 37, 31, 6, PI * 0.6, -PI * 0.5);
    fSetRgb(cr, GOLD);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Gold beads between the boxes' places.
    for (double x : {216.0}) {
        cairo_save(cr);
        cairo_translate(cr, x, 29);
        cairo_rotate(cr, PI / 4);
        cairo_rectangle(cr, -4, -4, 8, 8);
        cairo_restore(cr);
        fGoldSource(cr, 24, 34);
        cairo_fill(cr);
    }
}

int fForgeBars(PACK_SET& set) {
    for (bool mirrored : {false, true}) {
        CANVAS c(BAR_WIDTH, BAR_HEIGHT);
        if (mirrored) {
            cairo_translate(c.cr, BAR_WIDTH, 0);
            cairo_scale(c.cr, -1, 1);
        }
        fPaintBar(c.cr);
        if (fAddPicture(set, LAYOUT::SURFACES, mirrored ? "Right_back.png" : "Left_back.png", c.fPng()) != 0) return -1;
    }
    return 0;
}

// ---- number boxes -----------------------------------------------------------------------------

// The boxes' dark plates sit in the upper 36 px of their pictures, where the figures land; the
// icon at the left end is small enough to leave room for five-digit figures.
constexpr int BOX_WIDTH = 146, BOX_HEIGHT = 48, PLATE_HEIGHT = 36;

void fTileIcon(cairo_t* cr, double cx, double cy, double w, double h, unsigned rim, double alpha) {
    fRoundedRect(cr, cx - w / 2 + 2, cy - h / 2 + 2, w, h, 2.5);
    fSetRgb(cr, rim, alpha);
    cairo_fill(cr);
    fRoundedRect(cr, cx - w / 2, cy - h / 2, w, h, 2.5);
    fSetRgb(cr, IVORY, alpha);
    cairo_fill_preserve(cr);
    fSetRgb(cr, rim, alpha);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void fStar(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double a = -PI / 2 + i * PI / 5, r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

int fForgeBoxes(PACK_SET& set) {
    const char* const NAMES[] = {"Special_back.png", "Step_back.png", "Time_back.png", "Money.png"};
    for (int kind = 0; kind < 4; ++kind) {
        CANVAS c(BOX_WIDTH, BOX_HEIGHT);
        cairo_t* cr = c.cr;
        fRoundedRect(cr, 1.5, 1.5, BOX_WIDTH - 3, PLATE_HEIGHT - 3, 10);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, PLATE_HEIGHT);
        cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.10, 0.05, 0.04);
        cairo_pattern_add_color_stop_rgb(fill, 0.4, 0.17, 0.09, 0.06);
        cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.24, 0.12, 0.08);
        cairo_set_source(cr, fill);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fill);
        fGoldSource(cr, 0, PLATE_HEIGHT);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        // The icon's round seat at the left end.
        const double iconX = 15, iconY = PLATE_HEIGHT / 2.0;
        cairo_arc(cr, iconX, iconY, 12.5, 0, 2 * PI);
        fSetRgb(cr, kind == 0 ? 0x4A1712 : kind == 1 ? 0x153B2C : kind == 2 ? 0x3A2410 : 0x3B2A0E);
        cairo_fill_preserve(cr);
        fSetRgb(cr, GOLD, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, iconX, iconY);
        cairo_scale(cr, 0.78, 0.78);
        fPaintTaskIcon(cr, kind, 0, 0);
        cairo_restore(cr);
        if (fAddPicture(set, LAYOUT::SURFACES, NAMES[kind], c.fPng()) != 0) return -1;
    }
    return 0;
}

// ---- multiplier dial, numbers and the bonus charge ring ------------------------------------------

// The dial's fill runs clockwise round its ring from the top, as the dial shows whole; it stops a
// little short of the start, so a full dial's bright head does not lie on its own tail.
constexpr double DIAL_START = -PI / 2, DIAL_SWEEP = PI * 340 / 180;

int fPaintDialFrame(cairo_t* cr, int frame, double w, double h) {
    const double cx = w / 2, cy = h / 2, fraction = double(frame) / (DIAL_FRAMES - 1);
    cairo_arc(cr, cx, cy, 31.5, 0, 2 * PI);
    fSetRgb(cr, 0x1A0C08, 0.85);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 31.5, 0, 2 * PI);
    fGoldSource(cr, cy - 31, cy + 31);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // The track, then the fill with a bright head.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, cx, cy, 27.5, DIAL_START, DIAL_START + DIAL_SWEEP);
    fSetRgb(cr, 0x3C2A20);
    cairo_set_line_width(cr, 5.5);
    cairo_stroke(cr);
    if (frame > 0) {
        const double end = DIAL_START + DIAL_SWEEP * fraction;
        cairo_arc(cr, cx, cy, 27.5, DIAL_START, end);
        cairo_pattern_t* jade = cairo_pattern_create_linear(cx - 30, 0, cx + 30, 0);
        cairo_pattern_add_color_stop_rgb(jade, 0.0, 0.11, 0.42, 0.27);
        cairo_pattern_add_color_stop_rgb(jade, 1.0, 0.45, 0.90, 0.55);
        cairo_set_source(cr, jade);
        cairo_set_line_width(cr, 5.5);
        cairo_stroke(cr);
        cairo_pattern_destroy(jade);
        fGlow(cr, cx + std::cos(end) * 27.5, cy + std::sin(end) * 27.5, 6, 0xE8FFD8, 0.95);
    }
    // The plate behind the number.
    cairo_arc(cr, cx, cy, 22, 0, 2 * PI);
    cairo_pattern_t* plate = cairo_pattern_create_radial(cx - 6, cy - 8, 2, cx, cy, 22);
    cairo_pattern_add_color_stop_rgb(plate, 0.0, 0.55, 0.14, 0.10);
    cairo_pattern_add_color_stop_rgb(plate, 1.0, 0.25, 0.05, 0.04);
    cairo_set_source(cr, plate);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(plate);
    fSetRgb(cr, GOLD, 0.9);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    return 0;
}

constexpr int NUMBER_WIDTH = 50, NUMBER_HEIGHT = 34, NUMBERS = 20;

int fForgeMultiplier(FONT_FILES& fonts, PACK_SET& set) {
    {
        CANVAS c(DIAL_COLUMNS * 66, DIAL_ROWS * 66);
        if (fPaintSheet(c, DIAL_COLUMNS, 66, 66, DIAL_FRAMES, fPaintDialFrame) != 0 ||
            fAddPicture(set, LAYOUT::SURFACES, "mult_back.png", c.fPng()) != 0)
            return -1;
    }
    for (bool selected : {false, true}) {
        CANVAS c(NUMBERS * NUMBER_WIDTH, NUMBER_HEIGHT);
        const int result = fPaintSheet(
            c, NUMBERS, NUMBER_WIDTH, NUMBER_HEIGHT, NUMBERS, [&](cairo_t* cr, int frame, double w, double h) {
                const std::string text = "\u00D7" + std::to_string(frame + 1);
                if (selected) fGlow(cr, w / 2, h / 2, 22, 0x6CFF9A, 0.55);
                return fLabel(cr, fonts, DEJAVU_SANS_BOLD, text, frame < 9 ? 20 : 17, w / 2, h / 2, w - 6,
                              selected ? 0xE6FFE9 : FIGURE_GOLD, selected ? 0x0B4A2A : OUTLINE, 3.0);
            });
        if (result != 0 ||
            fAddPicture(set, LAYOUT::SURFACES, selected ? "Multiplier_numbers_select.png" : "Multiplier_numbers.png",
                        c.fPng()) != 0)
            return -1;
    }
    // The flash's colour carrier: a jade glow under the number.
    CANVAS green(44, 24);
    cairo_save(green.cr);
    cairo_translate(green.cr, 22, 12);
    cairo_scale(green.cr, 1.0, 0.5);
    fGlow(green.cr, 0, 0, 22, 0x58E88A, 0.9);
    cairo_restore(green.cr);
    return fAddPicture(set, LAYOUT::SURFACES, "Multiplier_green.png", green.fPng());
}

// The bonus charge: a ring around the bonus button filling clockwise from the top.
int fPaintChargeFrame(cairo_t* cr, int frame, double w, double h) {
    const double cx = w / 2, cy = h / 2, fraction = double(frame) / (DIAL_FRAMES - 1);
    cairo_arc(cr, cx, cy, 31, 0, 2 * PI);
    fSetRgb(cr, 0x1A0C08, 0.8);
    cairo_set_line_width(cr, 6.5);
    cairo_stroke(cr);
    if (frame > 0) {
        cairo_arc(cr, cx, cy, 31, -PI / 2, -PI / 2 + 2 * PI * fraction);
        cairo_pattern_t* amber = cairo_pattern_create_linear(0, cy + 31, 0, cy - 31);
        cairo_pattern_add_color_stop_rgb(amber, 0.0, 0.85, 0.45, 0.08);
        cairo_pattern_add_color_stop_rgb(amber, 1.0, 1.0, 0.86, 0.42);
        cairo_set_source(cr, amber);
        cairo_set_line_width(cr, 5.5);
        cairo_stroke(cr);
        cairo_pattern_destroy(amber);
    }
    for (double r : {34.2, 27.8}) {
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        fSetRgb(cr, GOLD, 0.95);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    return 0;
}

int fForgeCharge(PACK_SET& set) {
    {
        CANVAS c(DIAL_COLUMNS * 70, DIAL_ROWS * 70);
        if (fPaintSheet(c, DIAL_COLUMNS, 70, 70, DIAL_FRAMES, fPaintChargeFrame) != 0 ||
            fAddPicture(set, LAYOUT::SURFACES, "Bonus_progres.png", c.fPng()) != 0)
            return -1;
    }
    // The full flash: a bright gold ring with four sparkles, hollow like the charge ring.
    CANVAS c(70, 70);
    cairo_t* cr = c.cr;
    cairo_arc(cr, 35, 35, 31, 0, 2 * PI);
    cairo_arc_negative(cr, 35, 35, 26, 2 * PI, 0);
    fSetRgb(cr, 0xFFE9A0, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, 35, 35, 31, 0, 2 * PI);
    fSetRgb(cr, 0xFFF4C8);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = -PI / 4 + i * PI / 2, x = 35 + std::cos(a) * 31, y = 35 + std::sin(a) * 31;
        fGlow(cr, x, y, 6, 0xFFFFFF, 1.0);
        cairo_move_to(cr, x - 5, y);
        cairo_line_to(cr, x + 5, y);
        cairo_move_to(cr, x, y - 5);
        cairo_line_to(cr, x, y + 5);
        fSetRgb(cr, 0xFFFFFF);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    return fAddPicture(set, LAYOUT::SURFACES, "full_bonus_pbar.png", c.fPng());
}

// ---- slots ------------------------------------------------------------------------------------

constexpr int SLOTS_WIDTH = 124, SLOTS_HEIGHT = 290;
constexpr double SLOT_X = 60, SLOT_Y = 70;  // the slot's centre in the corner picture

int fForgeSlots(PACK_SET& set) {
    {
        // The bottom-left corner piece (drawn mirrored on the right): a lacquer plate with a
        // rounded cloud top and a dark round seat for the slot.
        CANVAS c(SLOTS_WIDTH, SLOTS_HEIGHT);
        cairo_t* cr = c.cr;
        cairo_move_to(cr, -4, 18);
        cairo_curve_to(cr, 30, 2, 70, -2, 96, 14);
        cairo_arc(cr, 104, 34, 16, -PI / 2 - 0.4, 0.2);
        cairo_line_to(cr, 114, SLOTS_HEIGHT + 4);
        cairo_line_to(cr, -4, SLOTS_HEIGHT + 4);
        cairo_close_path(cr);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, SLOTS_WIDTH, 0);
        cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.45, 0.08, 0.06);
        cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.70, 0.17, 0.12);
        cairo_set_source(cr, fill);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fill);
        fGoldSource(cr, 0, 80);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_arc(cr, SLOT_X, SLOT_Y, 45, 0, 2 * PI);
        cairo_pattern_t* seat = cairo_pattern_create_radial(SLOT_X, SLOT_Y - 10, 5, SLOT_X, SLOT_Y, 45);
        cairo_pattern_add_color_stop_rgb(seat, 0.0, 0.20, 0.10, 0.07);
        cairo_pattern_add_color_stop_rgb(seat, 1.0, 0.07, 0.03, 0.02);
        cairo_set_source(cr, seat);
        cairo_fill(cr);
        cairo_arc(cr, SLOT_X, SLOT_Y, 45, 0, 2 * PI);
        fGoldSource(cr, SLOT_Y - 45, SLOT_Y + 45);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int i = 0; i < 8; ++i) {  // studs around the seat
            const double a = i * PI / 4 + PI / 8;
            cairo_arc(cr, SLOT_X + std::cos(a) * 50, SLOT_Y + std::sin(a) * 50, 2.2, 0, 2 * PI);
            fSetRgb(cr, GOLD);
            cairo_fill(cr);
        }
        if (fAddPicture(set, LAYOUT::SURFACES, "Slots_back.png", c.fPng()) != 0) return -1;
    }
    for (bool bonus : {false, true}) {
        CANVAS c(84, 84);
        cairo_t* cr = c.cr;
        cairo_arc(cr, 42, 42, 40, 0, 2 * PI);
        fGoldSource(cr, 2, 82);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_arc(cr, 42, 42, 36, 0, 2 * PI);
        fSetRgb(cr, bonus ? LACQUER : JADE);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
        cairo_arc(cr, 42, 42, 33.5, 0, 2 * PI);
        fSetRgb(cr, 0x120806, 0.75);
        cairo_fill(cr);
        for (int i = 0; i < 4; ++i) {  // four gold clasps
            cairo_save(cr);
            cairo_translate(cr, 42, 42);
            cairo_rotate(cr, i * PI / 2);
            cairo_move_to(cr, -5, -41.5);
            cairo_line_to(cr, 0, -34);
            cairo_line_to(cr, 5, -41.5);
            cairo_close_path(cr);
            cairo_restore(cr);
            fSetRgb(cr, GOLD);
            cairo_fill(cr);
        }
        if (fAddPicture(set, LAYOUT::SURFACES, bonus ? "Bonus_Slot1.png" : "Skill_Slot1.png", c.fPng()) != 0) return -1;
    }
    return 0;
}

// ---- slot buttons and icons -------------------------------------------------------------------

int fForgeSlotButtons(PACK_SET& set) {
    for (bool bonus : {false, true}) {
        CANVAS c(5 * 60, 60);
        const unsigned base = bonus ? 0xB0471A : JADE;
        const int result = fPaintButtonStrip(c, 60, false, [&](cairo_t* cr, double w, double h, double shift, int) {
            const double cx = w / 2, cy = h / 2 + shift * 0.5;
            cairo_arc(cr, cx, cy, 26.5, 0, 2 * PI);
            cairo_pattern_t* disk = cairo_pattern_create_radial(cx - 8, cy - 10, 3, cx, cy, 27);
            const double r = ((base >> 16) & 0xFF) / 255.0, g = ((base >> 8) & 0xFF) / 255.0, b = (base & 0xFF) / 255.0;
            cairo_pattern_add_color_stop_rgb(disk, 0.0, std::min(1.0, r * 1.7), std::min(1.0, g * 1.6),
                                             std::min(1.0, b * 1.6));
            cairo_pattern_add_color_stop_rgb(disk, 1.0, r * 0.55, g * 0.55, b * 0.55);
            cairo_set_source(cr, disk);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(disk);
            fGoldSource(cr, cy - 27, cy + 27);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
            return 0;
        });
        if (result != 0 ||
            fAddPicture(set, LAYOUT::BUTTONS, bonus ? "Bonus_01_small.png" : "Skill_01_small.png", c.fPng()) != 0)
            return -1;
    }
    {
        // The dark-tiles skill: a covered tile veiled in shadow behind a free ivory tile.
        CANVAS c(40, 40);
        cairo_t* cr = c.cr;
        fTileIcon(cr, 15, 16, 17, 22, JADE_DARK, 1.0);
        fRoundedRect(cr, 6.5, 5, 17, 22, 2.5);
        fSetRgb(cr, 0x0C0A14, 0.62);
        cairo_fill(cr);
        fTileIcon(cr, 25, 24, 17, 22, JADE, 1.0);
        cairo_arc(cr, 25, 24, 4.5, 0, 2 * PI);
        fSetRgb(cr, LACQUER);
        cairo_fill(cr);
        if (fAddPicture(set, LAYOUT::SURFACES, "Skill3_s.png", c.fPng()) != 0) return -1;
    }
    // The shuffle: two arrows chasing each other round.
    CANVAS c(40, 40);
    cairo_t* cr = c.cr;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 2; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 20, 20);
            cairo_rotate(cr, i * PI);
            cairo_arc(cr, 0, 0, 12, PI * 1.08, PI * 1.85);
            cairo_set_line_width(cr, pass == 0 ? 7.5 : 4);
            fSetRgb(cr, pass == 0 ? OUTLINE : IVORY);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            // The head sits on the arc's end, pointing along it.
            const double a = PI * 1.85, x = std::cos(a) * 12, y = std::sin(a) * 12;
            const double tx = -std::sin(a), ty = std::cos(a), nx = std::cos(a), ny = std::sin(a);
            cairo_move_to(cr, x + tx * 7, y + ty * 7);
            cairo_line_to(cr, x + nx * 5.5, y + ny * 5.5);
            cairo_line_to(cr, x - nx * 5.5, y - ny * 5.5);
            cairo_close_path(cr);
            cairo_restore(cr);
            if (pass == 0) {
                fSetRgb(cr, OUTLINE);
                cairo_set_line_width(cr, 3.5);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(cr);
            } else {
                fSetRgb(cr, IVORY);
            }
            cairo_fill(cr);
        }
    }
    return fAddPicture(set, LAYOUT::SURFACES, "Bonus1_2s.png", c.fPng());
}

// ---- menu button and pause menu -----------------------------------------------------------------

constexpr int MENU_BUTTON_WIDTH = 64, MENU_BUTTON_HEIGHT = 80;
// The pause menu hangs centred on x 37, so only the right part of its pictures lies on the screen:
// the scroll and the buttons are that wide to the right (screen x 0..160) and transparent on the
// left, where the screen ends. The game writes the buttons' words on their visible part, centred on
// screen x PAUSE_LABEL_X.
constexpr int PAUSE_BUTTON_WIDTH = 240, PAUSE_BUTTON_HEIGHT = 38;
constexpr int SCROLL_WIDTH = 260, SCROLL_HEIGHT = 226;
constexpr double MENU_X = 37;
constexpr double PAUSE_LABEL_X = 80;  // on screen; the plates span x 6..154

int fForgeMenu(PACK_SET& set) {
    {
        // A tab hanging from the top edge; only its lower half is on the screen, so the three
        // bars sit there. Frame 3 is the open menu.
        CANVAS c(5 * MENU_BUTTON_WIDTH, MENU_BUTTON_HEIGHT);
        const int result =
            fPaintButtonStrip(c, MENU_BUTTON_WIDTH, true, [](cairo_t* cr, double w, double, double shift, int state) {
                fLacquerPlate(cr, 6, -14, w - 12, 90 + shift, 14, LACQUER);
                if (state == 3) {
                    cairo_arc(cr, w / 2, 57 + shift, 15, 0, 2 * PI);
                    fSetRgb(cr, JADE, 0.85);
                    cairo_fill(cr);
                }
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                for (double y : {50.0, 57.0, 64.0}) {
                    cairo_move_to(cr, w / 2 - 10, y + shift);
                    cairo_line_to(cr, w / 2 + 10, y + shift);
                }
                fSetRgb(cr, OUTLINE, 0.6);
                cairo_set_line_width(cr, 5);
                cairo_stroke_preserve(cr);
                fSetRgb(cr, 0xFBE7A1);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                return 0;
            });
        if (result != 0 || fAddPicture(set, LAYOUT::BUTTONS, "GUI_menu_button.png", c.fPng()) != 0) return -1;
    }
    {
        // The pause menu: a parchment scroll hanging under the menu button, rods at both ends.
        CANVAS c(SCROLL_WIDTH, SCROLL_HEIGHT);
        cairo_t* cr = c.cr;
        const double left = SCROLL_WIDTH / 2.0 - MENU_X;  // the screen's left edge in the picture
        const double paperWidth = 160, rodWidth = 168;
        cairo_rectangle(cr, left, 6, paperWidth, 212);
        cairo_pattern_t* paper = cairo_pattern_create_linear(left, 0, left + paperWidth, 0);
        cairo_pattern_add_color_stop_rgb(paper, 0.0, 0.85, 0.76, 0.56);
        cairo_pattern_add_color_stop_rgb(paper, 0.5, 0.96, 0.91, 0.77);
        cairo_pattern_add_color_stop_rgb(paper, 1.0, 0.85, 0.76, 0.56);
        cairo_set_source(cr, paper);
        cairo_fill(cr);
        cairo_pattern_destroy(paper);
        cairo_rectangle(cr, left + 2.5, 12.5, paperWidth - 7, 199);
        fSetRgb(cr, LACQUER, 0.85);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        for (double y : {0.0, 214.0}) {
            fRoundedRect(cr, left - 4, y, rodWidth, 12, 6);
            cairo_pattern_t* rod = cairo_pattern_create_linear(0, y, 0, y + 12);
            cairo_pattern_add_color_stop_rgb(rod, 0.0, 0.55, 0.16, 0.10);
            cairo_pattern_add_color_stop_rgb(rod, 1.0, 0.25, 0.05, 0.03);
            cairo_set_source(cr, rod);
            cairo_fill(cr);
            cairo_pattern_destroy(rod);
            fRoundedRect(cr, left + rodWidth - 12, y - 1, 8, 14, 3);
            fGoldSource(cr, y, y + 12);
            cairo_fill(cr);
        }
        fGrain(c, 0.05, 11);
        if (fAddPicture(set, LAYOUT::SURFACES, "Menu_back.png", c.fPng()) != 0) return -1;
    }
    // The pause buttons: plates for the words the game writes on them.
    for (const char* name : {"MainMenu.png", "Options.png", "Replay.png", "Tutorials.png"}) {
        CANVAS c(5 * PAUSE_BUTTON_WIDTH, PAUSE_BUTTON_HEIGHT);
        const double left = PAUSE_BUTTON_WIDTH / 2.0 - MENU_X + 6, width = 2 * (PAUSE_LABEL_X - 6);
        const int result =
            fPaintButtonStrip(c, PAUSE_BUTTON_WIDTH, false, [&](cairo_t* cr, double, double h, double shift, int) {
                fLacquerPlate(cr, left, 2 + shift, width, h - 5, 9, 0x7E1812);
                return 0;
            });
        if (result != 0 || fAddPicture(set, LAYOUT::BUTTONS, name, c.fPng()) != 0) return -1;
    }
    return 0;
}

}  // namespace

// The task icons (0 specials, 1 moves, 2 time, 3 score), about 26 px across.
void fPaintTaskIcon(cairo_t* cr, int kind, double cx, double cy) {
    switch (kind) {
    case 0:  // special tiles: an ivory tile with the lacquer rim of the special body and a star
        fTileIcon(cr, cx, cy, 18, 24, LACQUER, 1.0);
        fStar(cr, cx, cy, 7, 3);
        fSetRgb(cr, LACQUER);
        cairo_fill(cr);
        break;
    case 1:  // moves: two tiles, the second stepping over the first
        fTileIcon(cr, cx - 4, cy + 2, 14, 19, JADE, 0.8);
        fTileIcon(cr, cx + 4, cy - 3, 14, 19, JADE, 1.0);
        cairo_move_to(cr, cx + 1, cy - 3);
        cairo_line_to(cr, cx + 7, cy - 3);
        cairo_move_to(cr, cx + 4, cy - 6);
        cairo_line_to(cr, cx + 4, cy);
        fSetRgb(cr, JADE_DARK);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        break;
    case 2:  // time: an hourglass in a gold frame
        cairo_move_to(cr, cx - 8, cy - 11);
        cairo_line_to(cr, cx + 8, cy - 11);
        cairo_line_to(cr, cx + 1.5, cy);
        cairo_line_to(cr, cx + 8, cy + 11);
        cairo_line_to(cr, cx - 8, cy + 11);
        cairo_line_to(cr, cx - 1.5, cy);
        cairo_close_path(cr);
        fSetRgb(cr, IVORY, 0.9);
        cairo_fill_preserve(cr);
        fGoldSource(cr, cy - 11, cy + 11);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - 5, cy + 9.5);
        cairo_line_to(cr, cx + 5, cy + 9.5);
        cairo_line_to(cr, cx, cy + 3);
        cairo_close_path(cr);
        fSetRgb(cr, AMBER);
        cairo_fill(cr);
        for (double y : {cy - 12.5, cy + 12.5}) {
            fRoundedRect(cr, cx - 11, y - 1.5, 22, 3, 1.5);
            fGoldSource(cr, y - 1.5, y + 1.5);
            cairo_fill(cr);
        }
        break;
    default:  // score: a gold coin with a square hole
        cairo_arc(cr, cx, cy, 12, 0, 2 * PI);
        fGoldSource(cr, cy - 12, cy + 12);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 9.5, 0, 2 * PI);
        fSetRgb(cr, GOLD_DARK);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_rectangle(cr, cx - 3.5, cy - 3.5, 7, 7);
        fSetRgb(cr, INSET);
        cairo_fill(cr);
        break;
    }
}

namespace {

// The aids between the top bars: undo, redo and the hint, small lacquer medallions like the menu tab.
constexpr int AID_BUTTON_SIZE = 50;

int fForgeAids(PACK_SET& set) {
    const std::pair<const char*, EMBLEM> aids[] = {
        {"Undo_button.png", EMBLEM::UNDO}, {"Redo_button.png", EMBLEM::REDO}, {"Hint_button.png", EMBLEM::HINT}};
    for (const auto& [name, emblem] : aids) {
        CANVAS c(5 * AID_BUTTON_SIZE, AID_BUTTON_SIZE);
        if (fRoundButtonStrip(c, AID_BUTTON_SIZE, LACQUER, emblem) != 0 ||
            fAddPicture(set, LAYOUT::BUTTONS, name, c.fPng()) != 0)
            return -1;
    }
    return 0;
}

}  // namespace

int fForgePanelArt(FONT_FILES& fonts, PACK_SET& set) {
    if (fForgeBars(set) != 0 || fForgeBoxes(set) != 0 || fForgeMultiplier(fonts, set) != 0 || fForgeCharge(set) != 0 ||
        fForgeSlots(set) != 0 || fForgeSlotButtons(set) != 0 || fForgeMenu(set) != 0 || fForgeAids(set) != 0)
        return -1;
    return 0;
}

}  // namespace FORGE::ART
