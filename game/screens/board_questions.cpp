/*
 * Turns a board's result code into a question or notice in the manager's shared message box, and
 * later turns the player's OK back into an answer code. Questions are recognised by the box's tag,
 * notices by comparing the box's text with the string table. The screen acts on the answer itself,
 * calling fShuffleForNoMoves for the shuffle.
 */
#include "game/screens/board_questions.h"

#include "engine/gui/push_button.h"
#include "game/board/layout.h"
#include "game/play/game_panel.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"

bool fAskAboutBoardResult(MAHJONG_GAME_MANAGER& manager, int result, bool quietNoMoves) {
    STORE_MESSAGE_BOX& box = *manager.messageBox;
    const float x = fWindowWidth() / 2.0f, y = fWindowHeight() / 2.0f;
    switch (result) {
    case BOARD_MENU_REPLAY: box.fShowQuestion(RESTART_QUESTION, manager.fText("restartlevel"), x, y); return true;
    case BOARD_LOST: box.fShowNotice(manager.fText("level_fail"), x, y); return true;
    // Quiet or not, this counts as handled, so true does not prove that a box is showing.
    case BOARD_NO_MOVES_BONUS:
        if (!quietNoMoves) box.fShowNotice(manager.fText("no_moves_but_bonus"), x, y);
        return true;
    case BOARD_QUIT: box.fShowQuestion(QUIT_QUESTION, manager.fText("want2quit"), x, y); return true;
    default: return false;
    }
}

int fBoardAnswer(MAHJONG_GAME_MANAGER& manager) {
    STORE_MESSAGE_BOX& box = *manager.messageBox;
    if (box.fUpdate() != STORE_MESSAGE_BOX::OK) return ANSWER_NONE;
    // Tag and text are read after the box is hidden, so fHide must leave both as they were.
    box.fHide();
    if (box.tag == QUIT_QUESTION) return ANSWER_QUIT;
    if (box.tag == RESTART_QUESTION) return ANSWER_RESTART;
    if (box.text == manager.fText("level_fail")) return ANSWER_LOST;
    if (box.text == manager.fText("no_moves_but_bonus")) return ANSWER_NO_MOVES;
    return ANSWER_OTHER;
}

void fShuffleForNoMoves(MAHJONG_LEVEL_PLAY& play) {
    MAHJONG_LAYOUT& board = *play.layout;
    board.hintFirst = board.hintSecond = nullptr;
    play.panel->bonusButton->fSetState(KOR::BUTTON_INERT);
    board.fUseBonus(BONUS_SHUFFLE);
}
