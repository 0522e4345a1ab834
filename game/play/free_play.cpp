/*
 * Builds the list of boards offered for free play and parses the deal number a player types. Open
 * career levels come first, through the resource loader, then the files of a folder, then single
 * files given by path. Each entry holds its own parsed document, or a refusal text when the board
 * cannot be read, so unreadable boards stay in the list with their reason.
 */
#include "game/play/free_play.h"

#include <algorithm>
#include <iterator>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/resources/resource.h"
#include "engine/resources/resource_loader.h"
#include "game/board/layout.h"
#include "game/play/career.h"
#include "game/play/player_profile.h"

namespace {

// Counts every child node of tiles, whatever its name; a document without that element gives 0.
int fTileCount(const pugi::xml_document& document) {
    const auto tiles = document.child("tiles").children();
    return static_cast<int>(std::distance(tiles.begin(), tiles.end()));
}

// A file's entry, read from disk (our XML or a KDE layout).
MAHJONG_FREE_ENTRY fFileEntry(int kind, const std::string& id, const std::string& path) {
    MAHJONG_FREE_ENTRY entry;
    entry.kind = kind;
    entry.id = id;
    entry.path = path;
    const size_t slash = path.rfind('/');
    entry.name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = entry.name.rfind('.');
    // A dot in first place is kept, so ".xml" stays whole, while "a.b.xml" becomes "a.b".
    if (dot != std::string::npos && dot > 0) entry.name.resize(dot);
    auto document = std::make_shared<pugi::xml_document>();
    if (fReadLevelFile(path, *document, entry.refusal) == 1) {
        entry.tiles = fTileCount(*document);
        entry.document = document;
    } else {
        KOR::fLog("free play: " + path + " cannot be played: " + entry.refusal);
    }
    return entry;
}

}  // namespace

std::string fCareerEntryId(int pack, int level) {
    return "career:pk" + std::to_string(pack) + "lv" + std::to_string(level);
}

std::vector<MAHJONG_FREE_ENTRY> fFreePlayEntries(const MAHJONG_PLAYER& player, const std::string& folder,
                                                 const std::vector<std::string>& files) {
    std::vector<MAHJONG_FREE_ENTRY> entries;
    // Without a loader the career part is skipped and the files below are still listed.
    for (int pack = 1; KOR::gLoader && pack <= MAHJONG_PLAYER::PACKS; ++pack) {
        if (!fPackEnabled(player, pack)) continue;
        for (int level = 1; level <= MAHJONG_PLAYER::LEVELS; ++level) {
            if (!fLevelEnabled(player, pack, level)) continue;
            MAHJONG_FREE_ENTRY entry;
            entry.kind = FREE_CAREER;
            entry.id = fCareerEntryId(pack, level);
            entry.pack = pack;
            entry.level = level;
            entry.path = fLevelFileName(pack, level);
            const pugi::xml_document* loaded = KOR::gLoader->fLoadXml(entry.path);
            // lastFound belongs to the loader and not to this document, so it is read straight
            // after the load.
            const KOR::KC_RESOURCE* record = loaded ? KOR::gLoader->lastFound : nullptr;
            // A document can come back although its parsing failed, so the recorded status
            // decides; a document without a record is accepted.
            if (loaded && (!record || record->parseStatus == pugi::status_ok)) {
                auto document = std::make_shared<pugi::xml_document>();
                // A deep copy, because the loader's document is given back below while the entry
                // lives on.
                document->reset(*loaded);
                entry.tiles = fTileCount(*document);
                entry.document = document;
            } else {
                entry.refusal = "it cannot be read";
            }
            // Done once for each document obtained, including one refused for its parse status.
            if (loaded) KOR::gLoader->fUnscribeXml(loaded);
            entries.push_back(std::move(entry));
        }
    }
    std::vector<std::string> names;
    if (!folder.empty()) {
        KOR::fPlatformListFolder(folder, names, false, "*.xml");
        KOR::fPlatformListFolder(folder, names, false, "*.layout");
        // Sorted by byte value so the order does not depend on the file system; "B.xml" comes
        // before "a.xml".
        std::sort(names.begin(), names.end());
    }
    // Shared by both loops, so the limit covers folder files and single files together; career
    // levels do not count, unreadable files do. It passes the limit only when a further file was
    // waiting, which is what the log line at the end tests.
    size_t read = 0;
    for (const std::string& name : names) {
        if (++read > FREE_MAX_FILES) break;
        // Both kinds from the folder get the "designer:" prefix, so their ids differ from those of
        // the same files given by path.
        const bool layout = name.ends_with(".layout");
        entries.push_back(fFileEntry(layout ? FREE_FILE : FREE_DESIGNER, "designer:" + name, folder + "/" + name));
    }
    for (const std::string& path : files) {
        if (++read > FREE_MAX_FILES) break;
        entries.push_back(fFileEntry(FREE_FILE, "file:" + path, path));
    }
    if (read > FREE_MAX_FILES) KOR::fLogf("free play: only the first %zu files are offered", FREE_MAX_FILES);
    return entries;
}

bool fParseDealNumber(const std::u16string& text, uint32_t& seed) {
    // Ten digits are enough for 4294967295, the largest seed, and leading zeros count towards
    // them. At most 9999999999 can build up, which fits the 64-bit value, so one range check after
    // the loop is enough. The seed is left untouched on failure.
    if (text.empty() || text.size() > 10) return false;
    unsigned long long value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + static_cast<unsigned>(c - u'0');
    }
    if (value > 0xFFFFFFFFull) return false;
    seed = static_cast<uint32_t>(value);
    return true;
}
