#pragma once
// The game's string table: read from the translators' catalogues, content/po/<language>.po (one
// entry per key: the key as msgctxt, the English text as msgid, the language's text as msgstr), and
// written as strings.xml, the Office 2003 XML Spreadsheet the game reads, one column per language.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace FORGE {

struct FORGE_LANGUAGE {
    std::string code;                            // the catalogue's name and its Language: "en", "pt_BR"
    std::map<std::string, std::string> texts;    // key -> text, for the string table
    std::map<std::string, std::string> install;  // "desktop:Name", "metainfo:summary", ... -> text
};

struct FORGE_TEXTS {
    std::vector<std::string> keys;          // the string table's keys, in the order of en.po
    std::set<std::string> keySet;           // the same, and the keys the forge writes itself
    std::vector<FORGE_LANGUAGE> languages;  // English, Russian, then the others by code: the columns
    bool fHas(const std::string& key) const { return keySet.count(key) != 0; }
    const FORGE_LANGUAGE& fEnglish() const { return languages.front(); }
};

// The rows the forge writes itself for every language: its code, by which the game finds its
// column, and the font files that carry its glyphs (fonts.cpp makes them).
inline constexpr const char* LANGUAGE_CODE_KEY = "language_code";
inline constexpr const char* FONT_KEYS[][2] = {
    {"regular_font_fnt", "regular_font.fnt"},     {"regular_font_png", "regular_font_0.png"},
    {"bold_font_fnt", "bold_font.fnt"},           {"bold_font_png", "bold_font_0.png"},
    {"bold_font_stroke_png", "bold_font_stroke_0.png"}, {"big_font_fnt", "big_font.fnt"},
    {"big_font_png", "big_font_0.png"},   {"menu_font_fnt", "TrebuchetMSREGULAR.fnt"},
    {"menu_font_png", "TrebuchetMSREGULAR_0.png"},
};
// The file a font key names for a language: the common font's (as in FONT_KEYS) or its own.
std::string fFontFileName(const std::string& commonName, const std::string& language);

// Reads the list of keys the game looks up (content/text_keys.txt): one key a line, "#" comments,
// "name{1..12}" for numbered keys. Returns 0, or -1 with the reason in error.
int fReadKeyList(const std::string& path, std::vector<std::string>& keys, std::string& error);

// Reads and checks every catalogue of folder (<language>.po): msgfmt --check accepts each, and its
// header's Language is its file name; en.po gives each key its English text as msgid and msgstr
// alike; every other catalogue has exactly en.po's keys, each with en.po's English as its msgid and
// a translation that is not fuzzy; no percent sign but one %ls, used as the English uses it; every
// key of requiredKeys; an unbroken credits list. Entries whose key starts with "desktop:" or
// "metainfo:" are the desktop entry's and metainfo's, not the string table's. Returns 0, or -1
// with the file and the reason (and what to do about it) in error.
int fReadCatalogues(const std::string& folder, const std::vector<std::string>& requiredKeys, FORGE_TEXTS& texts,
                    std::string& error);

// Fills doc with the workbook: one worksheet whose Table holds one Column element, a header row,
// then the forge's rows and one row per key, each with the key and one cell per language.
void fBuildWorkbook(const FORGE_TEXTS& texts, pugi::xml_document& doc);

}  // namespace FORGE
