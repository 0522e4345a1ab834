#pragma once
// Checks of the hand-written settings and catalogues before they are written for the game. The
// game reads a missing or mistyped value silently as 0, false or "", so every fault has to be
// caught here. Each check returns 0, or -1 with the reason in error.
#include <string>

#include <pugixml.hpp>

#include "tools/forge/data/string_table.h"

namespace FORGE {

int fCheckConsts(const pugi::xml_document& doc, std::string& error);
int fCheckEffects(const pugi::xml_document& doc, std::string& error);
int fCheckBalance(const pugi::xml_document& doc, std::string& error);
int fCheckTrophies(const pugi::xml_document& doc, const FORGE_TEXTS& texts, std::string& error);
int fCheckStore(const pugi::xml_document& doc, const FORGE_TEXTS& texts, std::string& error);
int fCheckCareer(const pugi::xml_document& doc, const FORGE_TEXTS& texts, std::string& error);

}  // namespace FORGE
