#pragma once
// Pack passwords are settings, not code: pack_keys.xml in the working folder (the folder the game
// starts in) lists every password pack as <pack_keys><pack name="..." password="..."/>...; the forge
// writes the packs with the same file.
#include <map>
#include <string>

#include <pugixml.hpp>

using MAHJONG_PACK_KEYS = std::map<std::string, std::string>;

// Adds the packs of a pack_keys.xml document to keys (a name listed twice keeps its first password);
// returns the number of pack elements read.
int fReadPackKeys(const pugi::xml_document& document, MAHJONG_PACK_KEYS& keys);

// Reads the working folder's pack_keys.xml into keys; false (logged) when it cannot be read. Read
// afresh at each call: the game registers only a handful of packs, all at start-up.
bool fLoadPackKeys(MAHJONG_PACK_KEYS& keys);

// Registers a password pack with the resource loader using its password from pack_keys.xml. The
// loader's result, or -1 (logged, nothing registered) when the pack has no password or there is
// no loader.
int fAddPasswordPack(const char* pack);
