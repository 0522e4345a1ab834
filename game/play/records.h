#pragma once
// A player's records on a layout or a career level: games played and won, and the best of the wins
// (quickest time, highest score, fewest moves). A game counts as played once its first pair is
// taken; only a win can set a best, so a loss, a game left unfinished or a move taken back never
// touches one. Records are plain values: the profile keeps them (player.xml) and the screens show them.
#include <string>

class MAHJONG_PLAYER;
class MAHJONG_LAYOUT;

struct MAHJONG_RECORD {
    int played = 0;
    int won = 0;          // never more than played
    int bestTime = 0;     // whole seconds of the quickest win; 0 before the first win
    int bestScore = 0;    // of the highest-scoring win
    int fewestMoves = 0;  // of the win with the fewest moves; 0 before the first win
    bool fEmpty() const { return played == 0 && won == 0; }
    bool operator==(const MAHJONG_RECORD&) const = default;
};

// How a won game ended.
struct MAHJONG_GAME_RESULT {
    int seconds = 0;
    int score = 0;
    int moves = 0;
};

// How the board's game ended: the clock's whole seconds, the score the panel shows, the moves made
// (which an undo never gives back).
MAHJONG_GAME_RESULT fResultOf(const MAHJONG_LAYOUT& board, int score);

// Which bests a win beat: an earlier win's, so a first win sets its bests without beating any.
struct MAHJONG_NEW_BEST {
    bool time = false, score = false, moves = false;
    bool fAny() const { return time || score || moves; }
};

// A game begun on the record's layout or level.
void fRecordBegun(MAHJONG_RECORD& record);
// A win: counted, and its time, score and moves kept where they beat the bests.
MAHJONG_NEW_BEST fRecordWin(MAHJONG_RECORD& record, const MAHJONG_GAME_RESULT& result);

// The whole career's figures for the records page.
struct MAHJONG_CAREER_TOTALS {
    int played = 0, won = 0;
    int finished = 0;    // levels with a result
    int stars = 0;       // their best stars together
    int timePlayed = 0;  // the quickest wins' seconds together
    int bestScores = 0;  // the best scores together
};
MAHJONG_CAREER_TOTALS fCareerTotals(const MAHJONG_PLAYER& player);

// "1:05" for 65 seconds, "1:01:05" from an hour on.
std::string fRecordTimeText(int seconds);
