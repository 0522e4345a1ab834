#pragma once
// The game's XML data, written from the hand-made sources in content/.
#include <string>

namespace FORGE {

// Reads contentFolder and writes consts.xml, fx_params.xml, balance.xml, strings.xml (an Office 2003
// XML Spreadsheet), trophies.xml, store_settings.xml and default_player.xml into folder.
// Deterministic. Returns 0, or -1 after printing the reason to standard error.
int fForgeData(const std::string& contentFolder, const std::string& folder);

}  // namespace FORGE
