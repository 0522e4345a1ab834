#pragma once
// The career's tables and rules: the ranks and packs read from player.xml (copied there from
// default_player.xml), the player's rank and XP goal, which packs and levels are open, the order in
// which levels are played and what the career records when a level is finished. The rules work on
// the player profile alone; the screens draw what they decide. Nothing here owns a picture.
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

class MAHJONG_PLAYER;

struct MAHJONG_RANK {
    std::string title;  // a key of the string table
    int xp = 0;         // XP needed for the rank
};

struct MAHJONG_PACK_ENTRY {
    int id = 0;
    std::string name;  // a key of the string table
    std::string rank;  // title of the rank the pack requires
    int requiredXP = 0;
    int price = 0;  // kept with the pack; no screen uses it
};

// A level of the career.
struct MAHJONG_LEVEL_REF {
    int pack = 1;
    int level = 1;
    bool operator==(const MAHJONG_LEVEL_REF&) const = default;
};

// Where the player stands among the ranks.
struct MAHJONG_RANK_STATE {
    int rank = 0;       // index into the ranks
    int goal = 0;       // XP of the next rank, 0 at the top
    float fill = 0.0f;  // share of the way from this rank to the next, 0..1
};

struct MAHJONG_CAREER {
    std::vector<MAHJONG_RANK> ranks;        // ascending XP
    std::vector<MAHJONG_PACK_ENTRY> packs;  // in file order
    MAHJONG_RANK_STATE state;
    // Levels finished for the first time since the levels screen last showed them (highlighted
    // there); cleared when a pack is finished.
    std::vector<MAHJONG_LEVEL_REF> newlyCompleted;
    int unlockedPack = 0;    // the pack the last refresh opened, until its screen has animated it
    bool rankFlash = false;  // the rank title should flash (a pack was opened)

    const MAHJONG_PACK_ENTRY* fPack(int id) const;
};

// Reads `ranks` and `packs` of a player.xml (or default_player.xml) document. 1 when both were
// found, 0 otherwise (the tables are then empty; every pack past the first stays locked).
int fReadCareerTables(const pugi::xml_document& document, MAHJONG_CAREER& career);
// The same from the file at path, falling back to `defaults` when the file has no tables. Logs a
// file that cannot be read.
int fLoadCareerTables(const std::string& path, const pugi::xml_document* defaults, MAHJONG_CAREER& career);

// The rank reached with xp, the next rank's XP and the bar's fill.
MAHJONG_RANK_STATE fRankState(const MAHJONG_CAREER& career, float xp);
// Average stars of a pack's finished levels (integer division), 0 when none is finished.
int fPackAverage(const MAHJONG_PLAYER& player, int pack);
// Pack 1 always; the others once owned.
bool fPackEnabled(const MAHJONG_PLAYER& player, int pack);
// A locked pack the player may open now: enough XP for its rank and the previous pack's last level
// finished.
bool fPackEligible(const MAHJONG_CAREER& career, const MAHJONG_PLAYER& player, int pack);
// Opens the first eligible pack (2 to 6) unless it is `busy` (already unlocking): the player owns
// it and will start on its first level. Returns the pack opened, 0 when none. The caller saves.
int fUnlockNextPack(const MAHJONG_CAREER& career, MAHJONG_PLAYER& player, int busy = 0);
// What a locked pack waits for, as string-table keys: the title of the rank it asks for while the
// player's experience is short of it, and the name of the pack before while that pack's last level
// is unfinished; each empty when it is not missing.
struct MAHJONG_PACK_LOCK {
    std::string rank;
    std::string previous;
};
MAHJONG_PACK_LOCK fPackLock(const MAHJONG_CAREER& career, const MAHJONG_PLAYER& player, int pack);

// The level to play next in a pack: the first level from 2 on that was never finished while the one
// before has a result; 0 when there is none.
int fNextLevel(const MAHJONG_PLAYER& player, int pack);
// A level the player may open: level 1, a level with a result, or the next level to play.
bool fLevelEnabled(const MAHJONG_PLAYER& player, int pack, int level);
// The levels screen opens on page 2 when the next level to play is 11 or later.
int fLevelsStartPage(const MAHJONG_PLAYER& player, int pack);

// The file of level l of pack p: "pk" + p + "lv" + l + ".xml".
std::string fLevelFileName(int pack, int level);

// After a level is won (its stars already stored): when the level after it (level 1 of the next
// pack after level 20) has no result yet, the level is newly completed and, for levels 1 to 19, the
// player's last level and pack move on to the next. True when newly completed; the caller saves.
bool fRecordLevelEnd(MAHJONG_PLAYER& player, int pack, int level);
