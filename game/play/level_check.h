#pragma once
// The level checker's proofs and measurements, run on the board and play code the game uses: a
// level file is read by MAHJONG_LAYOUT's own reader, checked for a well-made layout, dealt by the real
// deal generator under many seeds, and played by an automated player under the real free-tile rule
// and the game's own play rules (scoring, multiplier and its decay, the level's end and its tasks)
// with balance.xml, so that its tasks are calibrated by the rules the player meets.
//
// Every function expects gTileMetrics to hold the game's tile metrics (fUseGameMetrics).
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "game/board/tuning.h"

class MAHJONG_LAYOUT;
class MAHJONG_CHIP;

namespace LEVELCHECK {

// Sets gTileMetrics to the metrics the forge writes into tiles.xml (game_metrics.cpp, with the
// forge; the game itself reads them from tiles.xml).
void fUseGameMetrics();

// The placement rules of a loaded layout: every tile on the half-tile grid with its centre strictly
// inside the board area and its footprint within it; no two tiles of one level overlapping; every
// tile above level 0 resting fully on tiles of the level below; an even number of dealable tiles;
// at least one special tile and enough candidates for specsTotal; at least one suit. Appends one
// message per fault and returns the number of faults.
int fCheckPlacement(const MAHJONG_LAYOUT& layout, std::vector<std::string>& faults);

// One placement fault, with the tile it concerns (null for a fault of the whole level), so that the
// level editor can mark it on the board.
struct PLACEMENT_FAULT {
    enum KIND { OFF_GRID, OUTSIDE, OVERLAP, FLOATING, ODD_COUNT, SPECIALS, SUITS };
    std::string text;
    const MAHJONG_CHIP* chip = nullptr;
    KIND kind = OFF_GRID;
};
int fCheckPlacement(const MAHJONG_LAYOUT& layout, std::vector<PLACEMENT_FAULT>& faults);

struct DEAL_STATS {
    int deals = 0;
    int fallbacks = 0;              // deals that needed a fall-back of the generator
    std::vector<int> movesForGold;  // one per deal
};

// Deals the level once per seed 0 .. seeds-1 on a fresh board. A deal counts as a fall-back when
// the generator reports one (MAHJONG_DEAL_REPORT: no free tile while digging, a special tile paired
// while covered, every tile freed by force, a tile dropped), a tile is missing, or its removal
// sequence, replayed on a copy of the board, takes a tile that is not free at its turn. Appends one
// message per failing seed (the first few).
void fCheckDeals(const pugi::xml_document& level, const std::string& path, int seeds, DEAL_STATS& stats,
                 std::vector<std::string>& faults);

// How a simulated player plays. Careful: takes a special pair when it can, otherwise the pair that
// opens the way to the special tiles most (tiles lying on them, then tiles between them and a row
// end), at a steady pace. Careless: any legal pair, at random, at a quicker pace.
enum PLAYER_KIND { PLAYER_CAREFUL = 0, PLAYER_CARELESS = 1 };

// The human pace the time tasks assume: seconds per pair for each player kind, and the seconds of
// the deal's fall-in before the first pair can be taken.
inline constexpr float CAREFUL_PACE = 5.0f;
inline constexpr float CARELESS_PACE = 3.5f;
inline constexpr float FALL_IN_SECONDS = 6.0f;

struct GAME_RESULT {
    bool won = false;      // every special tile collected (shuffles included)
    int moves = 0;         // pairs taken
    int shuffles = 0;      // times the board ran out of pairs and was re-dealt
    float seconds = 0.0f;  // at the player's pace
    int score = 0;         // by the rules of balance.xml, end bonus included
};

// The pair a player of that kind takes among the legal pairs of live (the chips still on the board),
// with choice breaking ties; {null, null} when no pair is legal.
std::pair<MAHJONG_CHIP*, MAHJONG_CHIP*> fChoosePair(const std::vector<MAHJONG_CHIP*>& live, PLAYER_KIND kind,
                                                    std::mt19937& choice);

// Plays one game of the level: a fresh deal with the seed, then pairs chosen by the player kind
// until the last special tile is taken, each pair scored by the play rules after the player's idle
// pause has drained the multiplier update by update. With no pair left the board is re-dealt as the
// shuffle does, at most three times; a fourth dead end loses the game. A won game ends as the level
// does, with its end bonus.
GAME_RESULT fPlayGame(const pugi::xml_document& level, const std::string& path, unsigned seed, PLAYER_KIND kind,
                      const MAHJONG_BALANCE& balance);

// True when the result meets a task of kind (MAHJONG_TASK_KIND) and value, by the level's own rule.
bool fMeetsTask(const GAME_RESULT& result, int kind, int value);

// The value at quantile q (0..1) of values (sorted copy); 0 for none.
int fQuantile(std::vector<int> values, double q);

// No time task below half a minute: the first levels' single pair still needs finding.
inline constexpr int MIN_TIME_TASK = 30;

// The tasks that careful games suggest: a number of moves and a time (seconds) that four careful
// games in five meet.
struct TASK_SUGGESTION {
    int moves = 0;
    int seconds = 0;
};
TASK_SUGGESTION fSuggestTasks(const std::vector<GAME_RESULT>& careful);

}  // namespace LEVELCHECK
