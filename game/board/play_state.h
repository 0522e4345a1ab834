#pragma once
// The one record of a board's play state, and the list of them a level keeps: the tiles left with
// their faces, the score, the multiplier, the moves, the clock, the bonus charges, the special tiles
// collected and the marks that stay with a level whatever is undone. The undo list is a list of these
// records, one per move, with the level's first state at its front; an undo is a step back in it, a
// redo a step forward, and the unfinished-level file keeps the list with its current entry. The
// record is plain data: game/play/play_state.cpp captures it from a board and puts a board back as it
// says, game/play/level_resume.cpp writes and reads it.
#include <cstddef>
#include <vector>

#include "engine/math/vec2.h"

// A tile of a record, named by its number in the level's first state (MAHJONG_CHIP::dealIndex).
struct MAHJONG_STATE_CHIP {
    int index = 0;
    int type = -1;
    bool special = false;
    bool bonus = false;
    int order = -1;  // rank in the deal's removal sequence, -1 when not in it

    bool operator==(const MAHJONG_STATE_CHIP&) const = default;
};

// The one form records are kept and compared in: tiles by index, and the deal order as ranks 0, 1,
// 2 ... (so records compare equal whatever tiles have left the sequence between them).
void fCanonicalChips(std::vector<MAHJONG_STATE_CHIP>& chips);

// How a record was reached from the one before it; redo repeats it.
enum MAHJONG_MOVE_KIND {
    MOVE_START = 0,  // the level's first state
    MOVE_PAIR,       // a pair taken by the player: first, second
    MOVE_TILES,      // tiles taken by a bonus (the chisel, the harvest)
    MOVE_SHUFFLE,    // the tiles left dealt again (the shuffle, or relaxed play's free one)
    MOVE_BONUS,      // a bonus used that changed no tile (the lantern)
};

struct MAHJONG_PLAY_STATE {
    int move = MOVE_START;
    int first = -1, second = -1;  // the pair of a MOVE_PAIR, by index
    int score = 0;
    int multiplier = 1;
    int progress = 0;
    int highestMultiplier = 1;
    float elapsed = 0.0f;
    int moves = 0;
    int specialsCollected = 0;
    bool shuffleInert = false;      // the shuffle was used and recharges
    bool relaxed = false;           // relaxed play shuffled a stuck board: one star at most
    int hints = 0;                  // hints asked for in this level
    std::vector<int> bonusCharges;  // the player's bonuses, in list order
    std::vector<MAHJONG_STATE_CHIP> chips;

    bool operator==(const MAHJONG_PLAY_STATE&) const = default;
};

// Where a tile of the first state lies on the board at rest: a tile brought back by an undo is made
// again there.
struct MAHJONG_TILE_PLACE {
    KOR::KC_VEC2 pos;
    int level = 0;
    bool fixed = false;
};

// The level's list of states (the first at the front) and the entry the board shows now; entries
// after it are what redo can bring back, until a new move replaces them.
struct MAHJONG_PLAY_HISTORY {
    std::vector<MAHJONG_PLAY_STATE> states;
    size_t at = 0;
    std::vector<MAHJONG_TILE_PLACE> places;  // by index

    bool fEmpty() const { return states.empty(); }
    const MAHJONG_PLAY_STATE& fCurrent() const { return states[at]; }
    bool fCanStepBack() const { return !states.empty() && at > 0; }
    bool fCanStepForward() const { return at + 1 < states.size(); }
};
