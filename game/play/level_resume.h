#pragma once
// An unfinished level kept for the player to continue: which tiles are left with their faces, the
// score, the multiplier and its progress, the clock, the moves, the bonus charges, the specials
// collected and the deal's seed. Every player's unfinished levels live in one file beside
// player.xml, one element per (player, pack, level), replaced whole through the platform's atomic
// writer so a crash loses at most the last move. A state is tied to its level file by a signature:
// a changed level file, a damaged record or a damaged file is set aside with a log line and the
// level starts fresh.
#include <cstdint>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

class MAHJONG_LAYOUT;
class MAHJONG_CHIP;
class MAHJONG_PLAYER;

struct MAHJONG_RESUME_CHIP {
    int index = 0;  // in the chip list as the level was dealt
    int type = -1;
    bool special = false;
    bool bonus = false;
    int order = -1;  // in the deal's removal sequence, -1 when not in it
};

struct MAHJONG_RESUME_STATE {
    int pack = 0, level = 0;
    std::string signature;  // of the level file
    int dealtChips = 0;     // chips of the level as dealt
    uint32_t seed = 0;      // the random generator's state before the deal
    int score = 0;
    int multiplier = 1;
    int progress = 0;
    int highestMultiplier = 1;
    float elapsed = 0.0f;
    int moves = 0;
    int specialsCollected = 0;
    bool shuffleInert = false;      // the shuffle was used and recharges
    std::vector<int> bonusCharges;  // the player's bonuses, in list order
    std::vector<MAHJONG_RESUME_CHIP> chips;
};

// "unfinished.xml" beside player.xml; empty when there is no documents folder.
std::string fUnfinishedLevelsPath(const std::string& playerFile);
// A short text that changes whenever the level document does.
std::string fLevelSignature(const pugi::xml_document* level);

// The board as it stands. `dealt` is the chip list right after the deal (chips taken since are
// not in the board's list any more), dealtSpecials the special tiles it held.
MAHJONG_RESUME_STATE fCaptureLevel(const MAHJONG_LAYOUT& board, const std::vector<MAHJONG_CHIP*>& dealt,
                                   int dealtSpecials, const MAHJONG_PLAYER& player);
// True when the state fits a fresh deal of its level: same signature and chip count, every chip
// index and type in range.
bool fResumeFits(const MAHJONG_RESUME_STATE& state, const std::string& signature, int dealtChips);
// Puts a freshly dealt board (and the player's bonus charges) back as the state describes: the
// chips not in it are taken off, the others get their faces and flags back. `dealt` as above.
void fRestoreLevel(const MAHJONG_RESUME_STATE& state, MAHJONG_LAYOUT& board, const std::vector<MAHJONG_CHIP*>& dealt,
                   MAHJONG_PLAYER& player);

// Writes the state as the player's record of its level, replacing the old one. 1 written, 0
// failed (logged; the old file stays).
int fWriteUnfinishedLevel(const std::string& path, const std::string& playerName, const MAHJONG_RESUME_STATE& state);
// Reads the player's record of a level: 1 found, 0 none, -1 the file or the record is damaged (the
// file is then moved aside, or the record removed, with a log line).
int fReadUnfinishedLevel(const std::string& path, const std::string& playerName, int pack, int level,
                         MAHJONG_RESUME_STATE& state);
// Removes the player's record of a level; 1 removed, 0 there was none, -1 failed (logged).
int fForgetUnfinishedLevel(const std::string& path, const std::string& playerName, int pack, int level);
