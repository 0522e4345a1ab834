#include "game/screens/own_level_screen.h"

#include <pugixml.hpp>

#include <algorithm>

#include "engine/core/app.h"

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "engine/core/utf.h"
#include "game/board/layout.h"
#include "game/play/daily.h"
#include "game/play/game_panel.h"
#include "game/play/records.h"
#include "game/play/rooms.h"
#include "game/play/text_fill.h"
#include "game/play/trophies.h"
#include "game/screens/board_questions.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/level_refusal.h"
#include "game/screens/message_box.h"
#include "game/screens/own_level_checks.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {
// The room the level's file names; else its pack's when its name is a career level's; else the
// first pack's.
int fRoomPack(const pugi::xml_document& level, const std::string& name) {
    if (const int room = fRoomOfBackground(level.child("tiles").attribute("background").value())) return room;
    const int pack = fPackIdFromName(name);
    return pack >= 1 && pack <= MAHJONG_PLAYER::PACKS ? pack : 1;
}
}  // namespace

MAHJONG_OWN_LEVEL_SCREEN::MAHJONG_OWN_LEVEL_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {}

// Defined here, where the play and document types are complete, because the header only declares
// them and unique_ptr needs the full type to delete.
MAHJONG_OWN_LEVEL_SCREEN::~MAHJONG_OWN_LEVEL_SCREEN() = default;

void MAHJONG_OWN_LEVEL_SCREEN::fSetLevel(const pugi::xml_document& document, const std::string& levelName, int backTo) {
    level = std::make_unique<pugi::xml_document>();
    level->reset(document);
    name = levelName;
    back = backTo;
    refusal.clear();
    game = MAHJONG_FREE_GAME();
}

void MAHJONG_OWN_LEVEL_SCREEN::fSetFreeGame(const pugi::xml_document& document, const std::string& levelName,
                                            int backTo, const MAHJONG_FREE_GAME& freeGame) {
    fSetLevel(document, levelName, backTo);
    game = freeGame;
}

void MAHJONG_OWN_LEVEL_SCREEN::fSetLevelFile(const std::string& path, int backTo) {
    level = std::make_unique<pugi::xml_document>();
    name = path;
    back = backTo;
    refusal.clear();
    game = MAHJONG_FREE_GAME();
    std::string why;
    if (fReadLevelFile(path, *level, why) != 1) {
        level.reset();
        refusal = why;
    }
}

void MAHJONG_OWN_LEVEL_SCREEN::fEnter(int from) {
    // Free play blacks the screen out before its game: the board shows as the mask fades.
    if (manager.blackMask && fAlpha(*manager.blackMask) > 0)
        manager.screenFade.fStart(manager.blackMask.get(), false, manager.times.fadeTime);
    guest = manager.player;
    play = std::make_unique<MAHJONG_LEVEL_PLAY>(guest, manager.sounds);
    play->focus = &manager.focus;
    play->fInit();
    play->layout->messageFont = manager.boldFont.get();
    fDeal();
}

void MAHJONG_OWN_LEVEL_SCREEN::fLeave(int to) { play.reset(); }

void MAHJONG_OWN_LEVEL_SCREEN::fFocusOrder(KOR::KC_FOCUS_ORDER& order) {
    if (play) play->fFocusOrder(order);
}

void MAHJONG_OWN_LEVEL_SCREEN::fDeal() {
    wonFor = -1.0f;
    scored = false;
    resultText.clear();
    // The daily deal is the day's seed every time; a number asked for deals the first game only.
    if (game.daily || game.withSeed) play->nextSeed = game.seed;
    game.withSeed = false;
    std::vector<std::string> warnings;
    if (level && play->fStartOwnLevel(*level, name, fRoomPack(*level, name), &warnings) != 1)
        refusal = play->layout->refusal;
    if (!refusal.empty()) {
        fShowLevelRefusal(manager, name, refusal);
        return;
    }
    if (!warnings.empty()) fShowLevelWarnings(manager, name, warnings);
    if (!game.recordId.empty()) manager.freePlayDeals[game.recordId] = play->layout->dealSeed;
}

void MAHJONG_OWN_LEVEL_SCREEN::fBegun() {
    // Free play started from the command line before anyone named a player keeps no records.
    if (manager.player.name.empty()) return;
    bool counted = false;
    if (!game.recordId.empty()) {
        fRecordBegun(manager.player.layoutRecords[game.recordId]);
        counted = true;
    }
    if (game.daily) {
        scored = fBeginDaily(manager.player.daily, game.day);
        counted = counted || scored;
        KOR::fLog(scored ? "daily deal: the day's scored try" : "daily deal: a replay, not scored");
    }
    if (counted) manager.player.fSave();
}

void MAHJONG_OWN_LEVEL_SCREEN::fWon() {
    const MAHJONG_LAYOUT& board = *play->layout;
    const MAHJONG_GAME_RESULT won = fResultOf(board, play->panel->fGetScore());
    resultText = manager.fText("level_end") + u"\n" + manager.fText("task_money") + u" " +
                 fToUtf16(std::to_string(won.score)) + u"\n" + manager.fText("task_time") + u" " +
                 fToUtf16(fRecordTimeText(won.seconds)) + u"\n" + manager.fText("task_moves") + u" " +
                 fToUtf16(std::to_string(won.moves));
    const bool keeps = !manager.player.name.empty();
    if (keeps && !game.recordId.empty()) {
        const MAHJONG_NEW_BEST best = fRecordWin(manager.player.layoutRecords[game.recordId], won);
        const char* key = best.time ? "new_best_time" : best.score ? "new_best_score" : best.moves ? "new_best_moves"
                                                                                                  : nullptr;
        if (key) resultText += u"\n" + manager.fText(key);
    }
    if (keeps && game.daily) {
        if (scored && fWinDaily(manager.player.daily, game.day, board.stars, won)) {
            resultText += u"\n" + fFillText(manager.fText("daily_streak"),
                                             {fToUtf16(std::to_string(fDailyStreak(manager.player.daily, game.day)))});
            manager.fCheckTrophies(TROPHY_EVENT_DAILY_WON);
        } else {
            resultText += u"\n" + manager.fText("daily_unscored");
        }
    }
    if (keeps && (!game.recordId.empty() || game.daily)) manager.player.fSave();
}

void MAHJONG_OWN_LEVEL_SCREEN::fShowResult() {
    const float x = fWindowWidth() / 2.0f, y = fWindowHeight() / 2.0f;
    if (game.recordId.empty() && !game.daily)
        manager.messageBox->fShowNotice(manager.fText("level_end"), x, y);
    else if (game.daily)
        manager.messageBox->fShowNotice(resultText, x, y);
    else
        manager.messageBox->fShowChoice(RESULT_QUESTION, resultText, manager.fText("same_deal"),
                                        manager.fText("new_deal"), x, y);
    resultText.clear();
}

void MAHJONG_OWN_LEVEL_SCREEN::fGoBack() {
    manager.nextScreen = manager.fRoute(back);
    manager.loadMenus();
}

int MAHJONG_OWN_LEVEL_SCREEN::fUpdate() {
    if (!play) return 0;
    if (manager.messageBox->fVisible()) {
        play->layout->fUpdateEffects();
        fAnswer();
        return 0;
    }
    // From the editor, Escape is the way back to it, with the level as it was left there.
    if (back == EDITOR_SCREEN && gInput && gInput->fReleased(KEY_ESCAPE)) {
        fGoBack();
        return 0;
    }
    const int result = play->fUpdate();
    if (play->fBegunNow()) fBegun();
    if (wonFor >= 0.0f) {
        wonFor += gFrameDelta;
        if (wonFor >= NEXT_DEAL_DELAY) {
            wonFor = -1.0f;
            fWon();
            // A trophy the win earned shows first: the game waits for its confirmation.
            if (!(manager.trophyBox && manager.trophyBox->fVisible())) fShowResult();
        }
        return 0;
    }
    if (!resultText.empty()) {
        fShowResult();
        return 0;
    }
    fBoardResult(result);
    return 0;
}

float MAHJONG_OWN_LEVEL_SCREEN::fQuietFor() const {
    if (!play) return KC_APP::FOREVER;
    if (manager.messageBox->fVisible()) return play->layout->fEffectsQuietFor();
    const float quiet = play->fQuietFor();
    // After the win the notice waits for the last flights.
    return wonFor >= 0.0f ? std::min(quiet, std::max(0.0f, NEXT_DEAL_DELAY - wonFor)) : quiet;
}

void MAHJONG_OWN_LEVEL_SCREEN::fBoardResult(int result) {
    switch (result) {
    case BOARD_LEVEL_WON: wonFor = 0.0f; break;
    case BOARD_MENU_OPTIONS: manager.fShowOptions(); break;
    case BOARD_MENU_TUTORIALS: manager.fShowHelp(); break;
    default: fAskAboutBoardResult(manager, result); break;
    }
}

void MAHJONG_OWN_LEVEL_SCREEN::fAnswer() {
    STORE_MESSAGE_BOX& box = *manager.messageBox;
    if (box.tag == RESULT_QUESTION && box.choiceMode) {
        // The next deal of a won free-play game: the same, a new one, or (the cross) back to free play.
        const int choice = box.fUpdate();
        if (choice == STORE_MESSAGE_BOX::CANCEL) return fGoBack();
        if (choice != STORE_MESSAGE_BOX::OK && choice != STORE_MESSAGE_BOX::SECOND) return;
        box.fHide();
        if (choice == STORE_MESSAGE_BOX::OK) play->nextSeed = play->layout->dealSeed;
        return fDeal();
    }
    const bool warning = box.tag == LEVEL_WARNING_NOTICE;
    const int answer = fBoardAnswer(manager);
    if (answer == ANSWER_NONE) return;
    if (warning) return;  // told; the level is played as dealt
    if (!refusal.empty() || answer == ANSWER_QUIT || (game.daily && answer == ANSWER_OTHER)) {
        fGoBack();
    } else if (!fAnswerShuffles(*play, answer)) {
        // A won, lost or restarted level is dealt again: there is no next level outside the career.
        fAnswerReplay(*play, answer);
        fDeal();
    }
}

void MAHJONG_OWN_LEVEL_SCREEN::fPause(bool paused) {
    // A refused level has no board to pause.
    if (play && refusal.empty()) play->layout->fSetPaused(paused);
}

void MAHJONG_OWN_LEVEL_SCREEN::fDraw() {
    // A refused level leaves the board empty and without a room: the box shows on the game's back.
    if (!refusal.empty() && manager.screenBack)
        manager.screenBack->fDraw();
    else if (play)
        play->fDraw();
}
