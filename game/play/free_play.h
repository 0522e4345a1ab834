#pragma once
// The layouts free play offers and where each comes from: every career layout the player has
// reached (the levels the career lets them open, pack by pack), the designer's levels folder (the
// editor's *.xml files and KDE layouts, *.layout, dropped there, by name) and the layout files named
// on the command line. Each is read once, when the list is made, into the level document it is
// played from; one that cannot be read stays in the list with the reason, so the player sees why.
// Free play keeps its own records per entry, under the entry's id, and never touches the career.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

class MAHJONG_PLAYER;

enum MAHJONG_FREE_KIND : int { FREE_CAREER = 0, FREE_DESIGNER, FREE_FILE };

struct MAHJONG_FREE_ENTRY {
    std::string id;  // "career:pk1lv3", "designer:<file name>" or "file:<path>": its records' key
    int kind = FREE_CAREER;
    int pack = 0, level = 0;  // a career layout's level
    std::string name;         // a file's name without its folder and suffix; empty for a career layout
    std::string path;         // the file it was read from (the level's resource name for a career layout)
    std::shared_ptr<const pugi::xml_document> document;  // the level as read; null when it could not be
    std::string refusal;  // why it cannot be read, in words for the player; empty when it was
    int tiles = 0;        // tiles of the level
};

// Layouts of the levels folder and the command line are read only up to this many.
constexpr size_t FREE_MAX_FILES = 400;

// The list in the chooser's order. Career layouts come through the resource loader (no loader: none).
std::vector<MAHJONG_FREE_ENTRY> fFreePlayEntries(const MAHJONG_PLAYER& player, const std::string& folder,
                                                 const std::vector<std::string>& files);
// The id of a career layout's entry.
std::string fCareerEntryId(int pack, int level);
// Reads a deal's number as typed: decimal digits only, 0 to 4294967295. False for anything else.
bool fParseDealNumber(const std::u16string& text, uint32_t& seed);
