#pragma once
// Pack passwords are settings, not code: pack_keys.xml in the game's data folder lists every
// password pack as <pack_keys><pack name="..." password="..."/>...; the forge writes the packs with
// the same file.
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

using MAHJONG_PACK_KEYS = std::map<std::string, std::string>;

// Adds the packs of a pack_keys.xml document to keys (a name listed twice keeps its first password);
// returns the number of pack elements read.
int fReadPackKeys(const pugi::xml_document& document, MAHJONG_PACK_KEYS& keys);

// Reads the data folder's pack_keys.xml into keys; false (logged, and trouble given the reason
// in words) when it cannot be read. Read afresh at each call: the game registers only a handful of
// packs, all at start-up.
bool fLoadPackKeys(MAHJONG_PACK_KEYS& keys, std::string* trouble = nullptr);

// Registers a password pack with the resource loader using its password from pack_keys.xml, and
// reads one entry to prove the password. A pack registered before is left as it is (RESULT_ALREADY_ADDED). The
// loader's result (1, or RESULT_ALREADY_ADDED already registered), or
// -1 (logged; trouble, when given, names the cause) when the pack has no password, cannot be
// listed, its entries do not open with the password, or there is no loader.
int fAddPasswordPack(const char* pack, std::string* trouble = nullptr);

// A pack the game registers at start-up, and whether the game can run without it (pictures fall
// back to the default texture, sounds stay silent; levels, tiles, fonts and settings cannot).
struct MAHJONG_PACK_NEED {
    const char* name;
    bool required;
};
// Registers the packs in order. Empty when every required pack can be used; otherwise, for the
// first one that cannot, a sentence for the player naming the pack and the cause.
std::string fAddGamePacks(const std::vector<MAHJONG_PACK_NEED>& packs);
