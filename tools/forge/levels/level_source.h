#pragma once
// The readable source form of a career level (content/levels/pk<p>lv<l>.layout) and its conversion
// into the level file the game reads (pk<p>lv<l>.xml). Shared by the forge, which writes the level
// pack and the thumbnails from it, and by the level checker, which proves every level well made.
//
// A source is plain text, one setting per line, '#' starts a comment line:
//
//     name Lotus Bud
//     suits digits dots dragons        the suits the deal may use
//     specials 2                       specsTotal: how many of the S marks become special tiles
//     task moves 14                    up to two tasks: moves <n>, time <m.ss>, money <n>
//     task time 1.40
//     layer 0                          then one character grid per layer, bottom layer first
//     ...o.o.o...
//
// In a grid the character in column x of row y stands for the tile whose footprint is centred on
// grid point (x, y) in half-tile steps ('.' or blank: none, 'o' a tile, 'S' a special-tile
// candidate, 'B' a bonus tile, '*' a tile that is both). Whole tiles side by side are two columns
// apart, so a grid reads as a dot picture of the layer.
#include <string>
#include <vector>

namespace FORGE {

struct LEVEL_TILE {
    int posx = 0, posy = 0, level = 0;
    bool special = false, bonus = false;
};

struct LEVEL_TASK {
    std::string kind;   // "moves", "time" or "money"
    std::string value;  // as written in the level file's val
};

struct LEVEL_SOURCE {
    std::string name;
    std::vector<std::string> suits;
    int specsTotal = 0;
    std::vector<LEVEL_TASK> tasks;
    std::vector<LEVEL_TILE> tiles;  // layer by layer, each row by row
    int layers = 0;
};

// Parses a source text. Returns 0, or -1 with a message naming the line in error.
int fParseLevelSource(const std::string& text, LEVEL_SOURCE& level, std::string& error);
// Reads and parses a source file. Returns 0, or -1 with a message.
int fReadLevelSource(const std::string& path, LEVEL_SOURCE& level, std::string& error);

// The level file for pack (which picks the background named in it): an XML declaration, one
// element per line, tab indentation, attributes in the order the game's editor writes them.
std::string fLevelXml(const LEVEL_SOURCE& level, int pack);

// "pk3lv12.layout" -> pack 3, level 12. Returns false for any other name.
bool fParseLevelName(const std::string& fileName, int& pack, int& level);

// The source files of a folder (*.layout, sorted by pack then level). Returns 0, or -1 with a message.
struct LEVEL_FILE {
    std::string path;
    int pack = 0, level = 0;
};
int fListLevelSources(const std::string& folder, std::vector<LEVEL_FILE>& files, std::string& error);

}  // namespace FORGE
