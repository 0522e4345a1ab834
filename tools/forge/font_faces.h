#pragma once
// The system font files the forge draws with, named by their place under the font folder and the
// Debian package that brings them, and which faces draw the glyphs that DejaVu lacks for a language.
// Plain data, shared by the picture and font stages and by the data stage, which names each
// language's font files in the string table.
#include <string>
#include <string_view>

namespace FORGE {

// The system's font folder; the forge takes another as its third argument.
inline constexpr const char* SYSTEM_FONT_FOLDER = "/usr/share/fonts";

struct FONT_FILE {
    const char* path;  // relative to the font folder
    int faceIndex;
    const char* package;
};

inline constexpr FONT_FILE DEJAVU_SANS{"truetype/dejavu/DejaVuSans.ttf", 0, "fonts-dejavu-core"};
inline constexpr FONT_FILE DEJAVU_SANS_BOLD{"truetype/dejavu/DejaVuSans-Bold.ttf", 0, "fonts-dejavu-core"};
inline constexpr FONT_FILE DEJAVU_SERIF_BOLD{"truetype/dejavu/DejaVuSerif-Bold.ttf", 0, "fonts-dejavu-core"};
// The brush-style CJK face of the classic tile faces (face 0 of the collection carries the
// traditional characters the tiles use).
inline constexpr FONT_FILE ARPHIC_UKAI{"truetype/arphic/ukai.ttc", 0, "fonts-arphic-ukai"};

// Noto CJK: one collection per style, its faces in the order JP, KR, SC, TC, HK, so that each
// language gets the shapes its readers expect of the same character.
inline constexpr int NOTO_JP = 0, NOTO_SC = 2;
inline constexpr const char* NOTO_SANS = "opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* NOTO_SANS_BOLD = "opentype/noto/NotoSansCJK-Bold.ttc";
inline constexpr const char* NOTO_SERIF_BOLD = "opentype/noto/NotoSerifCJK-Bold.ttc";
inline constexpr const char* NOTO_PACKAGE = "fonts-noto-cjk";

// The role of a face in the game's fonts: the regular text, the bold and big titles, the board's
// point pop-ups.
enum FONT_ROLE { ROLE_SANS, ROLE_SERIF_BOLD, ROLE_SANS_BOLD };

// A language whose texts need faces beyond DejaVu: its glyphs come from DejaVu where DejaVu has
// them and from these faces otherwise, and its fonts are files of their own, loaded only while it
// is shown. Every other language shares one set of fonts.
struct CODE_RANGE {
    char32_t first, last;
};
struct LANGUAGE_FACES {
    const char* language;  // the catalogue's code
    FONT_FILE sans, serifBold, sansBold;
    // Letters a player may write a name in beyond those the texts use: the kana of Japanese (a
    // Chinese name's characters are too many to carry).
    CODE_RANGE nameLetters[2];
};

inline constexpr LANGUAGE_FACES OWN_FONTS[] = {
    {"ja",
     {NOTO_SANS, NOTO_JP, NOTO_PACKAGE},
     {NOTO_SERIF_BOLD, NOTO_JP, NOTO_PACKAGE},
     {NOTO_SANS_BOLD, NOTO_JP, NOTO_PACKAGE},
     {{0x3041, 0x3096}, {0x30A1, 0x30FC}}},
    {"zh_CN",
     {NOTO_SANS, NOTO_SC, NOTO_PACKAGE},
     {NOTO_SERIF_BOLD, NOTO_SC, NOTO_PACKAGE},
     {NOTO_SANS_BOLD, NOTO_SC, NOTO_PACKAGE},
     {}},
};

// The faces of a language with fonts of its own, or null for one that shares the common fonts.
inline const LANGUAGE_FACES* fOwnFonts(std::string_view language) {
    for (const LANGUAGE_FACES& faces : OWN_FONTS)
        if (language == faces.language) return &faces;
    return nullptr;
}

// The stem of a font's files for a language ("<stem>.fnt", "<stem>_0.png"): the common font's
// ("bold_font") or the language's own ("bold_font_ja").
inline std::string fFontStem(const std::string& font, const std::string& language) {
    return fOwnFonts(language) ? font + "_" + language : font;
}

}  // namespace FORGE
