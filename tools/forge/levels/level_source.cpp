/*
 * Turns a level's plain text into a LEVEL_SOURCE and that into the XML text of a level file, and
 * lists a folder's level sources. Parsing goes line by line in two phases: settings until the
 * first layer line, then grid rows, with the current layer number telling which phase it is. Only
 * text that passes the checks should go on to fLevelXml, which does not check again. Errors travel
 * back as text, with the line number added by the parser and the path by the file reader.
 */
#include "tools/forge/levels/level_source.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <pugixml.hpp>

namespace FORGE {

namespace {

// This is both the list of names the parser accepts and the order in which fLevelXml writes the
// suits, whatever their order in the source.
const char* const SUIT_NAMES[] = {"digits", "dots", "bamboo", "dragons", "winds", "flowers", "seasons"};

// The room each pack's levels are played in, written as the level's background (the game does not
// read it; the editor shows it).
const char* const BACKGROUNDS[] = {"Lotus_room.jpg",   "Crane_room2.jpg",     "Bamboo_room3.jpg",
                                   "Phoenix_room.jpg", "CherryTree_room.jpg", "Dragon_room6.jpg"};

// The text counts as a number only if the conversion stops at its very end: "14" passes, "14x"
// does not, and "1.40" passes only with allowFraction.
bool fIsNumber(const std::string& text, bool allowFraction) {
    if (text.empty()) return false;
    char* end = nullptr;
    if (allowFraction)
        std::strtod(text.c_str(), &end);
    else
        std::strtol(text.c_str(), &end, 10);
    return *end == '\0';
}

// Lets the parser report a setting placed after a layer line as misplaced, instead of reading its
// letters as tile marks.
bool fIsSetting(const std::string& key) {
    return key == "name" || key == "suits" || key == "specials" || key == "task";
}

struct STRING_WRITER : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

int fParseLevelSource(const std::string& text, LEVEL_SOURCE& level, std::string& error) {
    level = LEVEL_SOURCE();
    std::istringstream in(text);
    std::string line;
    // A layer of -1 means that no layer line has been met yet.
    int lineNumber = 0, layer = -1, row = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return -1;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // The file is read in binary, so Windows line ends leave a '\r' that would otherwise be
        // taken for a tile mark.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A comment line inside a grid is skipped before the row count, so it does not shift the
        // rows below it.
        if (!line.empty() && line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "layer") {
            int number = -1;
            // After layer 0 only layer 1 is accepted, so layers equals the last number plus one
            // and no layer is left out.
            if (!(words >> number) || number != layer + 1) return fail("layers must be numbered 0, 1, 2, ... in order");
            layer = number;
            level.layers = layer + 1;
            row = 0;
        } else if (layer >= 0 && !fIsSetting(key)) {
            // A grid row: the column is the tile's posx, the row its posy.
            for (size_t x = 0; x < line.size(); ++x) {
                const char c = line[x];
                if (c == '.' || c == ' ') continue;
                if (c != 'o' && c != 'S' && c != 'B' && c != '*')
                    return fail(std::string("unknown tile mark '") + c + "'");
                // An 'S' in the third column of the third row of layer 1 becomes posx 2, posy 2,
                // level 1, special and not bonus.
                level.tiles.push_back({static_cast<int>(x), row, layer, c == 'S' || c == '*', c == 'B' || c == '*'});
            }
            // Blank lines count as rows too, so an empty line within a layer moves the tiles after
            // it down by one posy.
            ++row;
        } else if (layer >= 0) {
            return fail("settings come before the first layer");
        } else if (key.empty()) {
            continue;
        } else if (key == "name") {
            // After the blanks are skipped the rest of the line is taken whole, so a name may
            // contain spaces.
            std::getline(words >> std::ws, level.name);
            if (level.name.empty()) return fail("a level needs a name");
        } else if (key == "suits") {
            for (std::string suit; words >> suit;) {
                if (std::find(std::begin(SUIT_NAMES), std::end(SUIT_NAMES), suit) == std::end(SUIT_NAMES))
                    return fail("unknown suit \"" + suit + "\"");
                // A second suits line adds to the first. A suit named twice stays twice in the
                // list but is written once, since fLevelXml only asks whether it is present.
                level.suits.push_back(suit);
            }
            if (level.suits.empty()) return fail("a level needs at least one suit");
        } else if (key == "specials") {
            std::string count;
            words >> count;
            // "-1" passes as a number, hence the separate test of the sign.
            if (!fIsNumber(count, false) || std::atoi(count.c_str()) < 0) return fail("specials takes a count");
            level.specsTotal = std::atoi(count.c_str());
        } else if (key == "task") {
            LEVEL_TASK task;
            words >> task.kind >> task.value;
            if (task.kind != "moves" && task.kind != "time" && task.kind != "money")
                return fail("a task is moves, time or money");
            // A missing value is left empty and fails here. Only time may have a fraction: "task
            // time 1.40" passes, "task moves 1.40" does not.
            if (!fIsNumber(task.value, task.kind == "time")) return fail("a task needs a number");
            // The limit matches the two element names fLevelXml has for tasks.
            if (level.tasks.size() == 2) return fail("a level has at most two tasks");
            level.tasks.push_back(task);
        } else {
            return fail("unknown setting \"" + key + "\"");
        }
    }
    // Settings that never appeared can be noticed only after the last line, so these messages
    // carry that line's number.
    if (level.name.empty()) return fail("the level has no name");
    if (level.suits.empty()) return fail("the level names no suits");
    if (level.tiles.empty()) return fail("the level has no tiles");
    return 0;
}

int fReadLevelSource(const std::string& path, LEVEL_SOURCE& level, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return -1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (fParseLevelSource(text, level, error) != 0) {
        error = path + ": " + error;
        return -1;
    }
    return 0;
}

// The tiles, suits and tasks are added straight to the document, so the file has several top-level
// elements side by side and no single root.
std::string fLevelXml(const LEVEL_SOURCE& level, int pack) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";

    // The editor stores the first task's value as targetmoves (10 without one); the game ignores it.
    int targetMoves = 10;
    // atoi stops at the point, so a first task of time 1.40 gives a targetmoves of 1.
    if (!level.tasks.empty()) targetMoves = std::atoi(level.tasks[0].value.c_str());
    pugi::xml_node tiles = document.append_child("tiles");
    tiles.append_attribute("targetmoves") = targetMoves;
    tiles.append_attribute("specsTotal") = level.specsTotal;
    // A pack outside 1 to 6 gets the first room, which keeps the index within the table.
    const char* room = pack >= 1 && pack <= 6 ? BACKGROUNDS[pack - 1] : BACKGROUNDS[0];
    tiles.append_attribute("background") = (std::string("data/surfaces/bgnd/ ") + room).c_str();
    for (const LEVEL_TILE& t : level.tiles) {
        pugi::xml_node tile = tiles.append_child("tile");
        tile.append_attribute("posx") = t.posx;
        tile.append_attribute("posy") = t.posy;
        tile.append_attribute("level") = t.level;
        tile.append_attribute("type") = 42;  // the editor's free tile: the deal gives the face
        if (t.bonus) tile.append_attribute("isbonus") = "true";
        if (t.special) tile.append_attribute("isspecial") = "true";
    }
    pugi::xml_node suits = document.append_child("suits");
    for (const char* suit : SUIT_NAMES)
        if (std::find(level.suits.begin(), level.suits.end(), suit) != level.suits.end())
            suits.append_attribute(suit) = "true";
    for (size_t i = 0; i < level.tasks.size(); ++i) {
        pugi::xml_node task = document.append_child(i == 0 ? "extratask1" : "extratask2");
        task.append_attribute("val") = level.tasks[i].value.c_str();
        task.append_attribute("type") = level.tasks[i].kind.c_str();
    }
    STRING_WRITER writer;
    document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return writer.text;
}

bool fParseLevelName(const std::string& fileName, int& pack, int& level) {
    char tail[16] = {0};
    int consumed = 0;
    // The width 15 leaves room in tail for the terminator. %n is not counted in the result, so a
    // full match returns 3.
    if (std::sscanf(fileName.c_str(), "pk%dlv%d%15s%n", &pack, &level, tail, &consumed) != 3) return false;
    if (std::string(tail) != ".layout" || static_cast<size_t>(consumed) != fileName.size()) return false;
    // Building the name again from the numbers rejects other spellings of them: "pk03lv1.layout"
    // reads as pack 3, level 1, but rebuilds as "pk3lv1.layout".
    return pack >= 1 && level >= 1 &&
           fileName == "pk" + std::to_string(pack) + "lv" + std::to_string(level) + ".layout";
}

int fListLevelSources(const std::string& folder, std::vector<LEVEL_FILE>& files, std::string& error) {
    namespace fs = std::filesystem;
    files.clear();
    std::error_code code;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the code is looked at afterwards.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".layout") continue;
        LEVEL_FILE file;
        file.path = entry.path().string();
        // Other files are passed over, but a .layout file with a wrong name fails the whole
        // listing, so a misnamed level cannot go missing unnoticed.
        if (!fParseLevelName(entry.path().filename().string(), file.pack, file.level)) {
            error = file.path + ": a level source is named pk<pack>lv<level>.layout";
            return -1;
        }
        files.push_back(file);
    }
    if (code) {
        error = "cannot list " + folder + ": " + code.message();
        return -1;
    }
    // Directory order is unspecified. Comparing the numbers and not the names puts level 2 before
    // level 10.
    std::sort(files.begin(), files.end(), [](const LEVEL_FILE& a, const LEVEL_FILE& b) {
        return a.pack != b.pack ? a.pack < b.pack : a.level < b.level;
    });
    return 0;
}

}  // namespace FORGE
