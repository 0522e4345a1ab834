#include "game/screens/bootstrap.h"

#include <clocale>

#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/window.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "game/play/consts.h"
#include "game/play/music_manager.h"
#include "game/play/sound_manager.h"
#include "game/screens/game_manager.h"
#include "game/screens/intro.h"

using namespace KOR;

MAHJONG_GAME gGame;

void fGameInit(void*) {
    std::setlocale(LC_CTYPE, "");
    MAHJONG_CONSTS* consts = fGetConsts();
    if (gWindow) gWindow->fSetCaption(consts->windowHeader);
    KC_APP* app = kcAPP();
    app->upsLimit = consts->upsLimit;
    app->fpsLimit = consts->fpsLimit;
    app->fAddPack("data", nullptr);
    app->fAddPack("data/fonts", nullptr);
    gGame.sounds = new MAHJONG_SOUND_MANAGER(consts->sound);
    if (consts->music) gGame.music = new MAHJONG_MUSIC_MANAGER();
    gGame.manager = new MAHJONG_GAME_MANAGER(gGame.sounds, gGame.music);
    gGame.intro = new MAHJONG_INTRO(gGame.manager->strings);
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
        }
        return;
    }
    if (gGame.music && fGetConsts()->music) gGame.music->fUpdate();
    if (gGame.manager->fUpdate() == MAHJONG_GAME_MANAGER::QUIT) kcAPP()->running = false;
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
    if (!gGame.started) return;
    if (gGame.music && fGetConsts()->music) gGame.music->fSetVolume(0.0f);
    if (gGame.sounds) gGame.sounds->fSetVolume(0.0f);
    if (gGame.manager) gGame.manager->fSetPaused(true);
}

void fGameFocusGained(void*) {
    if (!gGame.started) return;
    const MAHJONG_PLAYER* player = gGame.manager ? &gGame.manager->player : nullptr;
    if (gGame.music && fGetConsts()->music && player) gGame.music->fSetVolume(player->musicVolume);
    if (gGame.sounds && player) gGame.sounds->fSetVolume(player->soundVolume);
    if (gGame.manager) gGame.manager->fSetPaused(false);
}

void fGameClose(void*) { kcAPP()->running = false; }

void fFillGameSlots() {
    gSlots.update = fCreateCallback(fGameUpdate);
    gSlots.draw = fCreateCallback(fGameDraw);
    gSlots.init = fCreateCallback(fGameInit);
    gSlots.focusGained = fCreateCallback(fGameFocusGained);
    gSlots.focusLost = fCreateCallback(fGameFocusLost);
    gSlots.close = fCreateCallback(fGameClose);
}

void fReleaseGame() {
    delete gGame.intro;
    delete gGame.manager;
    delete gGame.music;
    delete gGame.sounds;
    gGame = MAHJONG_GAME();
}
