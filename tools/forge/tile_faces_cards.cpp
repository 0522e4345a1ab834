// The cards set: each tile is a small playing card. Characters are hearts, dots diamonds and bamboo
// clubs (a four-colour deck, so the suits differ by colour too); dragons are court cards, winds
// spades with compass letters, flowers and seasons picture cards.
#include <string>

#include "tools/forge/tile_paint.h"
#include "tools/forge/tiles.h"

namespace FORGE {

namespace {

// The card's border and its corner index (rank over a small suit sign).
int fCard(cairo_t* cr, FONT_FILES& fonts, const std::string& rank, const std::string& sign, unsigned colour) {
    fRoundedRect(cr, -19.5, -25.5, 39, 51, 3.5);
    fSetRgb(cr, colour, 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    if (fCentredText(cr, fonts, DEJAVU_SANS_BOLD, rank, 11, -12, -18, colour) != 0) return -1;
    return fCentredText(cr, fonts, DEJAVU_SANS, sign, 8, -12, -7, colour);
}

}  // namespace

int fPaintCardsFace(cairo_t* cr, FONT_FILES& fonts, int type) {
    using namespace PALETTE;
    if (type < 27) {
        const int suit = type / 9, rank = type % 9 + 1;
        const char* const SIGNS[3] = {"♥", "♦", "♣"};
        const unsigned colours[3] = {LACQUER, NAVY, JADE};
        const std::string name = rank == 1 ? "A" : std::to_string(rank);
        if (fCard(cr, fonts, name, SIGNS[suit], colours[suit]) != 0) return -1;
        if (fCentredText(cr, fonts, DEJAVU_SANS, SIGNS[suit], 24, 3, 5, colours[suit]) != 0) return -1;
        return fCentredText(cr, fonts, DEJAVU_SANS_BOLD, name, 11, 12, 19, colours[suit]);
    }
    if (type < 30) {  // dragons: king, queen, knight
        const char* const RANKS[3] = {"K", "Q", "J"};
        const char* const PIECES[3] = {"♚", "♛", "♞"};
        const unsigned colours[3] = {LACQUER, JADE, NAVY};
        const int n = type - 27;
        if (fCard(cr, fonts, RANKS[n], "★", GOLD_DARK) != 0) return -1;
        return fCentredText(cr, fonts, DEJAVU_SANS, PIECES[n], 28, 3, 5, colours[n]);
    }
    if (type < 34) {  // winds
        const char* const LETTERS[4] = {"E", "S", "W", "N"};
        const int n = type - 30;
        if (fCard(cr, fonts, LETTERS[n], "♠", INK) != 0) return -1;
        if (fCentredText(cr, fonts, DEJAVU_SERIF_BOLD, LETTERS[n], 20, 5, 2, INK) != 0) return -1;
        return fCentredText(cr, fonts, DEJAVU_SANS, "♠", 11, 5, 18, INK);
    }
    const int n = (type - 34) % 4;
    if (type < 38) {  // flowers
        const char* const BLOSSOMS[4] = {"✿", "❀", "✾", "❁"};
        const unsigned colours[4] = {PLUM, ORCHID, AMBER, JADE};
        if (fCard(cr, fonts, std::to_string(n + 1), "✿", colours[n]) != 0) return -1;
        return fCentredText(cr, fonts, DEJAVU_SANS, BLOSSOMS[n], 26, 3, 5, colours[n]);
    }
    const char* const WEATHER[4] = {"☘", "☀", "☂", "❄"};  // seasons: spring to winter
    const unsigned colours[4] = {JADE, AMBER, LACQUER, NAVY};
    if (fCard(cr, fonts, std::to_string(n + 1), "☀", colours[n]) != 0) return -1;
    return fCentredText(cr, fonts, DEJAVU_SANS, WEATHER[n], 26, 3, 5, colours[n]);
}

}  // namespace FORGE
