// Level files: reading (game and editor), writing (editor) and the painter's-order sort.
#include "game/board/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/files.h"
#include "engine/resources/resource.h"
#include "engine/resources/resource_loader.h"
#include "game/board/kde_layout.h"
#include "game/board/tile_metrics.h"
#include "game/board/tile_types.h"

using KOR::KC_VEC2;

namespace {

const char* const DEFAULT_BACKGROUND = "data/surfaces/bgnd/ Lotus_room.jpg";

// The type attribute picks how val is read: moves and money take it as a plain number, time as
// minutes.seconds through fTaskTimeSeconds. A missing element arrives as a null node, whose
// attributes read as 0 and an empty string, so the task keeps its default-constructed state, as it
// does for an unknown type.
MAHJONG_TASK fReadTask(const pugi::xml_node& node) {
    MAHJONG_TASK task;
    const double val = node.attribute("val").as_double();
    const std::string kind = node.attribute("type").value();
    if (kind == "money") {
        task.kind = TASK_MONEY;
        task.value = fTuningTruncate(val);
    } else if (kind == "moves") {
        task.kind = TASK_MOVES;
        task.value = fTuningTruncate(val);
    } else if (kind == "time") {
        task.kind = TASK_TIME;
        task.value = fTaskTimeSeconds(val);
    }
    return task;
}

// Six significant digits are kept, so small rounding noise from dividing pixel positions
// disappears: 2.9999999 is written as 3.
std::string fFormatReal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Counterpart of fReadTask. With an empty value no element is written, and the loader then leaves
// that task at its default.
void fWriteTask(pugi::xml_node root, const char* name, const MAHJONG_LEVEL_EXTRAS::TASK_BOXES& boxes) {
    if (boxes.value.empty()) return;
    pugi::xml_node node = root.append_child(name);
    node.append_attribute("val") = boxes.value.c_str();
    // If several boxes are ticked the last test wins: moves over time, time over money. With none
    // ticked the type is written empty, which fReadTask matches to no kind.
    const char* kind = "";
    if (boxes.money) kind = "money";
    if (boxes.time) kind = "time";
    if (boxes.moves) kind = "moves";
    node.append_attribute("type") = kind;
}

// pugixml hands over its output in chunks that are not zero-terminated, so each call appends
// exactly size bytes.
struct STRING_WRITER : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

// Skips the first two characters of the file name and reads the digits that follow:
// "levels/ab12_3.xml" gives 12. atoi stops at the first non-digit and gives 0 when there is none;
// a name of two characters or fewer also gives 0.
int fPackIdFromName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.size() > 2 ? std::atoi(name.c_str() + 2) : 0;
}

// The whole part is minutes and the first two decimals are seconds, not a fraction of a minute:
// 2.30 becomes 2 * 60 + 30 = 150 seconds, and 1.5 becomes 60 + 50 = 110. Infinity and NaN give 0.
int fTaskTimeSeconds(double value) {
    if (!std::isfinite(value)) return 0;
    const double whole = std::trunc(value);
    // Rounding is needed because 2.30 - 2 is slightly below 0.30 in binary; cutting it off would
    // give 29 seconds instead of 30.
    return fTuningTruncate(whole * 60.0 + std::round((value - whole) * 100.0));
}

// Turns a bare level name into folder/name.xml, an empty name into default.xml. On refusal it
// returns false and leaves path as it was. Nothing here checks that the file exists.
bool fLevelFilePath(const std::string& folder, const std::string& name, std::string& path) {
    if (name.empty()) {
        path = folder + "/default.xml";
        return true;
    }
    // The name comes from a text box or the command line: it may only name a file inside the
    // levels folder, and one that every file system can hold.
    bool safe = name.find("..") == std::string::npos && name.front() != '.' && name.size() <= MAX_LEVEL_NAME;
    // The unsigned type matters: bytes of UTF-8 names from 0x80 up would be negative in a signed
    // char and fall under the control character test.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7F) safe = false;
    if (!safe) {
        KOR::fLog("level name refused (it must not leave " + folder + "): " + name);
        return false;
    }
    path = folder + "/" + name + ".xml";
    return true;
}

// "tower.layout" always resolves to folder/tower.layout. "tower" resolves to folder/tower.xml,
// unless that is missing and tower.layout exists. True means the name was accepted, not that a
// file was found.
bool fFindLevelFile(const std::string& folder, const std::string& name, std::string& path) {
    static const std::string LAYOUT = ".layout";
    // The strict size comparison keeps a bare ".layout" from being cut to an empty stem, which
    // would silently mean default.xml; left whole, it is refused for its leading dot.
    const bool named = name.size() > LAYOUT.size() && name.ends_with(LAYOUT);
    const std::string stem = named ? name.substr(0, name.size() - LAYOUT.size()) : name;
    std::string xml;
    if (!fLevelFilePath(folder, stem, xml)) return false;
    const std::string layout = folder + "/" + stem + LAYOUT;
    // Our own file first; a layout from another game when asked for by its suffix, or when alone.
    const bool alone = !stem.empty() && KOR::fPlatformPathKind(xml) == 0 && KOR::fPlatformPathKind(layout) != 0;
    path = named || alone ? layout : xml;
    return true;
}

// Returns 1 with the level in document, or 0 with the reason in why. The path kind is tested
// before any reading, since opening something like a FIFO could block the program.
int fReadLevelFile(const std::string& path, pugi::xml_document& document, std::string& why) {
    document.reset();
    const int kind = KOR::fPlatformPathKind(path);
    if (kind == 0) {
        why = "the file does not exist";
        return 0;
    }
    if (kind == 2) {
        why = "it is a folder, not a file";
        return 0;
    }
    if (kind != 1) {
        why = "it is not a regular file (a FIFO, a device or a socket)";
        return 0;
    }
    // The buffer belongs to this function once the read succeeds, so each way out below has to
    // free it exactly once.
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (KOR::fPlatformReadFile(path, bytes, size) != 1) {
        // It may have become something else since it was looked at: the reader refuses that too.
        why = "the file cannot be read";
        return 0;
    }
    if (size > MAX_LEVEL_FILE_BYTES) {
        std::free(bytes);
        why = "the file is too large for a level (" + std::to_string(size) + " bytes)";
        return 0;
    }
    // KDE layouts are not XML and have to be recognised before the parser sees them, or they would
    // be reported as damaged files.
    if (fIsKdeLayout(reinterpret_cast<const char*>(bytes), size)) {
        // The copy has to be taken before the buffer is freed, because the layout reader works
        // from it afterwards.
        const std::string text(reinterpret_cast<const char*>(bytes), size);
        std::free(bytes);
        if (fReadKdeLayout(text, document, why) == 1) return 1;
        why = "the KDE layout cannot be played: " + why;
        return 0;
    }
    // load_buffer parses its own copy of the data, so the bytes can be freed at once without
    // leaving the document's strings dangling.
    const pugi::xml_parse_result parsed = document.load_buffer(bytes, size);
    std::free(bytes);
    if (!parsed) {
        why = "the file is damaged: " + std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        // pugixml keeps the nodes it parsed before the error; the reset stops a caller from using
        // that partial tree.
        document.reset();
        return 0;
    }
    if (!document.child("tiles")) {
        why = "the file is not a level (it has no tiles element)";
        document.reset();
        return 0;
    }
    return 1;
}

int MAHJONG_LAYOUT::fLoadLevel(const std::string& path) {
    fLoadEffects();
    const pugi::xml_document* document = KOR::gLoader ? KOR::gLoader->fLoadXml(path) : nullptr;
    // A level cut short still parses up to the damage: its first tiles would deal as a smaller,
    // different level.
    const KOR::KC_RESOURCE* record = document ? KOR::gLoader->lastFound : nullptr;
    // The board keeps what it reads, so the parsed file is given back at once (it stays readable
    // until the next release) rather than kept for the rest of the run; a refusal stays the load's
    // last word.
    if (document) KOR::gLoader->fUnscribeXml(document);
    if (record && record->parseStatus != pugi::status_ok) {
        fRefuseLevel(path,
                     "it is damaged and does not read whole (XML error " + std::to_string(record->parseStatus) + ")");
        return 0;
    }
    if (!document) {
        fRefuseLevel(path, "it cannot be read");
        return 0;
    }
    // The playability check runs only after the tiles are in place, and only on this route: a
    // caller that uses fLoadLevelDocument directly can load a board with no special tile or too
    // few tiles to deal.
    return fLoadLevelDocument(document, path) == 1 && fCheckPlayable(path) ? 1 : 0;
}

// Common end of the load checks: the board is emptied, so no tiles of an earlier or half-accepted
// level stay behind, and the reason is kept in refusal as well as logged.
void MAHJONG_LAYOUT::fRefuseLevel(const std::string& path, const std::string& reason) {
    fDeleteChips();
    currentLevel = highestLevel = 0;
    specsTotal = 0;
    refusal = reason;
    KOR::fLog("level " + path + " refused: " + reason);
}

// Runs over the raw nodes before any chip is created. A null tiles node has no children and
// passes; fCheckPlayable is what catches an empty board.
bool MAHJONG_LAYOUT::fCheckLevelSize(const pugi::xml_node& tiles, const std::string& path) {
    // One layer of the board area holds columns x rows tiles; a deal costs the square of the tile
    // count, so a crafted file with thousands of tiles would hold the game for minutes.
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    // Widened before multiplying so the product cannot overflow an int. With 10 columns and 5 rows
    // the 51st tile on one layer is refused; a product of zero or less turns the count limit off.
    const long long perLayer = static_cast<long long>(m.columns) * m.rows;
    std::vector<int> onLayer(MAX_LAYERS, 0);
    int count = 0;
    for (pugi::xml_node node : tiles.children()) {
        ++count;
        const int level = fTuningInt(node.attribute("level"));
        // This test must stay ahead of the onLayer count below, which uses level as its index.
        if (level < 0 || level >= MAX_LAYERS) {
            fRefuseLevel(path, "tile " + std::to_string(count) + " lies on layer " + std::to_string(level) +
                                   ", outside the board's layers 0.." + std::to_string(MAX_LAYERS - 1));
            return false;
        }
        const double posx = node.attribute("posx").as_double(), posy = node.attribute("posy").as_double();
        // Written as a negated "within range" so that NaN, for which every such comparison is
        // false, is refused too.
        if (!(std::fabs(posx) <= MAX_GRID_STEPS && std::fabs(posy) <= MAX_GRID_STEPS)) {
            fRefuseLevel(path, "tile " + std::to_string(count) + " lies far outside the board area");
            return false;
        }
        if (perLayer > 0 && ++onLayer[level] > perLayer) {
            fRefuseLevel(path, "layer " + std::to_string(level) + " has more tiles than the board area holds (" +
                                   std::to_string(perLayer) + ")");
            return false;
        }
    }
    return true;
}

bool MAHJONG_LAYOUT::fCheckPlayable(const std::string& path) {
    int dealt = 0, specials = 0;
    for (const MAHJONG_CHIP* chip : chips) {
        // Fixed tiles keep the face from the file and are not dealt. A fixed tile with an
        // impossible type has already lost its flag in fLoadLevelDocument, so it counts here.
        if (!chip->fixed) ++dealt;
        if (chip->isspecial) ++specials;
    }
    if (dealt < 2) {
        fRefuseLevel(path, "it has " + std::to_string(dealt) + " tiles to deal, no pair to take");
        return false;
    }
    if (specials == 0) {
        fRefuseLevel(path, "it has no special tile, so it could never be won");
        return false;
    }
    return true;
}

// Rebuilds the board from a parsed document. A null or empty document leaves the present chips
// alone but still clears both tasks and allows every suit.
int MAHJONG_LAYOUT::fLoadLevelDocument(const pugi::xml_document* document, const std::string& path) {
    packId = fPackIdFromName(path);
    task[0] = task[1] = MAHJONG_TASK();
    const bool hasContent = document && document->first_child();
    const pugi::xml_node tiles = hasContent ? document->child("tiles") : pugi::xml_node();
    if (hasContent && !fCheckLevelSize(tiles, path)) return 0;
    if (hasContent) {
        fDeleteChips();
        int others = 0;
        for (pugi::xml_node node : tiles.children()) {
            // Every child counts as a tile, as the format has it; one of another name is most likely
            // not meant as one, so it is named in the log.
            if (std::strcmp(node.name(), "tile") != 0) ++others;
            // For the flags only the presence of the attribute counts, not its value:
            // isbonus="false" still makes a bonus tile. The writer therefore leaves the attribute
            // out when a flag is off.
            const bool isbonus = !node.attribute("isbonus").empty();
            const bool isspecial = !node.attribute("isspecial").empty();
            const double posy = node.attribute("posy").as_double();
            const double posx = node.attribute("posx").as_double();
            const int level = fTuningInt(node.attribute("level"));
            MAHJONG_CHIP* chip =
                fAddChip(static_cast<float>(posx), static_cast<float>(posy), level, isbonus, isspecial);
            chip->type = fTuningInt(node.attribute("type"));
            chip->fixed = !node.attribute("fixed").empty();
            if (chip->fixed && (chip->type < 0 || chip->type >= TILE_TYPES)) {
                // A face the tile set does not have cannot be drawn or paired: the deal chooses one.
                KOR::fLogf("level %s: a fixed tile has type %d, not 0..%d: it is dealt instead", path.c_str(),
                           chip->type, TILE_TYPES - 1);
                chip->fixed = false;
            }
            if (level > currentLevel) currentLevel = level;
            if (level > highestLevel) highestLevel = level;
        }
        // Sorted once after the last tile, lowest layer first and in drawing order within a layer,
        // so the order of tiles in the file need not follow either.
        fSortChips(1, true);
        fUpdateFreeFlags();
        if (others > 0)
            KOR::fLogf("level %s: %d children of tiles are not tile elements; they are read as tiles", path.c_str(),
                       others);
    }

    const pugi::xml_node suitsNode = hasContent ? document->child("suits") : pugi::xml_node();
    bool any = false;
    for (int s = 0; s < SUIT_COUNT; ++s) {
        // A missing suits element allows every suit, while one that is present allows just the
        // suits it names, so an empty element allows none.
        suits[s] = !suitsNode || !suitsNode.attribute(fSuitName(s)).empty();
        any = any || suits[s];
    }
    if (!any) KOR::fLog("level allows no suit: every suit will be dealt");
    if (tiles) specsTotal = fTuningInt(tiles.attribute("specsTotal"));
    if (hasContent) {
        task[0] = fReadTask(document->child("extratask1"));
        task[1] = fReadTask(document->child("extratask2"));
    }
    KOR::fLogf("LOADED FROM %s total chips == %d", path.c_str(), static_cast<int>(chips.size()));
    return 1;
}

// Writes what fLoadLevelDocument reads back. tiles, suits and the tasks are siblings at the top of
// the document, which pugixml accepts although standard XML asks for a single root element.
void MAHJONG_LAYOUT::fWriteLevelDocument(pugi::xml_document& document, const MAHJONG_LEVEL_EXTRAS& extras) const {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    const double halfX = m.sizeX / 2, halfY = m.sizeY / 2;
    document.reset();
    pugi::xml_node tiles = document.append_child("tiles");
    tiles.append_attribute("targetmoves") = targetMoves;
    if (!extras.specsTotal.empty()) tiles.append_attribute("specsTotal") = std::atoi(extras.specsTotal.c_str());
    tiles.append_attribute("background") = extras.background.empty() ? DEFAULT_BACKGROUND : extras.background.c_str();
    for (const MAHJONG_CHIP* chip : chips) {
        pugi::xml_node node = tiles.append_child("tile");
        // Undoes the placement on screen: positions are stored as half-tile steps from the board
        // origin. With a tile width of 40 and the origin at 100, a chip at 160 gives 160/20 -
        // 100/20 = 3.
        node.append_attribute("posx") = fFormatReal(chip->pos.x / halfX - origin.x / halfX).c_str();
        node.append_attribute("posy") = fFormatReal(chip->pos.y / halfY - origin.y / halfY).c_str();
        node.append_attribute("level") = chip->level;
        if (chip->fixed) node.append_attribute("fixed") = "true";
        node.append_attribute("type") = chip->type;
        if (chip->isbonus) node.append_attribute("isbonus") = "true";
        if (chip->isspecial) node.append_attribute("isspecial") = "true";
    }
    // Written even when no suit is allowed, because leaving the element out would load as every
    // suit allowed.
    pugi::xml_node suitsNode = document.append_child("suits");
    for (int s = 0; s < SUIT_COUNT; ++s)
        if (suits[s]) suitsNode.append_attribute(fSuitName(s)) = "true";
    fWriteTask(document, "extratask1", extras.task[0]);
    fWriteTask(document, "extratask2", extras.task[1]);
}

// The document is built as text in memory first, so the file is replaced in a single atomic write.
// The path is taken as given; names typed by a user go through fSaveLevelNamed, which checks them.
bool MAHJONG_LAYOUT::fSaveLevel(const std::string& path, const MAHJONG_LEVEL_EXTRAS& extras) {
    pugi::xml_document document;
    fWriteLevelDocument(document, extras);
    STRING_WRITER writer;
    document.save(writer, "\t");
    const bool written = KOR::fPlatformWriteFileAtomic(path, writer.text.data(), writer.text.size());
    KOR::fLog("SAVED TO " + path);
    if (!written) KOR::fLog("level file could not be written: " + path);
    return written;
}

// Parent folders are created from the top down: for "/home/a/levels" first "/home", then
// "/home/a", then the folder itself. The search starts at 1 to skip a leading slash, which would
// give an empty path.
bool MAHJONG_LAYOUT::fSaveLevelNamed(const std::string& folder, const std::string& name,
                                     const MAHJONG_LEVEL_EXTRAS& extras) {
    std::string path;
    if (!fLevelFilePath(folder, name, path)) return false;
    // A first save has no levels folder yet (nor, on a fresh account, the folders above it); the
    // designer's work must not be lost to it.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        if (KOR::fPlatformPathKind(folder.substr(0, slash)) == 0) KOR::fPlatformMakeFolder(folder.substr(0, slash));
    KOR::fPlatformMakeFolder(folder);
    return fSaveLevel(path, extras);
}

// Sorts by layer, ascending when direction is 1 and descending otherwise, then optionally by
// drawing order inside each layer. Without a list it reorders the board's own chips. Both passes
// are bubble sorts, so the time grows with the square of the count.
void MAHJONG_LAYOUT::fSortChips(int direction, bool drawOrder, std::vector<MAHJONG_CHIP*>* list) {
    std::vector<MAHJONG_CHIP*>& v = list ? *list : chips;
    const size_t n = v.size();
    if (n < 2) return;
    // Strict comparison: chips of equal level are never swapped, which keeps their order and lets
    // the loop below come to an end.
    auto outOfOrder = [direction](const MAHJONG_CHIP* earlier, const MAHJONG_CHIP* later) {
        return direction == 1 ? later->level < earlier->level : earlier->level < later->level;
    };
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 0; i + 1 < n; ++i)
            if (outOfOrder(v[i], v[i + 1])) {
                std::swap(v[i], v[i + 1]);
                swapped = true;
            }
    }
    if (!drawOrder) return;
    // Painter's order within a level: from the upper right towards the lower left, so a tile's
    // visible sides overlap the tile behind it.
    const double farX = -1.5 * fPictureWidth(), farY = 2.0 * fPictureHeight();
    // Distances are computed once and must be swapped along with their chips, or they would
    // describe the wrong ones. With a 100 by 50 picture the far point is (-150, 100): a chip at
    // (50, 0) is about 224 away and goes before one at (0, 0), about 180 away.
    std::vector<double> distance(n);
    auto distanceOf = [&](const MAHJONG_CHIP* c) { return std::hypot(c->pos.x - farX, c->pos.y - farY); };
    for (size_t i = 0; i < n; ++i) distance[i] = distanceOf(v[i]);
    // Only neighbours on the same level are swapped, so the layer order from the first pass
    // survives; that pass has to run first to bring each layer's chips together.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 0; i + 1 < n; ++i)
            if (v[i]->level == v[i + 1]->level && distance[i] < distance[i + 1]) {
                std::swap(v[i], v[i + 1]);
                std::swap(distance[i], distance[i + 1]);
                swapped = true;
            }
    }
}
