// The game's side of start-up: registers the game main before the program's entry runs, fills the
// engine's callback slots and starts the engine. Until the title and career screens exist, the game
// goes straight to the play screen and walks the career level by level: a won level opens the next,
// a lost one or Replay deals it again, and Main menu quits.
#include <clocale>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/window.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/launch.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/music_manager.h"
#include "game/play/pack_keys.h"
#include "game/play/sound_manager.h"
#include "game/play/studio.h"
#include "game/play/player_profile.h"

namespace {

using namespace KOR;

const char* const kRooms[MAHJONG_PLAYER::PACKS] = {"Lotus_room.jpg",     "Crane_room2.jpg",     "Bamboo_room3.jpg",
                                                   "Phoenix_room.jpg",   "CherryTree_room.jpg", "Dragon_room6.jpg"};
constexpr float kNextLevelDelay = 1.5f;  // seconds the last flights get before the next deal

struct PLAY_SCREEN {
    MAHJONG_PLAYER player;
    std::unique_ptr<MAHJONG_SOUND_MANAGER> sounds;
    std::unique_ptr<MAHJONG_MUSIC_MANAGER> music;
    std::unique_ptr<KC_SPRITE> room, pauseOverlay, popup;
    std::unique_ptr<MAHJONG_LAYOUT> layout;
    std::unique_ptr<MAHJONG_GAME_PANEL> panel;
    int pack = 1, level = 1;
    float wonFor = -1.0f;  // seconds since the level was won; negative while playing
};
PLAY_SCREEN* gScreen = nullptr;

// The first level of the career the player has not finished yet.
void fFirstOpenLevel(const MAHJONG_PLAYER& player, int& pack, int& level) {
    for (pack = 1; pack <= MAHJONG_PLAYER::PACKS; ++pack)
        for (level = 1; level <= MAHJONG_PLAYER::LEVELS; ++level)
            if (player.levels[pack - 1][level - 1] < 1) return;
    pack = level = 1;
}

void fDeal(PLAY_SCREEN& s) {
    s.room = std::make_unique<KC_SPRITE>(gLoader->fSubscribeImage(kRooms[s.pack - 1]));
    const std::string name = "pk" + std::to_string(s.pack) + "lv" + std::to_string(s.level) + ".xml";
    s.layout->fLoadLevel(name);
    s.layout->fStartGame(s.pack, s.level);
    s.panel->fSetScore(0);
    s.panel->fSetMultiplier(1);
    s.panel->fEnableBonusSlot();
    s.panel->fPlaceSlots();
    s.panel->fSetBarY(0.0f);
    s.panel->slideOffset = 0.0f;
    s.wonFor = -1.0f;
    fLog("Level " + name);
}

void fGameInit(void*) {
    std::setlocale(LC_CTYPE, "");
    KC_APP* app = kcAPP();
    MAHJONG_CONSTS* consts = fGetConsts();
    if (gWindow) gWindow->fSetCaption(consts->windowHeader);
    app->upsLimit = consts->upsLimit;
    app->fpsLimit = consts->fpsLimit;
    for (const char* pack : {"XML/levels", "data/tiles", "data/trophies", "data/fonts", "data/btns", "data/surfaces"})
        fAddPasswordPack(pack);

    auto* s = new PLAY_SCREEN;  // lives as long as the process, like the engine's own instances
    gScreen = s;
    s->sounds = std::make_unique<MAHJONG_SOUND_MANAGER>(consts->sound);
    if (consts->music) s->music = std::make_unique<MAHJONG_MUSIC_MANAGER>();
    const std::string profile = fPlayerFilePath();
    fCheckPlayerFile(profile, gLoader->fLoadXml("default_player.xml"));
    s->player = MAHJONG_PLAYER(profile, u"");
    if (s->player.name.empty()) s->player.fReset(u"Player");
    s->player.filePath = profile;
    if (s->music) s->music->fSetVolume(s->player.musicVolume);

    s->pauseOverlay = std::make_unique<KC_SPRITE>(gLoader->fSubscribeImage("Dark_back.png"));
    s->popup = std::make_unique<KC_SPRITE>(gLoader->fSubscribeImage("pazz.png"));
    s->popup->fSetPivot(0);
    s->layout = std::make_unique<MAHJONG_LAYOUT>(s->player.tileSet, &s->player, false, s->pauseOverlay.get());
    s->panel = std::make_unique<MAHJONG_GAME_PANEL>(&s->player);
    s->layout->panel = s->panel.get();
    s->layout->sounds = s->sounds.get();
    s->layout->popupImage = s->popup.get();
    s->layout->showLevelTime = 0.6f;
    s->layout->hideLevelTime = 0.6f;
    fFirstOpenLevel(s->player, s->pack, s->level);
    fDeal(*s);
    if (gRender) gRender->fSetClearColor(0xFF000000);
}

void fGameUpdate(void*) {
    PLAY_SCREEN& s = *gScreen;
    if (s.music) s.music->fUpdate();
    s.layout->fUpdateEffects();
    if (s.wonFor >= 0.0f) {
        // Let the last tiles fly off, then open the next level.
        s.wonFor += gFrameDelta;
        if (s.wonFor < kNextLevelDelay) return;
        if (++s.level > MAHJONG_PLAYER::LEVELS) {
            s.level = 1;
            s.pack = s.pack % MAHJONG_PLAYER::PACKS + 1;
        }
        fDeal(s);
        return;
    }
    if (s.layout->fallIn.active) return;
    switch (s.layout->fUpdateGame()) {
    case BOARD_LEVEL_WON: s.wonFor = 0.0f; break;
    case BOARD_LOST:
    case BOARD_MENU_REPLAY: fDeal(s); break;
    case BOARD_QUIT: kcAPP()->running = false; break;
    default: break;
    }
}

void fGameDraw(void*) {
    PLAY_SCREEN& s = *gScreen;
    s.room->fDrawAt(0.0f, 0.0f);
    s.layout->fDrawGame();
    s.panel->fDraw(s.layout->font.get(), s.layout->movesMade, s.layout->timeText, s.layout->specsTotal, &s.player);
}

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
}

const KC_CALLBACK* gRegistered = fRegisterMain(fGameMain);

}  // namespace
