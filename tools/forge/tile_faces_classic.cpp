// The classic set: traditional faces with brush-style Chinese characters.
#include <cmath>
#include <string>
#include <vector>

#include "tools/forge/tile_paint.h"
#include "tools/forge/tiles.h"

namespace FORGE {

namespace {

// An offset from the centre of the face, with y growing downwards: {0, -13} lies in the upper
// half.
struct POINT {
    double x, y;
};

const char* const NUMERALS[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

// Coin positions of the dots suit, 1 to 9, inside the 42 x 54 face area.
const std::vector<POINT> DOT_LAYOUT[9] = {
    {{0, 0}},
    {{0, -13}, {0, 13}},
    {{-12, -16}, {0, 0}, {12, 16}},
    {{-10, -12}, {10, -12}, {-10, 12}, {10, 12}},
    {{-11, -15}, {11, -15}, {0, 0}, {-11, 15}, {11, 15}},
    {{-10, -17}, {10, -17}, {-10, 0}, {10, 0}, {-10, 17}, {10, 17}},
    {{-13, -19}, {0, -14}, {13, -9}, {-10, 5}, {10, 5}, {-10, 19}, {10, 19}},
    {{-10, -19.5}, {10, -19.5}, {-10, -6.5}, {10, -6.5}, {-10, 6.5}, {10, 6.5}, {-10, 19.5}, {10, 19.5}},
    {{-13, -17}, {0, -17}, {13, -17}, {-13, 0}, {0, 0}, {13, 0}, {-13, 17}, {0, 17}, {13, 17}},
};
// Indexed by rank - 1 and matched to the spacing in DOT_LAYOUT. The eight's rows are 13 apart, so
// radius 6 leaves a gap of 1, and its outer coins reach 19.5 + 6 = 25.5, within the half height of
// 27.
const double DOT_RADIUS[9] = {15, 8.5, 7.5, 8, 7, 7, 6, 6, 6};

// The index is the coin's place in DOT_LAYOUT, so reordering a layout's points also moves its
// colours. For the five, index 2 is the red centre, 0 and 4 are the navy top left and bottom
// right, and 1 and 3 are jade.
unsigned fDotColour(int rank, int index) {
    using namespace PALETTE;
    switch (rank) {
    case 2: return index == 0 ? JADE : NAVY;
    case 3: return index == 0 ? NAVY : index == 1 ? LACQUER : JADE;
    case 4: return (index == 0 || index == 3) ? NAVY : JADE;
    case 5: return index == 2 ? LACQUER : (index == 0 || index == 4) ? NAVY : JADE;
    case 6: return index < 2 ? JADE : LACQUER;
    case 7: return index < 3 ? JADE : LACQUER;
    case 8: return NAVY;
    case 9: return index < 3 ? NAVY : index < 6 ? LACQUER : JADE;
    default: return LACQUER;
    }
}

// Stick positions of the bamboo suit, 2 to 9 (1 is the sprig drawn on its own).
const std::vector<POINT> STICK_LAYOUT[9] = {
    {},
    {{0, -12}, {0, 12}},
    {{0, -12}, {-9, 12}, {9, 12}},
    {{-9, -12}, {9, -12}, {-9, 12}, {9, 12}},
    {{-12, -12}, {12, -12}, {0, 0}, {-12, 12}, {12, 12}},
    {{-12, -12}, {0, -12}, {12, -12}, {-12, 12}, {0, 12}, {12, 12}},
    {{0, -17}, {-12, 1}, {0, 1}, {12, 1}, {-12, 18}, {0, 18}, {12, 18}},
    {{-14, -12}, {-5, -12}, {5, -12}, {14, -12}, {-14, 12}, {-5, 12}, {5, 12}, {14, 12}},
    {{-12, -17}, {0, -17}, {12, -17}, {-12, 0}, {0, 0}, {12, 0}, {-12, 17}, {0, 17}, {12, 17}},
};

void fBambooSprig(cairo_t* cr) {
    // One of bamboo: a tall stalk with leaves and a red bud, unlike any count of sticks.
    fStick(cr, -3, 2, 46, 7, PALETTE::JADE);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // One leaf each side of the stalk, mirrored by side: the left one starts at y = -8 and has its
    // tip at (-20, -10), the right one starts at y = 6 with its tip at (14, 4). The second curve
    // returns to the start, closing the shape for the fill.
    for (int side : {-1, 1}) {
        const double y = side < 0 ? -8 : 6;
        cairo_move_to(cr, -3, y);
        cairo_curve_to(cr, 6 * side - 3, y - 10, 14 * side - 3, y - 8, 17 * side - 3, y - 2);
        cairo_curve_to(cr, 12 * side - 3, y + 1, 4 * side - 3, y + 1, -3, y);
        fSetRgb(cr, PALETTE::JADE_DARK);
        cairo_fill(cr);
    }
    // The last fill cleared the path, so no line joins the bud to a leaf.
    cairo_arc(cr, 8, -19, 4, 0, 2 * PI);
    fSetRgb(cr, PALETTE::LACQUER);
    cairo_fill(cr);
}

// Sits in the upper left corner, clear of the flower and season emblems, which are drawn right of
// centre.
int fSmallNumber(cairo_t* cr, FONT_FILES& fonts, int n, unsigned colour) {
    return fCentredText(cr, fonts, DEJAVU_SANS_BOLD, std::to_string(n), 9, -15, -21, colour);
}

}  // namespace

// The tests run upwards, so each one relies on those before it: 0-8 characters, 9-17 dots, 18-26
// bamboo, 27-29 dragons, 30-33 winds, 34-37 flowers, 38-41 seasons. Nothing checks the ends, and
// type is used to index the tables, so callers must pass 0 to 41. A text that cannot be drawn
// returns -1 at once, with the face partly painted.
int fPaintClassicFace(cairo_t* cr, FONT_FILES& fonts, int type) {
    using namespace PALETTE;
    if (type < 9) {  // characters: the numeral over the red sign for ten thousand
        if (fCentredText(cr, fonts, ARPHIC_UKAI, NUMERALS[type], 22, 0, -13, NAVY, 0.8) != 0) return -1;
        return fCentredText(cr, fonts, ARPHIC_UKAI, "萬", 25, 0, 12, LACQUER, 0.4);
    }
    if (type < 18) {  // dots
        // Type 13, for example, is rank 5 and takes DOT_LAYOUT[4], which holds five coins.
        const int rank = type - 9 + 1;
        const auto& layout = DOT_LAYOUT[rank - 1];
        if (rank == 1) {
            fCoin(cr, 0, 0, 17, JADE);
            fBlossom(cr, 0, 0, 8, LACQUER, GOLD);
            return 0;
        }
        for (size_t i = 0; i < layout.size(); ++i)
            fCoin(cr, layout[i].x, layout[i].y, DOT_RADIUS[rank - 1], fDotColour(rank, int(i)));
        return 0;
    }
    if (type < 27) {  // bamboo
        const int rank = type - 18 + 1;
        if (rank == 1) {
            fBambooSprig(cr);
            return 0;
        }
        const auto& layout = STICK_LAYOUT[rank - 1];
        // From seven up the sticks are shorter: the seven's lower rows are 17 apart, so a length
        // of 20 would overlap where 14 leaves 3. The eight puts four sticks in a row, some only 9
        // apart, so its sticks are also thinner.
        const double length = rank >= 7 ? 14 : 20, width = rank == 8 ? 5.5 : 6.5;
        for (size_t i = 0; i < layout.size(); ++i) {
            // Red marks the five's centre, the seven's single top stick and the nine's middle
            // column. The exact test against 0 works because the table holds literal zeros.
            const bool red = (rank == 5 && i == 2) || (rank == 7 && i == 0) || (rank == 9 && layout[i].x == 0);
            fStick(cr, layout[i].x, layout[i].y, length, width, red ? LACQUER : JADE);
        }
        return 0;
    }
    if (type == 27) return fCentredText(cr, fonts, ARPHIC_UKAI, "中", 38, 0, 0, LACQUER);
    if (type == 28) return fCentredText(cr, fonts, ARPHIC_UKAI, "發", 36, 0, 0, JADE);
    if (type == 29) {  // the white dragon: a blue double frame
        fRoundedRect(cr, -15, -20, 30, 40, 3);
        fRoundedRect(cr, -11, -16, 22, 32, 2);
        fSetRgb(cr, NAVY);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        return 0;
    }
    if (type < 34) {  // winds: east, south, west, north
        const char* const WINDS[4] = {"東", "南", "西", "北"};
        return fCentredText(cr, fonts, ARPHIC_UKAI, WINDS[type - 30], 36, 0, 0, INK, 0.5);
    }
    if (type < 38) {  // flowers: plum, orchid, chrysanthemum, bamboo
        const int n = type - 34;
        const char* const FLOWERS[4] = {"梅", "蘭", "菊", "竹"};
        const unsigned PETALS[4] = {PLUM, ORCHID, AMBER, JADE};
        // Centred at x = 4 with size 12, the blossom leaves the left corner to the number, and the
        // character fills the lower half.
        fBlossom(cr, 4, -12, 12, PETALS[n], GOLD);
        if (fSmallNumber(cr, fonts, n + 1, LACQUER) != 0) return -1;
        return fCentredText(cr, fonts, ARPHIC_UKAI, FLOWERS[n], 22, 0, 13, LACQUER, 0.5);
    }
    // seasons: spring, summer, autumn, winter
    const int n = type - 38;
    const char* const SEASONS[4] = {"春", "夏", "秋", "冬"};
    // Same arrangement as the flowers, but with number and character in navy instead of red, so
    // that the two groups' numbers 1 to 4 can be told apart.
    fSeasonEmblem(cr, n, 4, -12, 10);
    if (fSmallNumber(cr, fonts, n + 1, NAVY) != 0) return -1;
    return fCentredText(cr, fonts, ARPHIC_UKAI, SEASONS[n], 22, 0, 13, NAVY, 0.5);
}

}  // namespace FORGE
