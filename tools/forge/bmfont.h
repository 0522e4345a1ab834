#pragma once
// Bitmap fonts in the AngelCode BMFont XML format, rasterised with FreeType.
//
// The game advances the pen by each glyph's box width plus a (usually negative) tracking and does
// not read xoffset, so every glyph box is the glyph's advance plus `padding` pixels (half on each
// side, which is what the tracking takes back) and the full line height (yoffset 0), with the
// glyph drawn on its baseline inside. The last `char` of the table sets the sprite pivot and the
// width used to centre narrow text: it is the digit 0, so centred numbers sit right.
#include <string>

#include "tools/forge/font_files.h"
#include "tools/forge/pack_set.h"

namespace FORGE {

struct BMFONT_STYLE {
    float radius;       // dark edge around the glyphs in pixels; 0 for none
    float edgeOpacity;  // 0..1
    unsigned edgeRgb;   // 0xRRGGBB
};

struct BMFONT_SPEC {
    std::string stem;  // "<stem>.fnt" and "<stem>_0.png"
    FONT_FILE file;
    int pixelSize;
    int padding;        // extra box width; the game's tracking for this font takes it back
    BMFONT_STYLE page;  // the page named in the description
    // An optional second page with the same glyph table, "<stem>_stroke_0.png" (radius > 0).
    BMFONT_STYLE strokePage;
};

// Rasterises spec into pack: the description and its page(s). Returns 0, or -1 after printing why.
int fForgeBmFont(FONT_FILES& fonts, const BMFONT_SPEC& spec, const std::string& pack, PACK_SET& set);

// The code points every font carries: Latin, Cyrillic and the punctuation and symbols of the texts.
std::u32string fFontCharset();

}  // namespace FORGE
