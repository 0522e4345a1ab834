#include "tools/forge/fonts.h"

#include <set>

#include "engine/core/utf.h"
#include "tools/forge/bmfont.h"
#include "tools/forge/layout.h"

namespace FORGE {

namespace {

const unsigned EDGE_BROWN = 0x24140A;

// Padding equals minus the tracking the game draws each font with, so letters keep their natural
// spacing: regular -8, bold and big -3, the point pop-ups -10.
const BMFONT_SPEC REGULAR = {"regular_font", DEJAVU_SANS, ROLE_SANS, 18, 8, {1.4f, 0.6f, EDGE_BROWN}, {}};
const BMFONT_SPEC BOLD = {"bold_font",          DEJAVU_SERIF_BOLD,         ROLE_SERIF_BOLD, 26, 4,
                          {1.4f, 0.6f, EDGE_BROWN}, {2.3f, 1.0f, EDGE_BROWN}};
const BMFONT_SPEC BIG = {"big_font", DEJAVU_SERIF_BOLD, ROLE_SERIF_BOLD, 44, 4, {1.8f, 0.6f, EDGE_BROWN}, {}};
// The board's point pop-ups (white over ivory tiles, hence the dark edge), found by its own name,
// and the level editor's words, named by the string table (menu_font_fnt) like the others.
const BMFONT_SPEC POINTS = {"TrebuchetMSREGULAR", DEJAVU_SANS_BOLD, ROLE_SANS_BOLD, 22, 10, {2.0f, 0.85f, EDGE_BROWN},
                            {}};
// The big font writes only the titles of the store, the trophies, free play and the records: it
// carries their glyphs and ASCII, not a whole alphabet at 44 pixels.
const char* const BIG_FONT_TEXTS[] = {"store_name", "trophies_name", "freeplay", "records"};

// The code points one set of fonts carries, and where each was first used (for the message when
// no face has it).
struct FONT_CODES {
    std::set<char32_t> text;  // the regular and bold fonts'
    std::set<char32_t> big;
    GLYPH_USES uses;

    FONT_CODES() {
        for (char32_t c = 0x20; c <= 0x7E; ++c) text.insert(c);
        big = text;
        // The players' names, written in the letters of any of the game's alphabets whatever the
        // language shown (the name box takes only letters the font has).
        for (char32_t c = 0xC0; c <= 0xFF; ++c)
            if (c != 0xD7 && c != 0xF7) text.insert(c);
        for (char32_t c = 0x400; c <= 0x45F; ++c) text.insert(c);
        text.insert({0x490, 0x491});  // Ukrainian Ґ ґ
    }
    void fAdd(const FORGE_LANGUAGE& language, const std::string& key, std::set<char32_t>& into) {
        for (char32_t c : KOR::fToCodePoints(language.texts.at(key))) {
            if (c < 0x20) continue;  // line breaks
            into.insert(c);
            uses.emplace(c, "po/" + language.code + ".po, \"" + key + "\"");
        }
    }
    void fAdd(const FORGE_LANGUAGE& language) {
        for (const auto& [key, text] : language.texts) fAdd(language, key, this->text);
        for (const char* key : BIG_FONT_TEXTS) fAdd(language, key, big);
    }
};

const FONT_FILE& fFace(const LANGUAGE_FACES& faces, FONT_ROLE role) {
    return role == ROLE_SANS ? faces.sans : role == ROLE_SANS_BOLD ? faces.sansBold : faces.serifBold;
}

int fForge(FONT_FILES& fonts, const BMFONT_SPEC& spec, const std::set<char32_t>& codes, const std::string& language,
           const GLYPH_USES& uses, PACK_SET& set) {
    const LANGUAGE_FACES* own = fOwnFonts(language);
    const FONT_FILE* fallback = own ? &fFace(*own, spec.role) : nullptr;
    return fForgeBmFont(fonts, spec, fFontStem(spec.stem, language), std::u32string(codes.begin(), codes.end()),
                        fallback, uses, LAYOUT::FONTS, set);
}

int fForgeSet(FONT_FILES& fonts, const FONT_CODES& codes, const std::string& language, PACK_SET& set) {
    for (const BMFONT_SPEC* spec : {&REGULAR, &BOLD, &POINTS})
        if (fForge(fonts, *spec, codes.text, language, codes.uses, set) != 0) return -1;
    return fForge(fonts, BIG, codes.big, language, codes.uses, set);
}

}  // namespace

int fForgeFonts(FONT_FILES& fonts, const FORGE_TEXTS& texts, PACK_SET& set) {
    // One common set of fonts carries every language that DejaVu writes; a language with faces of
    // its own (font_faces.h) gets fonts of its own: the common glyphs and its own.
    FONT_CODES common;
    for (const FORGE_LANGUAGE& language : texts.languages)
        if (!fOwnFonts(language.code)) common.fAdd(language);
    if (fForgeSet(fonts, common, "", set) != 0) return -1;
    for (const FORGE_LANGUAGE& language : texts.languages) {
        const LANGUAGE_FACES* faces = fOwnFonts(language.code);
        if (!faces) continue;
        FONT_CODES own = common;
        own.fAdd(language);
        for (const CODE_RANGE& range : faces->nameLetters)
            for (char32_t c = range.first; c != 0 && c <= range.last; ++c) own.text.insert(c);
        if (fForgeSet(fonts, own, language.code, set) != 0) return -1;
    }
    return 0;
}

}  // namespace FORGE
