#pragma once
// The game's XML data, written from the hand-made sources in content/.
#include <string>

#include "tools/forge/data/string_table.h"

namespace FORGE {

// Reads and checks the texts of every language: content/text_keys.txt and the catalogues of
// content/po/. Returns 0, or -1 after printing the reason (and what to do) to standard error.
int fReadTexts(const std::string& contentFolder, FORGE_TEXTS& texts);

// Reads contentFolder and writes consts.xml, fx_params.xml, balance.xml, strings.xml (an Office 2003
// XML Spreadsheet), trophies.xml, store_settings.xml and default_player.xml into folder.
// Deterministic. Returns 0, or -1 after printing the reason to standard error.
int fForgeData(const std::string& contentFolder, const FORGE_TEXTS& texts, const std::string& folder);
// The same, reading the texts first.
int fForgeData(const std::string& contentFolder, const std::string& folder);

}  // namespace FORGE
