#include "game/screens/play_screen.h"

#include "engine/gui/push_button.h"
#include "game/board/layout.h"
#include "game/play/game_panel.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/level_resume_offer.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"
#include "game/screens/tutorial.h"

MAHJONG_PLAY_SCREEN::MAHJONG_PLAY_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {}

void MAHJONG_PLAY_SCREEN::fEnter(int from) {
    leaving = false;
    if (from == LEVEL_START_SCREEN && manager.play) return;
    // Without the career screens the flow arrives from the title: the career goes on where the
    // player left it.
    if (from == TITLE_SCREEN) fFirstOpenLevel(manager.player, manager.currentPack, manager.currentLevel);
    manager.fOpenBoard()->fStartLevel(manager.currentPack, manager.currentLevel);
}

void MAHJONG_PLAY_SCREEN::fLeaveBoard(int wanted) {
    manager.nextScreen = manager.fRoute(wanted);
    manager.play->fSlideAway();
    leaving = true;
}

int MAHJONG_PLAY_SCREEN::fUpdate() {
    MAHJONG_LEVEL_PLAY* play = manager.play.get();
    if (!play) return 0;
    if (leaving) {
        play->layout->fUpdateEffects();
        if (play->fSlidingAway()) return 0;
        leaving = false;
        manager.loadMenus();
        return 0;
    }
    if (manager.messageBox->fVisible()) {
        play->layout->fUpdateEffects();
        fAnswer();
        return 0;
    }
    const int result = play->fUpdate();
    manager.fCheckTrophies(result);
    if (manager.tutorial) manager.tutorial->fBoardResult(result);
    fBoardResult(result);
    return 0;
}

void MAHJONG_PLAY_SCREEN::fBoardResult(int result) {
    STORE_MESSAGE_BOX& box = *manager.messageBox;
    const float x = fWindowWidth() / 2.0f, y = fWindowHeight() / 2.0f;
    switch (result) {
    case BOARD_PAIR_TAKEN: fKeepUnfinishedLevel(manager); break;
    case BOARD_LEVEL_WON:
        manager.nextScreen = manager.fRoute(LEVEL_COMPLETE_SCREEN);
        manager.loadMenus();
        break;
    case BOARD_MENU_REPLAY: box.fShowQuestion(RESTART_QUESTION, manager.fText("restartlevel"), x, y); break;
    case BOARD_LOST: box.fShowNotice(manager.fText("level_fail"), x, y); break;
    case BOARD_NO_MOVES_BONUS:
        // While the skill or the shuffle is being taught the tutorial has the board in hand.
        if (!(manager.tutorial && manager.tutorial->fQuietNoMoves()))
            box.fShowNotice(manager.fText("no_moves_but_bonus"), x, y);
        break;
    case BOARD_MENU_OPTIONS: manager.fShowOptions(); break;
    case BOARD_MENU_TUTORIALS:
        // The tutorial is wanted again: it teaches level 1 of pack 1 the next time it is dealt.
        manager.player.tutorialShow = true;
        manager.player.fSave();
        manager.fShowHelp();
        break;
    case BOARD_QUIT: box.fShowQuestion(QUIT_QUESTION, manager.fText("want2quit"), x, y); break;
    default: break;
    }
}

void MAHJONG_PLAY_SCREEN::fAnswer() {
    STORE_MESSAGE_BOX& box = *manager.messageBox;
    if (box.fUpdate() != STORE_MESSAGE_BOX::OK) return;
    box.fHide();
    MAHJONG_LEVEL_PLAY& play = *manager.play;
    if (box.tag == QUIT_QUESTION) {
        // The level is kept as it stands now, clock included, for the player to continue.
        fKeepUnfinishedLevel(manager);
        fLeaveBoard(LEVELS_SCREEN);
    } else if (box.tag == RESTART_QUESTION || box.text == manager.fText("level_fail")) {
        if (box.tag != RESTART_QUESTION) play.restart = 100;
        fForgetUnfinishedLevel(manager);
        fLeaveBoard(LEVEL_START_SCREEN);
    } else if (box.text == manager.fText("no_moves_but_bonus")) {
        MAHJONG_LAYOUT& board = *play.layout;
        board.hintFirst = board.hintSecond = nullptr;
        play.panel->bonusButton->fSetState(KOR::BUTTON_INERT);
        board.fUseBonus(BONUS_SHUFFLE);
    }
}

void MAHJONG_PLAY_SCREEN::fDraw() {
    if (manager.play) manager.play->fDraw();
}
