/*
 * Drives one level from the deal to the way out. A frame goes to the first of three that claims
 * it: the board sliding away, an open message box, or the level itself, whose result is then
 * passed to the trophies, the tutorial and the flow. While the leaving flag is set the level takes
 * no input or focus and is not kept again.
 */
#include "game/screens/play_screen.h"

#include "engine/core/app.h"

#include "game/board/layout.h"
#include "game/play/game_panel.h"
#include "game/screens/board_questions.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/level_resume_offer.h"
#include "game/screens/message_box.h"
#include "game/screens/tutorial.h"

MAHJONG_PLAY_SCREEN::MAHJONG_PLAY_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {}

void MAHJONG_PLAY_SCREEN::fEnter(int from) {
    leaving = false;
    // The start panel's level counts only if it is really open; with none the code falls through
    // and deals currentPack and currentLevel.
    if (from == LEVEL_START_SCREEN && manager.play) return;
    // Without the career screens the flow arrives from the title: the career goes on where the
    // player left it.
    if (from == TITLE_SCREEN) fFirstOpenLevel(manager.player, manager.currentPack, manager.currentLevel);
    manager.fOpenBoard()->fStartLevel(manager.currentPack, manager.currentLevel);
}

// The target is only noted here. fUpdate calls loadMenus once the slide is over, so nextScreen has
// to be set before then, and manager.play must exist.
void MAHJONG_PLAY_SCREEN::fLeaveBoard(int wanted) {
    manager.nextScreen = manager.fRoute(wanted);
    manager.play->fSlideAway();
    leaving = true;
}

int MAHJONG_PLAY_SCREEN::fUpdate() {
    MAHJONG_LEVEL_PLAY* play = manager.play.get();
    if (!play) return 0;
    // Tested before the message box, so that no box is asked for an answer while the board slides.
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
    // Taken before the update, so that the level is kept in the frame that opens the pause menu
    // and not again while it stays open.
    const bool wasPaused = play->panel->pauseMenuOpen;
    const int result = play->fUpdate();
    if (play->fBegunNow()) fCountBegun(*play);
    if (!wasPaused && play->panel->pauseMenuOpen) fKeep();
    manager.fCheckTrophies(result);
    if (manager.tutorial) manager.tutorial->fBoardResult(result);
    fBoardResult(result);
    return 0;
}

float MAHJONG_PLAY_SCREEN::fQuietFor() const {
    const MAHJONG_LEVEL_PLAY* play = manager.play.get();
    if (!play || leaving) return play ? 0.0f : KOR::KC_APP::FOREVER;
    // Under a box only the board's effects run: its clock waits.
    return manager.messageBox->fVisible() ? play->layout->fEffectsQuietFor() : play->fQuietFor();
}

void MAHJONG_PLAY_SCREEN::fFocusOrder(KOR::KC_FOCUS_ORDER& order) {
    if (manager.play && !leaving) manager.play->fFocusOrder(order);
}

void MAHJONG_PLAY_SCREEN::fCountBegun(const MAHJONG_LEVEL_PLAY& play) {
    // Packs and levels count from 1 and the records from 0: pack 2, level 3 is levelRecords[1][2].
    // Numbers outside the table would index past it.
    if (play.pack < 1 || play.pack > MAHJONG_PLAYER::PACKS || play.level < 1 || play.level > MAHJONG_PLAYER::LEVELS)
        return;
    fRecordBegun(manager.player.levelRecords[play.pack - 1][play.level - 1]);
    manager.player.fSave();
}

void MAHJONG_PLAY_SCREEN::fKeep() {
    // Quitting keeps the level and a restart forgets it before leaving is set. A focus loss or a
    // close during the slide must not write over that.
    if (!leaving) fKeepUnfinishedLevel(manager);
}

void MAHJONG_PLAY_SCREEN::fPause(bool paused) {
    if (!manager.play) return;
    manager.play->layout->fSetPaused(paused);
    if (paused) fKeep();
}

void MAHJONG_PLAY_SCREEN::fClose() { fKeep(); }

void MAHJONG_PLAY_SCREEN::fBoardResult(int result) {
    switch (result) {
    case BOARD_PAIR_TAKEN:
    case BOARD_STEPPED: fKeep(); break;
    case BOARD_LEVEL_WON:
        manager.nextScreen = manager.fRoute(LEVEL_COMPLETE_SCREEN);
        manager.loadMenus();
        break;
    case BOARD_MENU_OPTIONS: manager.fShowOptions(); break;
    case BOARD_MENU_TUTORIALS:
        // The tutorial is wanted again: it teaches level 1 of pack 1 the next time it is dealt.
        manager.player.tutorialShow = true;
        manager.player.fSave();
        manager.fShowHelp();
        break;
    default:
        // While the skill or the shuffle is being taught the tutorial has the board in hand.
        fAskAboutBoardResult(manager, result, manager.tutorial && manager.tutorial->fQuietNoMoves());
        break;
    }
}

void MAHJONG_PLAY_SCREEN::fAnswer() {
    const int answer = fBoardAnswer(manager);
    if (fAnswerShuffles(*manager.play, answer)) return;
    switch (answer) {
    case ANSWER_QUIT:
        // The level is kept as it stands now, clock included, for the player to continue.
        fKeepUnfinishedLevel(manager);
        fLeaveBoard(LEVELS_SCREEN);
        break;
    // A lost level sets restart first and then shares the replay path, so fAnswerReplay runs with
    // that value in place.
    case ANSWER_LOST: manager.play->restart = 100; [[fallthrough]];
    case ANSWER_RESTART_SAME:
    case ANSWER_RESTART_NEW:
        fAnswerReplay(*manager.play, answer);
        fForgetUnfinishedLevel(manager);
        fLeaveBoard(LEVEL_START_SCREEN);
        break;
    default: break;
    }
}

void MAHJONG_PLAY_SCREEN::fDraw() {
    if (manager.play) manager.play->fDraw();
}
