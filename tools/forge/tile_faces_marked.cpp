// The marked set, for players who cannot rely on colour: each group has a frame of its own shape,
// each type a big label in the middle and its suit's letter in the corner (tile_marks.h), all in
// dark inks that stay apart from the ivory in grey; a small motif of the suit under the label and
// the suit's colour repeat the cue.
#include <cmath>
#include <string>

#include "tools/forge/tile_marks.h"
#include "tools/forge/tile_paint.h"
#include "tools/forge/tiles.h"

namespace FORGE {

namespace {

using namespace PALETTE;

// Inks dark enough to read as black against ivory in grey.
constexpr unsigned BAMBOO_INK = JADE_DARK;
constexpr unsigned FLOWER_INK = 0x8C2950;
constexpr unsigned SCROLL_WOOD = 0x6E4317;

// The dots' ring, centred on their rank.
constexpr double RING_X = 2, RING_Y = -4, RING_RADIUS = 15;

// Where each shape leaves room for the labels, in MARK_SHAPE order: the middle label's face, size,
// centre and extra stroke weight, and the corner letter's centre (the compass has no corner letter).
struct LABEL_PLACE {
    const FONT_FILE* font;
    double size, x, y, weight;
    double cornerX, cornerY;
};
const LABEL_PLACE PLACES[] = {
    {&DEJAVU_SANS_BOLD, 25, 2.5, -5, 0, -10.5, -16.5},       // seal
    {&DEJAVU_SANS_BOLD, 23, RING_X, RING_Y, 0, -14.5, -20},  // ring
    {&DEJAVU_SANS_BOLD, 25, 2.5, -5, 0, -10, -18.5},         // stalks
    {&ARPHIC_UKAI, 22, 0, 0, 0.9, -12.5, -18.5},             // diamond
    {&DEJAVU_SERIF_BOLD, 22, 0, -1, 0, 0, 0},                // compass
    {&DEJAVU_SANS_BOLD, 25, 2.5, -5, 0, -12, -18},           // lobes
    {&DEJAVU_SANS_BOLD, 25, 2.5, -5, 0, -11.5, -16},         // scroll
};

// The ink of each group's frame and of its labels.
struct GROUP_INK {
    unsigned frame, label;
};

GROUP_INK fGroupInk(int type) {
    if (type < 9) return {LACQUER, LACQUER_DARK};
    if (type < 18) return {NAVY, NAVY};
    if (type < 27) return {JADE, BAMBOO_INK};
    if (type < 30) {
        const unsigned DRAGON[3] = {LACQUER_DARK, BAMBOO_INK, NAVY};
        return {DRAGON[type - 27], DRAGON[type - 27]};
    }
    if (type < 34) return {INK, INK};
    if (type < 38) return {FLOWER_INK, FLOWER_INK};
    return {SCROLL_WOOD, SCROLL_WOOD};
}

void fSeal(cairo_t* cr, unsigned ink) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_rectangle(cr, -18.5, -24.5, 37, 49);
    fSetRgb(cr, ink);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, -15.5, -21.5, 31, 43);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

void fStalks(cairo_t* cr) {
    for (int side : {-1, 1}) fStick(cr, side * 17.0, 0, 50, 5, JADE);
}

void fDiamond(cairo_t* cr, unsigned ink) {
    for (const double r : {1.0, 0.82}) {
        cairo_move_to(cr, 0, -25.5 * r);
        cairo_line_to(cr, 19.5 * r, 0);
        cairo_line_to(cr, 0, 25.5 * r);
        cairo_line_to(cr, -19.5 * r, 0);
        cairo_close_path(cr);
        fSetRgb(cr, ink);
        cairo_set_line_width(cr, r == 1.0 ? 2.0 : 0.9);
        cairo_stroke(cr);
    }
}

// The four cardinal points as wedges pointing out of the face; the wind's own point (0 east,
// 1 south, 2 west, 3 north) is large and lacquer red.
void fCompass(cairo_t* cr, int wind) {
    const double ANGLES[4] = {0, PI / 2, PI, -PI / 2};
    for (int i = 0; i < 4; ++i) {
        const bool own = i == wind, across = i % 2 == 0;
        const double c = std::cos(ANGLES[i]), s = std::sin(ANGLES[i]);
        // East and west have less room beside the letter than north and south above and below it.
        const double tip = across ? 20.5 : 26.5, depth = own ? (across ? 7 : 8.5) : 4.5, half = own ? 6.5 : 3.5;
        cairo_move_to(cr, c * tip, s * tip);
        cairo_line_to(cr, c * (tip - depth) - s * half, s * (tip - depth) + c * half);
        cairo_line_to(cr, c * (tip - depth) + s * half, s * (tip - depth) - c * half);
        cairo_close_path(cr);
        fSetRgb(cr, own ? LACQUER_DARK : INK, own ? 1.0 : 0.7);
        cairo_fill(cr);
    }
}

// Three bamboo leaves fanning up from a twig at (cx, cy + 4).
void fBambooLeaves(cairo_t* cr, double cx, double cy) {
    fSetRgb(cr, JADE);
    for (const double a : {-0.9, 0.0, 0.9}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + 4);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -3.2, -3, -2.2, -7, 0, -9.5);
        cairo_curve_to(cr, 2.2, -7, 3.2, -3, 0, 0);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Scallops round the face: arcs bulging outwards along a rectangle.
void fLobes(cairo_t* cr, unsigned ink) {
    const double left = -18, top = -24, width = 36, height = 48;
    const int across = 4, down = 5;
    const double rx = width / across / 2, ry = height / down / 2;
    cairo_new_path(cr);
    for (int i = 0; i < across; ++i) cairo_arc(cr, left + rx * (2 * i + 1), top, rx, PI, 2 * PI);
    for (int i = 0; i < down; ++i) cairo_arc(cr, left + width, top + ry * (2 * i + 1), ry, -PI / 2, PI / 2);
    for (int i = across - 1; i >= 0; --i) cairo_arc(cr, left + rx * (2 * i + 1), top + height, rx, 0, PI);
    for (int i = down - 1; i >= 0; --i) cairo_arc(cr, left, top + ry * (2 * i + 1), ry, PI / 2, 3 * PI / 2);
    cairo_close_path(cr);
    fSetRgb(cr, ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void fScroll(cairo_t* cr) {
    // The paper's edges, then a rod with round ends across the top and the bottom.
    fSetRgb(cr, SCROLL_WOOD, 0.6);
    cairo_set_line_width(cr, 1.0);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * 16.5, -22);
        cairo_line_to(cr, side * 16.5, 22);
    }
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        const double y = side * 23.5;
        fRoundedRect(cr, -17, y - 2, 34, 4, 2);
        fSetRgb(cr, SCROLL_WOOD);
        cairo_fill(cr);
        for (int end : {-1, 1}) {
            cairo_arc(cr, end * 18.5, y, 2.8, 0, 2 * PI);
            cairo_fill(cr);
        }
    }
}

void fFrame(cairo_t* cr, const TILE_MARK& mark, int type, unsigned ink) {
    switch (mark.shape) {
    case MARK_SHAPE::SEAL: fSeal(cr, ink); break;
    case MARK_SHAPE::RING:
        cairo_arc(cr, RING_X, RING_Y, RING_RADIUS, 0, 2 * PI);
        fSetRgb(cr, ink);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        break;
    case MARK_SHAPE::STALKS: fStalks(cr); break;
    case MARK_SHAPE::DIAMOND: fDiamond(cr, ink); break;
    case MARK_SHAPE::COMPASS: fCompass(cr, type - 30); break;
    case MARK_SHAPE::LOBES: fLobes(cr, ink); break;
    case MARK_SHAPE::SCROLL: fScroll(cr); break;
    }
}

// The suit's small motif under the label.
int fMotif(cairo_t* cr, FONT_FILES& fonts, int type) {
    if (type < 9) return fCentredText(cr, fonts, ARPHIC_UKAI, "萬", 14, 0, 14.5, LACQUER, 0.3);
    if (type < 18) {
        fCoin(cr, 0, 18, 4.8, NAVY);
        return 0;
    }
    if (type < 27) {
        fBambooLeaves(cr, 0, 18);
        return 0;
    }
    if (type < 34) return 0;
    if (type < 38) {
        const unsigned PETALS[4] = {PLUM, ORCHID, AMBER, JADE};
        fBlossom(cr, 0, 14.5, 8.5, PETALS[type - 34], GOLD);
        return 0;
    }
    fSeasonEmblem(cr, type - 38, 0, 13.5, 7.5);
    return 0;
}

}  // namespace

int fPaintMarkedFace(cairo_t* cr, FONT_FILES& fonts, int type) {
    const TILE_MARK mark = fTileMark(type);
    const GROUP_INK ink = fGroupInk(type);
    fFrame(cr, mark, type, ink.frame);
    if (fMotif(cr, fonts, type) != 0) return -1;
    const LABEL_PLACE& place = PLACES[static_cast<int>(mark.shape)];
    if (fCentredText(cr, fonts, *place.font, std::string(mark.middle), place.size, place.x, place.y, ink.label,
                     place.weight) != 0)
        return -1;
    if (mark.corner.empty()) return 0;
    return fCentredText(cr, fonts, DEJAVU_SANS_BOLD, std::string(mark.corner), 11, place.cornerX, place.cornerY,
                        ink.label, 0.3);
}

}  // namespace FORGE
