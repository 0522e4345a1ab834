#pragma once
// The languages the game speaks and the choice of the one it shows. The string table lists them:
// the forge's row "language_code" gives each column's language, "language_name" its name in itself.
// The language shown is the command line's for one run, else the player's own choice, else the
// first the system asks for that the game has, else English.
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

struct MAHJONG_LANGUAGE {
    std::string code;     // "de", "pt_BR"
    std::u16string name;  // "Deutsch": how the options name it
    int column = 0;       // the string table's value column
};

inline constexpr const char* MAHJONG_ENGLISH = "en";

// Every language of the table, in column order; empty for a table without the code row.
std::vector<MAHJONG_LANGUAGE> fTableLanguages(const pugi::xml_document* table);
// The language of that code, or null.
const MAHJONG_LANGUAGE* fFindLanguage(const std::vector<MAHJONG_LANGUAGE>& languages, const std::string& code);
// The code of the first wish a language answers: the same code, else the same language of another
// territory ("de_AT" finds "de", "pt" finds "pt_BR"); letter case does not matter. "" when none does.
std::string fMatchLanguage(const std::vector<MAHJONG_LANGUAGE>& languages, const std::vector<std::string>& wishes);
