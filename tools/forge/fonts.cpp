#include "tools/forge/fonts.h"

#include "tools/forge/bmfont.h"
#include "tools/forge/layout.h"

namespace FORGE {

namespace {

const unsigned EDGE_BROWN = 0x24140A;

// Padding equals minus the tracking the game draws each font with, so letters keep their natural
// spacing: regular -8, bold and big -3 (English; other languages use -6), the point pop-ups -10.
const BMFONT_SPEC FONTS[] = {
    {"regular_font", DEJAVU_SANS, 18, 8, {1.4f, 0.6f, EDGE_BROWN}, {}},
    {"bold_font", DEJAVU_SERIF_BOLD, 26, 4, {1.4f, 0.6f, EDGE_BROWN}, {2.3f, 1.0f, EDGE_BROWN}},
    {"big_font", DEJAVU_SERIF_BOLD, 44, 4, {1.8f, 0.6f, EDGE_BROWN}, {}},
    // The board's point pop-ups (white over ivory tiles, hence the dark edge) and the editor menu.
    {"TrebuchetMSREGULAR", DEJAVU_SANS_BOLD, 22, 10, {2.0f, 0.85f, EDGE_BROWN}, {}},
};

}  // namespace

int fForgeFonts(FONT_FILES& fonts, PACK_SET& set) {
    for (const BMFONT_SPEC& spec : FONTS)
        if (fForgeBmFont(fonts, spec, LAYOUT::FONTS, set) != 0) return -1;
    return 0;
}

}  // namespace FORGE
