#include "game/screens/play_screen.h"

#include <string>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/gui/push_button.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/play/game_panel.h"
#include "game/screens/fade_slide.h"
#include "game/screens/game_manager.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"

using namespace KOR;

MAHJONG_PLAY_SCREEN::MAHJONG_PLAY_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {}

MAHJONG_PLAY_SCREEN::~MAHJONG_PLAY_SCREEN() {
    room.reset();
    fUnsubscribeAll(_subscriptions);
}

void MAHJONG_PLAY_SCREEN::fSetRoom() {
    room.reset();
    fUnsubscribeAll(_subscriptions);
    room = std::make_unique<KC_SPRITE>(fSubscribe(ROOMS[manager.currentPack - 1], _subscriptions));
}

void MAHJONG_PLAY_SCREEN::fDeal() {
    MAHJONG_LAYOUT& board = *manager.fOpenBoard();
    MAHJONG_GAME_PANEL& panel = *manager.panel;
    fSetRoom();
    const std::string name = "pk" + std::to_string(manager.currentPack) + "lv" + std::to_string(manager.currentLevel) + ".xml";
    board.fLoadLevel(name);
    board.fStartGame(manager.currentPack, manager.currentLevel);
    panel.fSetScore(0);
    panel.fSetMultiplier(1);
    panel.fEnableBonusSlot();
    panel.fPlaceSlots();
    panel.fSetBarY(0.0f);
    panel.slideOffset = 0.0f;
    wonFor = -1.0f;
    fLog("Level " + name);
}

void MAHJONG_PLAY_SCREEN::fEnter(int from) {
    leaving = false;
    // Without a level-start screen in between, the flow arrives from the menus: the career goes on
    // where the player left it.
    if (from != LEVEL_START_SCREEN) manager.fFirstOpenLevel(manager.currentPack, manager.currentLevel);
    fDeal();
}

int MAHJONG_PLAY_SCREEN::fUpdate() {
    MAHJONG_LAYOUT* board = manager.board.get();
    if (!board) return 0;
    if (leaving) {
        if (fAlpha(*manager.blackMask) < 255) {
            if (!manager.screenFade.active) manager.screenFade.fStart(manager.blackMask.get(), true, manager.times.fadeTime);
            return 0;
        }
        leaving = false;
        manager.loadMenus();
        return 0;
    }
    board->fUpdateEffects();
    if (manager.messageBox->fVisible()) {
        fAnswer();
        return 0;
    }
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
    if (board->fallIn.active) return 0;
    fBoardResult(board->fUpdateGame());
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
    case BOARD_QUIT: box.fShowQuestion(QUIT_QUESTION, manager.fText("want2quit"), x, y); break;
    default: break;
    }
}

void MAHJONG_PLAY_SCREEN::fAnswer() {
    STORE_MESSAGE_BOX& box = *manager.messageBox;
    if (box.fUpdate() != STORE_MESSAGE_BOX::OK) return;
    box.fHide();
    MAHJONG_LAYOUT& board = *manager.board;
    if (box.tag == QUIT_QUESTION) {
        manager.nextScreen = manager.fRoute(LEVELS_SCREEN);
        leaving = true;
    } else if (box.tag == RESTART_QUESTION || box.text == manager.fText("level_fail")) {
        fDeal();
    } else if (box.text == manager.fText("no_moves_but_bonus")) {
        board.hintFirst = board.hintSecond = nullptr;
        manager.panel->bonusButton->fSetState(4);
        board.fUseBonus(MAHJONG_GAME_PANEL::BONUS_ID);
    }
}

void MAHJONG_PLAY_SCREEN::fDraw() {
    MAHJONG_LAYOUT* board = manager.board.get();
    if (!board) return;
    if (room) room->fDrawAt(0.0f, 0.0f);
    board->fDrawGame();
    manager.panel->fDraw(board->font.get(), board->movesMade, board->timeText, board->specsTotal, &manager.player);
}
