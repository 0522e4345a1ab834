/*
 * Turns a board's result into a question or notice in the manager's message box, and the box's OK
 * or second button into an answer code. A screen calls fAskAboutBoardResult once for the result,
 * then fBoardAnswer each frame, and passes the answer to fAnswerShuffles and fAnswerReplay, which
 * act on it or return false. The box's tag and text are the only memory of what was asked.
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
    case BOARD_MENU_REPLAY:
        box.fShowChoice(RESTART_QUESTION, manager.fText("restartlevel"), manager.fText("same_deal"),
                        manager.fText("new_deal"), x, y);
        return true;
    case BOARD_LOST: box.fShowNotice(manager.fText("level_fail"), x, y); return true;
    case BOARD_NO_MOVES_BONUS:
        // Even when kept quiet the result counts as handled, so the caller still gets true.
        if (!quietNoMoves) box.fShowNotice(manager.fText("no_moves_but_bonus"), x, y);
        return true;
    case BOARD_NO_MOVES_RELAXED: box.fShowNotice(manager.fText("no_moves_relaxed"), x, y); return true;
    case BOARD_QUIT: box.fShowQuestion(QUIT_QUESTION, manager.fText("want2quit"), x, y); return true;
    default: return false;
    }
}

int fBoardAnswer(MAHJONG_GAME_MANAGER& manager) {
    STORE_MESSAGE_BOX& box = *manager.messageBox;
    const int answer = box.fUpdate();
    if (answer != STORE_MESSAGE_BOX::OK && answer != STORE_MESSAGE_BOX::SECOND) return ANSWER_NONE;
    box.fHide();
    if (box.tag == QUIT_QUESTION) return ANSWER_QUIT;
    if (box.tag == RESTART_QUESTION) return answer == STORE_MESSAGE_BOX::OK ? ANSWER_RESTART_SAME : ANSWER_RESTART_NEW;
    // Notices are told apart by the text they show, so these three strings must differ from one
    // another in each language.
    if (box.text == manager.fText("level_fail")) return ANSWER_LOST;
    if (box.text == manager.fText("no_moves_but_bonus")) return ANSWER_NO_MOVES;
    if (box.text == manager.fText("no_moves_relaxed")) return ANSWER_RELAXED;
    return ANSWER_OTHER;
}

void fShuffleForNoMoves(MAHJONG_LEVEL_PLAY& play) {
    MAHJONG_LAYOUT& board = *play.layout;
    board.hintFirst = board.hintSecond = nullptr;
    play.panel->bonusButton->fSetState(KOR::BUTTON_INERT);
    board.fUseBonus(BONUS_SHUFFLE);
}

bool fAnswerShuffles(MAHJONG_LEVEL_PLAY& play, int answer) {
    if (answer == ANSWER_NO_MOVES)
        fShuffleForNoMoves(play);
    else if (answer == ANSWER_RELAXED)
        play.layout->fShuffleForFree();
    else
        return false;
    return true;
}

bool fAnswerReplay(MAHJONG_LEVEL_PLAY& play, int answer) {
    if (answer != ANSWER_RESTART_SAME && answer != ANSWER_RESTART_NEW) return false;
    // Only the same deal sets nextSeed; a new deal leaves it as it was and still returns true.
    if (answer == ANSWER_RESTART_SAME) play.nextSeed = play.layout->dealSeed;
    return true;
}
