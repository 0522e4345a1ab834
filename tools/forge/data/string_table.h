#pragma once
// The game's string table: read from the hand-written content/texts.xml (one <text key> with its
// <en> and <ru> forms) and written as strings.xml, the Office 2003 XML Spreadsheet the game reads.
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace FORGE {

struct FORGE_TEXT {
    std::string key;
    std::string english;
    std::string russian;
};

struct FORGE_TEXTS {
    std::vector<FORGE_TEXT> rows;  // in source order, which is the row order of the sheet
    std::set<std::string> keys;
    bool fHas(const std::string& key) const { return keys.count(key) != 0; }
};

// Reads the list of keys the game looks up (content/text_keys.txt): one key a line, "#" comments,
// "name{1..12}" for numbered keys. Returns 0, or -1 with the reason in error.
int fReadKeyList(const std::string& path, std::vector<std::string>& keys, std::string& error);

// Reads and checks the source: unique non-empty keys, both languages present, no percent sign
// except one %ls name placeholder used alike in both languages, every key of requiredKeys, and an
// unbroken credits list. Returns 0, or -1 with the reason in error.
int fReadTexts(const std::string& path, const std::vector<std::string>& requiredKeys, FORGE_TEXTS& texts,
               std::string& error);

// Fills doc with the workbook: one worksheet whose Table holds one Column element, a header row,
// then one row per text with the cells key, English, Russian (columns 1, 2, 3).
void fBuildWorkbook(const FORGE_TEXTS& texts, pugi::xml_document& doc);

}  // namespace FORGE
