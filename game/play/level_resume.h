#pragma once
// An unfinished level kept for the player to continue: the board's play-state record as it stands
// (game/board/play_state.h), the undo list that led there, and what ties them to their level and
// deal (the level file's signature, the number of tiles dealt and the deal's seed). Every player's
// unfinished levels live in one file beside player.xml, one element per (player, pack, level),
// replaced whole through the platform's atomic writer so a crash loses at most the last move. A
// changed level file, a damaged record or a damaged file is set aside with a log line and the level
// starts fresh; files kept before the undo list was have the record alone, and are read as a list of
// one.
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/play_state.h"

namespace pugi {
class xml_document;
}

class MAHJONG_LAYOUT;

struct MAHJONG_RESUME_STATE {
    // What a record read back may hold: a hand-edited or damaged file is clamped to this (with a
    // line), so that no count reaches the board that the game could never have written.
    static constexpr int MAX_MULTIPLIER = 1000;
    static constexpr int MAX_ELAPSED = 100 * 60 * 60;  // seconds
    int pack = 0, level = 0;
    std::string signature;  // of the level file
    int dealtChips = 0;     // chips of the level as dealt
    uint32_t seed = 0;      // the deal's seed: dealt with it, the level is dealt as it was
    MAHJONG_PLAY_STATE current;             // the board when it was kept
    std::vector<MAHJONG_PLAY_STATE> steps;  // the undo list, its first state at the front
    size_t at = 0;                          // the step the board shows (current is its latest form)
};

// "unfinished.xml" beside player.xml; empty when there is no documents folder.
std::string fUnfinishedLevelsPath(const std::string& playerFile);
// A short text that changes whenever the level document does.
std::string fLevelSignature(const pugi::xml_document* level);

// The board as it stands, with its undo list.
MAHJONG_RESUME_STATE fCaptureLevel(const MAHJONG_LAYOUT& board);
// True when the state fits a fresh deal of its level: same signature and chip count, every chip
// index and type in range.
bool fResumeFits(const MAHJONG_RESUME_STATE& state, const std::string& signature, int dealtChips);
// Puts a fresh deal of the state's level (and the player's bonus charges) back as the state
// describes, its undo list with it.
void fRestoreLevel(const MAHJONG_RESUME_STATE& state, MAHJONG_LAYOUT& board);

// Writes the state as the player's record of its level, replacing the old one. 1 written, 0
// failed (logged; the old file stays).
int fWriteUnfinishedLevel(const std::string& path, const std::string& playerName, const MAHJONG_RESUME_STATE& state);
// Reads the player's record of a level: 1 found, 0 none, -1 the file or the record is damaged (the
// file is then moved aside, or the record removed, with a log line). An undo list that does not fit
// its record is dropped with a line: the level resumes without the steps before.
int fReadUnfinishedLevel(const std::string& path, const std::string& playerName, int pack, int level,
                         MAHJONG_RESUME_STATE& state);
// Removes the player's record of a level; 1 removed, 0 there was none, -1 failed (logged).
int fForgetUnfinishedLevel(const std::string& path, const std::string& playerName, int pack, int level);
