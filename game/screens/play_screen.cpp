#include "game/screens/play_screen.h"

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/gui/push_button.h"
#include "game/board/layout.h"
#include "game/play/game_panel.h"
#include "game/screens/fade_slide.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"

using namespace KOR;

MAHJONG_PLAY_SCREEN::MAHJONG_PLAY_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {}

void MAHJONG_PLAY_SCREEN::fDeal() {
    manager.fOpenBoard()->fStartLevel(manager.currentPack, manager.currentLevel);
    wonFor = -1.0f;
}

void MAHJONG_PLAY_SCREEN::fEnter(int from) {
    leaving = false;
    // Without a level-start screen in between, the flow arrives from the menus: the career goes on
    // where the player left it.
    if (from != LEVEL_START_SCREEN) fFirstOpenLevel(manager.player, manager.currentPack, manager.currentLevel);
    fDeal();
}

int MAHJONG_PLAY_SCREEN::fUpdate() {
    MAHJONG_LEVEL_PLAY* play = manager.play.get();
    if (!play) return 0;
    if (leaving) {
        if (fAlpha(*manager.blackMask) < 255) {
            if (!manager.screenFade.active) manager.screenFade.fStart(manager.blackMask.get(), true, manager.times.fadeTime);
            return 0;
        }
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
    if (wonFor >= 0.0f) {
        // Let the last tiles fly off, then open the next level.
        wonFor += gFrameDelta;
        if (wonFor < NEXT_LEVEL_DELAY) return 0;
        if (++manager.currentLevel > MAHJONG_PLAYER::LEVELS) {
            manager.currentLevel = 1;
            manager.currentPack = manager.currentPack % MAHJONG_PLAYER::PACKS + 1;
        }
        fDeal();
        return 0;
    }
    fBoardResult(result);
    return 0;
}

void MAHJONG_PLAY_SCREEN::fBoardResult(int result) {
    STORE_MESSAGE_BOX& box = *manager.messageBox;
    const float x = fWindowWidth() / 2.0f, y = fWindowHeight() / 2.0f;
    switch (result) {
    case BOARD_LEVEL_WON: wonFor = 0.0f; break;
    case BOARD_MENU_REPLAY: box.fShowQuestion(RESTART_QUESTION, manager.fText("restartlevel"), x, y); break;
    case BOARD_LOST: box.fShowNotice(manager.fText("level_fail"), x, y); break;
    case BOARD_NO_MOVES_BONUS: box.fShowNotice(manager.fText("no_moves_but_bonus"), x, y); break;
    case BOARD_MENU_OPTIONS: manager.fShowOptions(); break;
    case BOARD_MENU_TUTORIALS: manager.fShowHelp(); break;
    case BOARD_QUIT: box.fShowQuestion(QUIT_QUESTION, manager.fText("want2quit"), x, y); break;
    default: break;
    }
}

void MAHJONG_PLAY_SCREEN::fAnswer() {
    STORE_MESSAGE_BOX& box = *manager.messageBox;
    if (box.fUpdate() != STORE_MESSAGE_BOX::OK) return;
    box.fHide();
    MAHJONG_LAYOUT& board = *manager.play->layout;
    if (box.tag == QUIT_QUESTION) {
        manager.nextScreen = manager.fRoute(LEVELS_SCREEN);
        leaving = true;
    } else if (box.tag == RESTART_QUESTION || box.text == manager.fText("level_fail")) {
        fDeal();
    } else if (box.text == manager.fText("no_moves_but_bonus")) {
        board.hintFirst = board.hintSecond = nullptr;
        manager.play->panel->bonusButton->fSetState(4);
        board.fUseBonus(MAHJONG_GAME_PANEL::BONUS_ID);
    }
}

void MAHJONG_PLAY_SCREEN::fDraw() {
    if (manager.play) manager.play->fDraw();
}
