#include "game/screens/own_level_screen.h"

#include <pugixml.hpp>

#include <algorithm>

#include "engine/core/app.h"

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/play/rooms.h"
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

MAHJONG_OWN_LEVEL_SCREEN::~MAHJONG_OWN_LEVEL_SCREEN() = default;

void MAHJONG_OWN_LEVEL_SCREEN::fSetLevel(const pugi::xml_document& document, const std::string& levelName, int backTo) {
    level = std::make_unique<pugi::xml_document>();
    level->reset(document);
    name = levelName;
    back = backTo;
    refusal.clear();
}

void MAHJONG_OWN_LEVEL_SCREEN::fSetLevelFile(const std::string& path, int backTo) {
    level = std::make_unique<pugi::xml_document>();
    name = path;
    back = backTo;
    refusal.clear();
    std::string why;
    if (fReadLevelFile(path, *level, why) != 1) {
        level.reset();
        refusal = why;
    }
}

void MAHJONG_OWN_LEVEL_SCREEN::fEnter(int from) {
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
    std::vector<std::string> warnings;
    if (level && play->fStartOwnLevel(*level, name, fRoomPack(*level, name), &warnings) != 1)
        refusal = play->layout->refusal;
    if (!refusal.empty())
        fShowLevelRefusal(manager, name, refusal);
    else if (!warnings.empty())
        fShowLevelWarnings(manager, name, warnings);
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
    if (wonFor >= 0.0f) {
        wonFor += gFrameDelta;
        if (wonFor >= NEXT_DEAL_DELAY) {
            wonFor = -1.0f;
            manager.messageBox->fShowNotice(manager.fText("level_end"), fWindowWidth() / 2.0f, fWindowHeight() / 2.0f);
        }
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
    const bool warning = manager.messageBox->tag == LEVEL_WARNING_NOTICE;
    const int answer = fBoardAnswer(manager);
    if (answer == ANSWER_NONE) return;
    if (warning) return;  // told; the level is played as dealt
    if (!refusal.empty() || answer == ANSWER_QUIT) {
        fGoBack();
    } else if (!fAnswerShuffles(*play, answer)) {
        // A won, lost or restarted level is dealt again: there is no next level outside the career.
        fAnswerReplay(*play, answer);
        fDeal();
    }
}

void MAHJONG_OWN_LEVEL_SCREEN::fPause(bool paused) {
    if (play && refusal.empty()) play->layout->fSetPaused(paused);
}

void MAHJONG_OWN_LEVEL_SCREEN::fDraw() {
    // A refused level leaves the board empty and without a room: the box shows on the game's back.
    if (!refusal.empty() && manager.screenBack)
        manager.screenBack->fDraw();
    else if (play)
        play->fDraw();
}
