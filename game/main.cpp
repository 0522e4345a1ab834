// The game's side of start-up: registers the game main before the program's entry runs, fills the
// engine's callback slots and starts the engine. Until the title and career screens exist, the game
// goes straight to the play screen and walks the career level by level: a won level opens the next,
// a lost one or Replay deals it again, and Main menu quits.
#include <clocale>

#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/window.h"
#include "engine/render/render.h"
#include "game/board/layout.h"
#include "game/launch.h"
#include "game/play/consts.h"
#include "game/play/pack_keys.h"
#include "game/play/player_profile.h"
#include "game/play/studio.h"
#include "game/screens/level_play.h"

namespace {

using namespace KOR;

constexpr float kNextLevelDelay = 1.5f;  // seconds the last flights get before the next deal

MAHJONG_LEVEL_PLAY* gPlay = nullptr;
float gWonFor = -1.0f;  // seconds since the level was won; negative while playing

void fGameInit(void*) {
    std::setlocale(LC_CTYPE, "");
    KC_APP* app = kcAPP();
    MAHJONG_CONSTS* consts = fGetConsts();
    if (gWindow) gWindow->fSetCaption(consts->windowHeader);
    app->upsLimit = consts->upsLimit;
    app->fpsLimit = consts->fpsLimit;
    for (const char* pack : {"XML/levels", "data/tiles", "data/trophies", "data/fonts", "data/btns", "data/surfaces"})
        fAddPasswordPack(pack);

    gPlay = new MAHJONG_LEVEL_PLAY;
    gPlay->fInit();
    int pack = 1, level = 1;
    fFirstOpenLevel(gPlay->player, pack, level);
    gPlay->fStartLevel(pack, level);
    if (gRender) gRender->fSetClearColor(0xFF000000);
}

void fGameUpdate(void*) {
    MAHJONG_LEVEL_PLAY& play = *gPlay;
    const int result = play.fUpdate();
    if (gWonFor >= 0.0f) {
        // Let the last tiles fly off, then open the next level.
        gWonFor += gFrameDelta;
        if (gWonFor < kNextLevelDelay) return;
        gWonFor = -1.0f;
        int pack = play.pack, level = play.level + 1;
        if (level > MAHJONG_PLAYER::LEVELS) {
            level = 1;
            pack = pack % MAHJONG_PLAYER::PACKS + 1;
        }
        play.fStartLevel(pack, level);
        return;
    }
    switch (result) {
    case BOARD_LEVEL_WON: gWonFor = 0.0f; break;
    case BOARD_LOST:
    case BOARD_MENU_REPLAY: play.fStartLevel(play.pack, play.level); break;
    case BOARD_QUIT: kcAPP()->running = false; break;
    default: break;
    }
}

void fGameDraw(void*) { gPlay->fDraw(); }

void fGameClose(void*) { kcAPP()->running = false; }

void fGameMain(void*) {
    MAHJONG_COMMAND_LINE commandLine;
    if (const int status = fLaunch(fProgramArguments(), commandLine); status != MAHJONG_LAUNCH_GO_ON) {
        fSetExitStatus(status);
        return;
    }
    KC_APP* app = kcAPP();
    gSlots.init = fCreateCallback(fGameInit);
    gSlots.update = fCreateCallback(fGameUpdate);
    gSlots.draw = fCreateCallback(fGameDraw);
    gSlots.close = fCreateCallback(fGameClose);
    fUseGameNames(*app);
    app->fStart(app->gameName);
    app->fRun();
    delete gPlay;
    gPlay = nullptr;
}

const KC_CALLBACK* gRegistered = fRegisterMain(fGameMain);

}  // namespace
