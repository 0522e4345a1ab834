#pragma once
// The questions and notices a board's results raise in the general message box, and the answers
// to them, shared by the career's play screen and the screen of a level from outside the career:
// Replay asks restartlevel with the choice of the same deal or a new one, Main menu asks want2quit, a
// lost level tells level_fail, no moves with the shuffle ready tells no_moves_but_bonus, whose OK
// shuffles, and no moves under relaxed play tells no_moves_relaxed, whose OK shuffles for free. What
// follows a quit, a restart or a loss is each screen's own.

class MAHJONG_GAME_MANAGER;
class MAHJONG_LEVEL_PLAY;

// The general message box's tags while it asks.
constexpr int QUIT_QUESTION = 10, RESTART_QUESTION = 11;

// What an OK in the box answered.
enum MAHJONG_BOARD_ANSWER : int {
    ANSWER_NONE = 0,      // no OK in this frame
    ANSWER_QUIT,          // want2quit
    ANSWER_RESTART_SAME,  // restartlevel: the same deal
    ANSWER_RESTART_NEW,   // restartlevel: a new deal
    ANSWER_LOST,          // level_fail
    ANSWER_NO_MOVES,      // no_moves_but_bonus
    ANSWER_RELAXED,       // no_moves_relaxed
    ANSWER_OTHER,         // a notice of the screen's own
};

// Shows the question or notice a board result raises; false for a result that raises none.
// quietNoMoves keeps no_moves_but_bonus untold (while the tutorial has the board in hand).
bool fAskAboutBoardResult(MAHJONG_GAME_MANAGER& manager, int result, bool quietNoMoves = false);
// Runs the box for one frame; on OK hides it and names what was answered.
int fBoardAnswer(MAHJONG_GAME_MANAGER& manager);
// The OK to no_moves_but_bonus: the hint pair goes, the shuffle button turns inert and the board
// shuffles.
void fShuffleForNoMoves(MAHJONG_LEVEL_PLAY& play);
// Answers shared by every screen that plays a board: the two shuffles. True when it was one of them.
bool fAnswerShuffles(MAHJONG_LEVEL_PLAY& play, int answer);
// The answer to restartlevel: the same deal again from the deal's seed, or a new deal, the next
// time the level is dealt. True when it was one of them.
bool fAnswerReplay(MAHJONG_LEVEL_PLAY& play, int answer);
