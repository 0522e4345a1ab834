/*
 * Reads the rank and pack tables from XML and works out, from them and the player's stored
 * results, which packs and levels are open and what still locks the others. A result of -1 means
 * the level has none yet, while 0 and above count as played. The tables must be loaded before
 * packs can be unlocked, since a pack without an entry is never eligible. Only fUnlockNextPack and
 * fRecordLevelEnd change the player.
 */
#include "game/play/career.h"

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "game/play/player_profile.h"

namespace {

constexpr int PACKS = MAHJONG_PLAYER::PACKS;
constexpr int LEVELS = MAHJONG_PLAYER::LEVELS;

int fResult(const MAHJONG_PLAYER& player, int pack, int level) {
    // Positions outside the tables read like levels without a result, so callers can ask about a
    // neighbouring pack or level without checking the range first.
    if (pack < 1 || pack > PACKS || level < 1 || level > LEVELS) return -1;
    return player.levels[pack - 1][level - 1];
}

}  // namespace

std::string fLevelFileName(int pack, int level) {
    return "pk" + std::to_string(pack) + "lv" + std::to_string(level) + ".xml";
}

const MAHJONG_PACK_ENTRY* MAHJONG_CAREER::fPack(int id) const {
    for (const MAHJONG_PACK_ENTRY& pack : packs)
        if (pack.id == id) return &pack;
    return nullptr;
}

int fReadCareerTables(const pugi::xml_document& document, MAHJONG_CAREER& career) {
    career.ranks.clear();
    career.packs.clear();
    const pugi::xml_node ranks = document.child("ranks"), packs = document.child("packs");
    for (pugi::xml_node rank : ranks.children("rank"))
        career.ranks.push_back({rank.attribute("title").value(), rank.attribute("xp").as_int()});
    for (pugi::xml_node pack : packs.children("pack")) {
        MAHJONG_PACK_ENTRY entry{pack.attribute("id").as_int(), pack.attribute("name").value(),
                                 pack.attribute("rank").value(), 0, pack.attribute("price").as_int()};
        // A pack whose rank is not in the table asks for more XP than anyone has: it stays locked
        // rather than opening for free.
        entry.requiredXP = -1;
        // The ranks have to be read before the packs for this lookup; if a title occurs twice, the
        // later rank's XP counts.
        for (const MAHJONG_RANK& rank : career.ranks)
            if (rank.title == entry.rank) entry.requiredXP = rank.xp;
        if (entry.requiredXP < 0) {
            KOR::fLog("career: pack " + std::to_string(entry.id) + " requires an unknown rank \"" + entry.rank + "\"");
            entry.requiredXP = 1 << 30;
        }
        career.packs.push_back(entry);
    }
    // Both elements must exist, but either may be empty, so fRankState can meet a table without
    // ranks.
    return ranks && packs ? 1 : 0;
}

int fLoadCareerTables(const std::string& path, const pugi::xml_document* defaults, MAHJONG_CAREER& career) {
    pugi::xml_document document;
    pugi::xml_parse_result result;
    if (fReadPlayerFile(path, document, result) < 0)
        KOR::fLog("career: " + path + " cannot be read (" + result.description() + ")");
    if (fReadCareerTables(document, career)) return 1;
    // This second read clears both tables first, so a file holding only ranks or only packs is not
    // mixed with the defaults.
    if (defaults && fReadCareerTables(*defaults, career)) {
        KOR::fLog("career: the ranks and packs of " + path + " are missing; the game's defaults stand in");
        return 1;
    }
    KOR::fLog("career: no ranks and packs anywhere; only the first pack is open");
    return 0;
}

// Relies on ranks in ascending XP order, as the climb stops at the first one not reached. With
// ranks at 0, 100 and 300, 150 XP gives index 1, goal 300 and fill 50 / 200 = 0.25. The top rank
// has goal 0 and a full bar.
MAHJONG_RANK_STATE fRankState(const MAHJONG_CAREER& career, float xp) {
    MAHJONG_RANK_STATE state;
    const std::vector<MAHJONG_RANK>& ranks = career.ranks;
    if (ranks.empty()) return state;
    while (state.rank + 1 < static_cast<int>(ranks.size()) && static_cast<float>(ranks[state.rank + 1].xp) <= xp)
        ++state.rank;
    const bool top = state.rank + 1 >= static_cast<int>(ranks.size());
    state.goal = top ? 0 : ranks[state.rank + 1].xp;
    if (top) {
        state.fill = 1.0f;
    } else {
        const float from = static_cast<float>(ranks[state.rank].xp), span = static_cast<float>(state.goal) - from;
        state.fill = span > 0.0f ? (xp - from) / span : 1.0f;
        if (state.fill < 0.0f) state.fill = 0.0f;
        if (state.fill > 1.0f) state.fill = 1.0f;
    }
    return state;
}

// Averages only levels with a result, rounding down: 80 and 95 give 87. A result of 0 lowers the
// average.
int fPackAverage(const MAHJONG_PLAYER& player, int pack) {
    int sum = 0, count = 0;
    for (int level = 1; level <= LEVELS; ++level) {
        const int result = fResult(player, pack, level);
        if (result < 0) continue;
        sum += result;
        ++count;
    }
    return count ? sum / count : 0;
}

bool fPackEnabled(const MAHJONG_PLAYER& player, int pack) {
    return pack == 1 || (pack >= 1 && pack <= PACKS && player.packs[pack - 1] != 0);
}

// The last level of the pack before needs a result above 0; a stored 0 is not enough.
bool fPackEligible(const MAHJONG_CAREER& career, const MAHJONG_PLAYER& player, int pack) {
    const MAHJONG_PACK_ENTRY* entry = career.fPack(pack);
    return pack >= 2 && pack <= PACKS && !fPackEnabled(player, pack) && entry &&
           static_cast<float>(entry->requiredXP) <= player.XP && fResult(player, pack - 1, LEVELS) > 0;
}

// Opens at most one pack per call, the lowest eligible one other than busy, and moves the player's
// last position to its first level. Returns 0 when none opens.
int fUnlockNextPack(const MAHJONG_CAREER& career, MAHJONG_PLAYER& player, int busy) {
    for (int pack = 2; pack <= PACKS; ++pack) {
        if (pack == busy || !fPackEligible(career, player, pack)) continue;
        player.packs[pack - 1] = 1;
        player.lastLevel = 1;
        player.lastPack = pack;
        return pack;
    }
    return 0;
}

MAHJONG_PACK_LOCK fPackLock(const MAHJONG_CAREER& career, const MAHJONG_PLAYER& player, int pack) {
    MAHJONG_PACK_LOCK lock;
    if (const MAHJONG_PACK_ENTRY* entry = career.fPack(pack);
        entry && static_cast<float>(entry->requiredXP) > player.XP)
        lock.rank = entry->rank;
    if (const MAHJONG_PACK_ENTRY* before = career.fPack(pack - 1); before && fResult(player, pack - 1, LEVELS) <= 0)
        lock.previous = before->name;
    return lock;
}

// Finds the first level without a result right after one that has it: with 1 to 4 played, 5.
// Returns 0 for an untouched pack as well as a finished one, so level 1 is never the answer.
int fNextLevel(const MAHJONG_PLAYER& player, int pack) {
    for (int level = 2; level <= LEVELS; ++level)
        if (fResult(player, pack, level) == -1 && fResult(player, pack, level - 1) >= 0) return level;
    return 0;
}

bool fLevelEnabled(const MAHJONG_PLAYER& player, int pack, int level) {
    return level == 1 || fResult(player, pack, level) != -1 || fNextLevel(player, pack) == level;
}

int fLevelsStartPage(const MAHJONG_PLAYER& player, int pack) { return fNextLevel(player, pack) >= 11 ? 2 : 1; }

// Stores no result; it tells whether the following level still lacks one. After a pack's last
// level the last position stays put, and fUnlockNextPack moves it if it opens a pack.
bool fRecordLevelEnd(MAHJONG_PLAYER& player, int pack, int level) {
    const bool last = level >= LEVELS;
    const int nextPack = last ? pack + 1 : pack, nextLevel = last ? 1 : level + 1;
    if (nextPack > PACKS || fResult(player, nextPack, nextLevel) != -1) return false;
    if (!last) {
        player.lastLevel = nextLevel;
        player.lastPack = pack;
    }
    return true;
}
