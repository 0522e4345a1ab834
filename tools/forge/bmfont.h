#pragma once
// Bitmap fonts in the AngelCode BMFont XML format, rasterised with FreeType.
//
// The game advances the pen by each glyph's box width plus a (usually negative) tracking and does
// not read xoffset, so every glyph box is the glyph's advance plus `padding` pixels (half on each
// side, which is what the tracking takes back) and the full line height (yoffset 0), with the
// glyph drawn on its baseline inside. The last `char` of the table sets the sprite pivot and the
// width used to centre narrow text: it is the digit 0, so centred numbers sit right.
#include <map>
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
    std::string stem;  // "<stem>.fnt" and "<stem>_0.png" of the common font
    FONT_FILE file;
    FONT_ROLE role;  // which of a language's own faces stands in for file
    int pixelSize;
    int padding;        // extra box width; the game's tracking for this font takes it back
    BMFONT_STYLE page;  // the page named in the description
    // An optional second page with the same glyph table, "<stem>_stroke_0.png" (radius > 0).
    BMFONT_STYLE strokePage;
};

// Where a code point of a font is used, for the message when no face has it ("po/de.po, \"tr5\"").
using GLYPH_USES = std::map<char32_t, std::string>;

// Rasterises the glyphs of codes (in code order, the digit 0 last) into pack as "<stem>.fnt" and
// its page(s): each from spec's file, or from fallback (may be null) where that file lacks it. The
// page is as tall as its glyph rows need. Returns 0, or -1 after printing why.
int fForgeBmFont(FONT_FILES& fonts, const BMFONT_SPEC& spec, const std::string& stem, const std::u32string& codes,
                 const FONT_FILE* fallback, const GLYPH_USES& uses, const std::string& pack, PACK_SET& set);

}  // namespace FORGE
