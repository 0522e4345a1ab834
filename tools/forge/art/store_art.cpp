// The store's pictures, in the folder packs the catalogue names ("data/buttons/" and
// "data/buttons/labels/"). Item buttons are five-frame strips of 84 x 84 (frame 4 is the sold-out
// look): a round medallion, amber for bonuses (Bonus_01..04) and jade for abilities
// (Skill_01..04), whose rim metal and studs tell the level (bronze, silver, gold, jade; one to four
// studs). The slots (Bonus_Slot, Skill_Slot) are empty rings with a plus. Labels (56 x 56) are drawn
// over the button and say what the item does: Bonus1_1 takes all free pairs, Bonus1_2 shuffles,
// Bonus1_3 removes any tile, Bonus1_4 shows the specials; Skill1_1..4 the start multiplier and
// Skill2_1..4 the experience multiplier (one to four pips for the level), Skill3 dims blocked
// tiles, Skill4 shows hints.
#include <cmath>
#include <string>

#include "tools/forge/art/art.h"
#include "tools/forge/art/canvas.h"
#include "tools/forge/art/menu_paint.h"
#include "tools/forge/art/metals.h"
#include "tools/forge/layout.h"
#include "tools/forge/tile_paint.h"

namespace FORGE::ART {

namespace {

using namespace PALETTE;

constexpr int ITEM = 84, LABEL = 56;
constexpr unsigned OUTLINE = 0x24140A;
constexpr double EDGE = 3.0;  // how much wider the outline of a drawn stroke is

void fDisk(cairo_t* cr, double cx, double cy, double r, unsigned base) {
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_pattern_t* disk = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, 3, cx, cy, r);
    const double red = ((base >> 16) & 0xFF) / 255.0, green = ((base >> 8) & 0xFF) / 255.0,
                 blue = (base & 0xFF) / 255.0;
    cairo_pattern_add_color_stop_rgb(disk, 0.0, std::min(1.0, red * 1.7), std::min(1.0, green * 1.6),
                                     std::min(1.0, blue * 1.6));
    cairo_pattern_add_color_stop_rgb(disk, 1.0, red * 0.5, green * 0.5, blue * 0.5);
    cairo_set_source(cr, disk);
    cairo_fill(cr);
    cairo_pattern_destroy(disk);
}

// An item medallion of a level (1..4): disk of the kind's colour, metal rim, one stud per level.
int fForgeItem(PACK_SET& set, const char* name, unsigned base, int level) {
    CANVAS c(5 * ITEM, ITEM);
    const METAL metal = fMetalOfStep(level - 1);
    const int result = fPaintButtonStrip(c, ITEM, false, [&](cairo_t* cr, double w, double h, double shift, int) {
        const double cx = w / 2, cy = h / 2 + shift * 0.5;
        cairo_arc(cr, cx, cy, 39, 0, 2 * PI);
        fMetalSource(cr, metal, cy - 39, cy + 39);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 39, 0, 2 * PI);
        fSetRgb(cr, fMetalEdge(metal));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        fDisk(cr, cx, cy, 31, base);
        cairo_arc(cr, cx, cy, 31, 0, 2 * PI);
        fSetRgb(cr, fMetalEdge(metal));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        for (int i = 0; i < level; ++i) {  // studs along the lower rim
            const double a = PI / 2 + (i - (level - 1) / 2.0) * 0.36;
            cairo_arc(cr, cx + std::cos(a) * 35, cy + std::sin(a) * 35, 3, 0, 2 * PI);
            fSetRgb(cr, IVORY);
            cairo_fill_preserve(cr);
            fSetRgb(cr, OUTLINE);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        return 0;
    });
    return result != 0 ? -1 : fAddPicture(set, LAYOUT::STORE_BUTTONS, name, c.fPng());
}

// An empty slot: a dark seat in a metal ring with a plus.
int fForgeSlot(PACK_SET& set, const char* name, unsigned ring) {
    CANVAS c(5 * ITEM, ITEM);
    const int result = fPaintButtonStrip(c, ITEM, false, [&](cairo_t* cr, double w, double h, double shift, int) {
        const double cx = w / 2, cy = h / 2 + shift * 0.5;
        cairo_arc(cr, cx, cy, 38, 0, 2 * PI);
        fGoldSource(cr, cy - 38, cy + 38);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 33, 0, 2 * PI);
        fSetRgb(cr, ring);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 30, 0, 2 * PI);
        fSetRgb(cr, 0x160A06, 0.85);
        cairo_fill(cr);
        cairo_move_to(cr, cx - 13, cy);
        cairo_line_to(cr, cx + 13, cy);
        cairo_move_to(cr, cx, cy - 13);
        cairo_line_to(cr, cx, cy + 13);
        fSetRgb(cr, GOLD);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        return 0;
    });
    return result != 0 ? -1 : fAddPicture(set, LAYOUT::STORE_BUTTONS, name, c.fPng());
}

// A small ivory tile with a coloured dot, outlined for the dark medallion.
void fMiniTile(cairo_t* cr, double cx, double cy, double w, double h, unsigned dot) {
    fRoundedRect(cr, cx - w / 2, cy - h / 2, w, h, 2.5);
    fSetRgb(cr, IVORY);
    cairo_fill_preserve(cr);
    fSetRgb(cr, OUTLINE);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, w * 0.22, 0, 2 * PI);
    fSetRgb(cr, dot);
    cairo_fill(cr);
}

void fArrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size, 0);
    cairo_line_to(cr, -size * 0.6, -size * 0.8);
    cairo_line_to(cr, -size * 0.6, size * 0.8);
    cairo_close_path(cr);
    cairo_restore(cr);
    fSetRgb(cr, OUTLINE);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    fSetRgb(cr, IVORY);
    cairo_fill(cr);
}

// Pips for a level, along the label's bottom.
void fPips(cairo_t* cr, int level) {
    for (int i = 0; i < level; ++i) {
        cairo_arc(cr, LABEL / 2.0 + (i - (level - 1) / 2.0) * 9, LABEL - 6, 3.2, 0, 2 * PI);
        fSetRgb(cr, 0xFFE680);
        cairo_fill_preserve(cr);
        fSetRgb(cr, OUTLINE);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

using LABEL_PAINTER = void (*)(cairo_t* cr, int level);

// Take all free pairs: two pairs of tiles gathered by an arrow sweeping up.
void fHarvest(cairo_t* cr, int) {
    fMiniTile(cr, 16, 36, 13, 17, LACQUER);
    fMiniTile(cr, 28, 38, 13, 17, LACQUER);
    fMiniTile(cr, 40, 36, 13, 17, NAVY);
    cairo_move_to(cr, 10, 22);
    cairo_curve_to(cr, 18, 8, 36, 6, 44, 14);
    fOutlinedStroke(cr, 4, 0xFFE680, EDGE);
    fArrowHead(cr, 46, 16, 0.8, 7);
}

// Shuffle: two arrows chasing each other round.
void fShuffle(cairo_t* cr, int) {
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, LABEL / 2.0, LABEL / 2.0);
        cairo_rotate(cr, i * PI);
        cairo_arc(cr, 0, 0, 16, PI * 1.05, PI * 1.8);
        cairo_restore(cr);
        fOutlinedStroke(cr, 5, IVORY, EDGE);
        const double a = PI * 1.8 + i * PI;
        fArrowHead(cr, LABEL / 2.0 + std::cos(a) * 16, LABEL / 2.0 + std::sin(a) * 16, a + PI / 2, 7);
    }
}

// Remove any tile: a tile split by a chisel.
void fChisel(cairo_t* cr, int) {
    fMiniTile(cr, 24, 32, 22, 28, JADE);
    cairo_move_to(cr, 18, 20);
    cairo_line_to(cr, 24, 30);
    cairo_line_to(cr, 21, 36);
    cairo_line_to(cr, 28, 46);
    fSetRgb(cr, OUTLINE);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 30, 26);
    cairo_line_to(cr, 48, 8);
    fOutlinedStroke(cr, 5, 0xC4CAD2, EDGE);
    cairo_move_to(cr, 44, 12);
    cairo_line_to(cr, 52, 4);
    fOutlinedStroke(cr, 6, 0x8A5A2A, EDGE);
}

// Show the specials: a lit lantern with a star.
void fLantern(cairo_t* cr, int) {
    fGlow(cr, 28, 30, 26, 0xFFD27A, 0.7);
    cairo_save(cr);
    cairo_translate(cr, 28, 30);
    cairo_scale(cr, 1.0, 1.2);
    cairo_arc(cr, 0, 0, 14, 0, 2 * PI);
    cairo_restore(cr);
    fSetRgb(cr, LACQUER);
    cairo_fill_preserve(cr);
    fSetRgb(cr, OUTLINE);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double y : {12.0, 48.0}) {
        cairo_rectangle(cr, 21, y - 2, 14, 4);
        fGoldSource(cr, y - 2, y + 2);
        cairo_fill(cr);
    }
    for (int i = 0; i < 10; ++i) {
        const double a = -PI / 2 + i * PI / 5, r = i % 2 ? 3.5 : 8;
        cairo_line_to(cr, 28 + std::cos(a) * r, 30 + std::sin(a) * r);
    }
    cairo_close_path(cr);
    fSetRgb(cr, 0xFFE680);
    cairo_fill(cr);
}

// Start multiplier: "x" with an arrow rising beside it, and the level's pips.
void fStartMultiplier(cairo_t* cr, int level) {
    cairo_move_to(cr, 12, 18);
    cairo_line_to(cr, 30, 38);
    cairo_move_to(cr, 30, 18);
    cairo_line_to(cr, 12, 38);
    fOutlinedStroke(cr, 5, 0xFFE680, EDGE);
    cairo_move_to(cr, 42, 40);
    cairo_line_to(cr, 42, 16);
    fOutlinedStroke(cr, 4, 0x9AF0B8, EDGE);
    fArrowHead(cr, 42, 12, -PI / 2, 7);
    fPips(cr, level);
}

// Experience multiplier: an open book with a star above, and the level's pips.
void fExperience(cairo_t* cr, int level) {
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 28, 40);
        cairo_curve_to(cr, 28 + side * 8, 34, 28 + side * 16, 34, 28 + side * 22, 38);
        cairo_line_to(cr, 28 + side * 22, 24);
        cairo_curve_to(cr, 28 + side * 16, 20, 28 + side * 8, 20, 28, 26);
        cairo_close_path(cr);
        fSetRgb(cr, IVORY);
        cairo_fill_preserve(cr);
        fSetRgb(cr, OUTLINE);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 10; ++i) {
        const double a = -PI / 2 + i * PI / 5, r = i % 2 ? 3.5 : 8;
        cairo_line_to(cr, 28 + std::cos(a) * r, 12 + std::sin(a) * r);
    }
    cairo_close_path(cr);
    fSetRgb(cr, 0xFFE680);
    cairo_fill_preserve(cr);
    fSetRgb(cr, OUTLINE);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    fPips(cr, level);
}

// Dim blocked tiles: a shaded tile behind a bright free one.
void fDim(cairo_t* cr, int) {
    fMiniTile(cr, 22, 24, 20, 26, JADE);
    fRoundedRect(cr, 12, 11, 20, 26, 2.5);
    fSetRgb(cr, 0x0C0A14, 0.65);
    cairo_fill(cr);
    fMiniTile(cr, 34, 34, 20, 26, LACQUER);
}

// Hints: a magnifying glass over two tiles.
void fHint(cairo_t* cr, int) {
    fMiniTile(cr, 18, 24, 14, 19, NAVY);
    fMiniTile(cr, 32, 24, 14, 19, NAVY);
    cairo_arc(cr, 25, 26, 15, 0, 2 * PI);
    fOutlinedStroke(cr, 3.5, 0xFFE680, EDGE);
    cairo_move_to(cr, 36, 37);
    cairo_line_to(cr, 48, 49);
    fOutlinedStroke(cr, 6, 0x8A5A2A, EDGE);
}

int fForgeLabel(PACK_SET& set, const std::string& name, LABEL_PAINTER paint, int level) {
    CANVAS c(LABEL, LABEL);
    paint(c.cr, level);
    return fAddPicture(set, LAYOUT::STORE_LABELS, name.c_str(), c.fPng());
}

}  // namespace

int fForgeStoreArt(FONT_FILES&, PACK_SET& set) {
    for (int level = 1; level <= 4; ++level) {
        const std::string n = "0" + std::to_string(level);
        if (fForgeItem(set, ("Bonus_" + n + ".png").c_str(), 0xB0471A, level) != 0 ||
            fForgeItem(set, ("Skill_" + n + ".png").c_str(), JADE, level) != 0)
            return -1;
    }
    if (fForgeSlot(set, "Bonus_Slot.png", LACQUER) != 0 || fForgeSlot(set, "Skill_Slot.png", JADE) != 0) return -1;
    const LABEL_PAINTER BONUSES[] = {fHarvest, fShuffle, fChisel, fLantern};
    for (int id = 1; id <= 4; ++id)
        if (fForgeLabel(set, "Bonus1_" + std::to_string(id) + ".png", BONUSES[id - 1], 0) != 0) return -1;
    for (int level = 1; level <= 4; ++level)
        if (fForgeLabel(set, "Skill1_" + std::to_string(level) + ".png", fStartMultiplier, level) != 0 ||
            fForgeLabel(set, "Skill2_" + std::to_string(level) + ".png", fExperience, level) != 0)
            return -1;
    if (fForgeLabel(set, "Skill3.png", fDim, 0) != 0 || fForgeLabel(set, "Skill4.png", fHint, 0) != 0) return -1;
    return 0;
}

}  // namespace FORGE::ART
