// The numbers set: every face readable without knowing Chinese characters: a large number or
// letter in the suit's colour over a small suit sign.
#include <string>

#include "tools/forge/tile_paint.h"
#include "tools/forge/tiles.h"

namespace FORGE {

int fPaintNumbersFace(cairo_t* cr, FONT_FILES& fonts, int type) {
    using namespace PALETTE;
    if (type < 27) {
        const int suit = type / 9, rank = type % 9 + 1;
        const unsigned colour = suit == 0 ? LACQUER : suit == 1 ? NAVY : JADE;
        if (fCentredText(cr, fonts, DEJAVU_SANS_BOLD, std::to_string(rank), 30, 0, -8, colour) != 0) return -1;
        if (suit == 0) return fCentredText(cr, fonts, ARPHIC_UKAI, "萬", 18, 0, 17, LACQUER);
        if (suit == 1) {
            fCoin(cr, 0, 17, 8, NAVY);
            return 0;
        }
        fStick(cr, -4.5, 17, 17, 6, JADE);
        fStick(cr, 4.5, 17, 17, 6, JADE);
        return 0;
    }
    if (type < 30) {  // dragons: a red, a green and a white disc
        const unsigned FILL[3] = {LACQUER, JADE, IVORY};
        cairo_arc(cr, 0, -3, 15, 0, 2 * PI);
        fSetRgb(cr, FILL[type - 27]);
        cairo_fill_preserve(cr);
        fSetRgb(cr, type == 29 ? NAVY : GOLD_DARK);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        if (fCentredText(cr, fonts, DEJAVU_SERIF_BOLD, "D", 17, 0, -3, type == 29 ? NAVY : IVORY) != 0) return -1;
        const char* const NAMES[3] = {"RED", "GREEN", "WHITE"};
        return fCentredText(cr, fonts, DEJAVU_SANS_BOLD, NAMES[type - 27], 8, 0, 21,
                            type == 29 ? NAVY : FILL[type - 27]);
    }
    if (type < 34) {  // winds: the compass letter over an arrow
        const char* const LETTERS[4] = {"E", "S", "W", "N"};
        const char* const ARROWS[4] = {"→", "↓", "←", "↑"};
        if (fCentredText(cr, fonts, DEJAVU_SERIF_BOLD, LETTERS[type - 30], 30, 0, -8, INK) != 0) return -1;
        return fCentredText(cr, fonts, DEJAVU_SANS_BOLD, ARROWS[type - 30], 16, 0, 18, LACQUER);
    }
    const int n = (type - 34) % 4;
    if (type < 38) {  // flowers
        const unsigned PETALS[4] = {PLUM, ORCHID, AMBER, JADE};
        fBlossom(cr, 0, -7, 15, PETALS[n], GOLD);
        return fCentredText(cr, fonts, DEJAVU_SANS_BOLD, std::to_string(n + 1), 14, 0, 19, PETALS[n]);
    }
    fSeasonEmblem(cr, n, 0, -7, 14);  // seasons
    return fCentredText(cr, fonts, DEJAVU_SANS_BOLD, std::to_string(n + 1), 14, 0, 19, NAVY);
}

}  // namespace FORGE
