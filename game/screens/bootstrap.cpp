#include "game/screens/bootstrap.h"

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/window.h"
#include "engine/platform/message_box.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "game/play/consts.h"
#include "game/play/game_data_check.h"
#include "game/play/music_manager.h"
#include "game/play/pack_keys.h"
#include "game/play/sound_manager.h"
#include "game/screens/editor_screen.h"
#include "game/screens/game_manager.h"
#include "game/screens/intro.h"

using namespace KOR;

MAHJONG_GAME gGame;

namespace {

// Ends a start that cannot go on: the player is told why, and the program exits non-zero without
// entering the frame loop.
void fStartupFailed(const std::string& text) {
    const std::string line = "Amberfall cannot run: " + text;
    fLog(line);
    fShowErrorBox("Amberfall", line);
    fSetExitStatus(1);
}

// The manager's password packs, proved in its order before anything is loaded from them; only the
// trophies' pictures can be missing without stopping the game.
std::string fGamePacksTrouble() {
    std::vector<MAHJONG_PACK_NEED> needs;
    for (const char* pack : MAHJONG_GAME_MANAGER::PACKS)
        needs.push_back({pack, std::strcmp(pack, "data/trophies") != 0});
    return fAddGamePacks(needs);
}

}  // namespace

void fGameInit(void*) {
    std::setlocale(LC_CTYPE, "");
    MAHJONG_CONSTS* consts = fGetConsts();
    if (gWindow) gWindow->fSetCaption(consts->windowHeader);
    // The window shows when the init is done, in the mode the player left it in.
    fRestoreWindowMode();
    KC_APP* app = kcAPP();
    app->upsLimit = consts->upsLimit;
    app->fpsLimit = consts->fpsLimit;
    app->fAddPack("data", nullptr);
    app->fAddPack("data/fonts", nullptr);
    gGame.sounds = new MAHJONG_SOUND_MANAGER(consts->sound);
    if (consts->music) gGame.music = new MAHJONG_MUSIC_MANAGER();
    if (const std::string trouble = fGamePacksTrouble(); !trouble.empty()) return fStartupFailed(trouble);
    gGame.manager = new MAHJONG_GAME_MANAGER(gGame.sounds, gGame.music, gGame.request.language);
    if (const std::string trouble = fEssentialDataTrouble(gGame.manager->strings); !trouble.empty())
        return fStartupFailed(trouble);
    // The editor and a level from the command line open as soon as the game has loaded.
    gGame.intro = new MAHJONG_INTRO(gGame.manager->strings,
                                    gGame.request.editor || !gGame.request.levelFile.empty() || gGame.request.freePlay);
    if (gRender) gRender->fSetClearColor(0xFF000000);
}

void fGameUpdate(void*) {
    if (!gGame.manager) return;
    if (!gGame.started) {
        gGame.manager->fLoadingStep(gGame.loadingPercent);
        gGame.intro->fUpdate();
        if (gGame.intro->fDone(gGame.loadingPercent)) {
            gGame.started = true;
            delete gGame.intro;
            gGame.intro = nullptr;
            // The intro's pictures are not shown again.
            if (gLoader) gLoader->fReleaseUnused();
            fOpenRequestedScreen(*gGame.manager, gGame.request);
        }
        return;
    }
    if (gGame.music && fGetConsts()->music) gGame.music->fUpdate();
    if (gGame.manager->fUpdate() == MAHJONG_GAME_MANAGER::QUIT) kcAPP()->running = false;
    // The frame loop may rest until the game changes by itself (the loading above never rests).
    kcAPP()->quietFor = gGame.manager->fQuietFor();
}

void fGameDraw(void*) {
    if (gGame.started) {
        gGame.manager->fDraw();
        gGame.manager->fDrawLetterboxAndCursor();
    } else if (gGame.intro) {
        gGame.intro->fDraw(gGame.loadingPercent);
    }
}

void fGameFocusLost(void*) {
    // Before the switch the focus changes neither volume nor pause; the intro and loading carry
    // on.
    if (!gGame.started) return;
    if (gGame.music && fGetConsts()->music) gGame.music->fSetVolume(0.0f);
    if (gGame.sounds) gGame.sounds->fSetVolume(0.0f);
    if (gGame.manager) gGame.manager->fSetPaused(true);
}

void fGameFocusGained(void*) {
    if (!gGame.started) return;
    // Volumes come back from the player's settings, not from what was set before the loss, because
    // fGameFocusLost overwrote that with zero.
    const MAHJONG_PLAYER* player = gGame.manager ? &gGame.manager->player : nullptr;
    if (gGame.music && fGetConsts()->music && player) gGame.music->fSetVolume(player->musicVolume);
    if (gGame.sounds && player) gGame.sounds->fSetVolume(player->soundVolume);
    if (gGame.manager) gGame.manager->fSetPaused(false);
}

void fGameClose(void*) {
    // SDL turns SIGTERM into the same close request as the window's.
    if (gGame.started && gGame.manager) gGame.manager->fClose();
    kcAPP()->running = false;
}

void fFillGameSlots() {
    gSlots.update = fCreateCallback(fGameUpdate);
    gSlots.draw = fCreateCallback(fGameDraw);
    gSlots.init = fCreateCallback(fGameInit);
    gSlots.focusGained = fCreateCallback(fGameFocusGained);
    gSlots.focusLost = fCreateCallback(fGameFocusLost);
    gSlots.close = fCreateCallback(fGameClose);
}

void fReleaseGame() {
    // Users go before what they were given: the intro before the manager's strings, the manager
    // before music and sounds.
    delete gGame.intro;
    delete gGame.manager;
    delete gGame.music;
    delete gGame.sounds;
    // Null pointers make a second call harmless to delete, and the start request is cleared too.
    gGame = MAHJONG_GAME();
}
