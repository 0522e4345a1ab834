/*
 * Reads the languages offered by the string table and picks one from a list of wished codes. The
 * table is turned into a vector once, and both lookups work on that vector. fFindLanguage compares
 * codes exactly, while fMatchLanguage goes through fLower.
 */
#include "game/play/languages.h"

#include <cctype>

#include "engine/gui/locman.h"
#include "engine/core/utf.h"

namespace {

std::string fLower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string fLanguagePart(const std::string& code) { return fLower(code.substr(0, code.find('_'))); }

}  // namespace

std::vector<MAHJONG_LANGUAGE> fTableLanguages(const pugi::xml_document* table) {
    const std::vector<std::string> codes = KOR::KC_LOCMAN::fRow(table, "language_code");
    const std::vector<std::string> names = KOR::KC_LOCMAN::fRow(table, "language_name");
    std::vector<MAHJONG_LANGUAGE> languages;
    for (size_t column = 1; column < codes.size(); ++column) {
        // A missing or empty name cell falls back to the code, so the language still has a label.
        const std::string name = column < names.size() && !names[column].empty() ? names[column] : codes[column];
        languages.push_back({codes[column], KOR::fToUtf16(name), static_cast<int>(column) + 1});
    }
    return languages;
}

const MAHJONG_LANGUAGE* fFindLanguage(const std::vector<MAHJONG_LANGUAGE>& languages, const std::string& code) {
    for (const MAHJONG_LANGUAGE& language : languages)
        if (language.code == code) return &language;
    return nullptr;
}

std::string fMatchLanguage(const std::vector<MAHJONG_LANGUAGE>& languages, const std::vector<std::string>& wishes) {
    for (const std::string& wish : wishes) {
        if (wish.empty()) continue;
        for (const MAHJONG_LANGUAGE& language : languages)
            if (fLower(language.code) == fLower(wish)) return language.code;
        // Runs only after the whole exact pass failed for this wish, yet before the next wish:
        // "de_AT", "en" gives "de" even when "en" is present.
        for (const MAHJONG_LANGUAGE& language : languages)
            if (fLanguagePart(language.code) == fLanguagePart(wish)) return language.code;
    }
    return "";
}
