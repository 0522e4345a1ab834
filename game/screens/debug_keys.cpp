// The manager's debug keys, live only when cheating.txt turned the cheat mode on. Each acts on its
// key's release.
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/screens/level_play.h"
#include "game/play/music_manager.h"
#include "game/screens/game_manager.h"
#include "game/screens/message_box.h"

using namespace KOR;

// Called at the end of the manager's fUpdate, after the current screen has run, so the keys do
// nothing while the help, the options or the award box take the frame.
void MAHJONG_GAME_MANAGER::fDebugKeys() {
    MAHJONG_CONSTS* consts = fGetConsts();
    if (!consts->cheats || !gInput) return;
    auto released = [](int key) { return gInput->fReleased(key); };
    // False for a null music manager as well, so the calls under this flag need no check of their
    // own.
    const bool musicOn = consts->music && music;
    const bool careerScreen = currentScreen != TITLE_SCREEN && currentScreen != PLAYERS_SCREEN &&
                              currentScreen != START_COMICS_SCREEN && currentScreen != END_COMICS_SCREEN;
    if (released('J') && musicOn) {
        music->fStop();
        music->fNextTrack();
    }
    if (released('K') && musicOn) music->fNextTrack();
    if (released('P')) {
        fLog("P - toggle fps & ups ");
        showRates = !showRates;
    }
    if (released('M') && careerScreen) {
        player.totalScore += 100000;
        // Money too, so the store can be tried without playing for it.
        MAHJONG_PLAYER::fAddClamped(player.money, 100000);
        fLogf("totalscore + 100.000 %d", player.totalScore);
        player.fSave();
    }
    if (released('H')) {
        if (messageBox) messageBox->fHide();
        debugDraw = !debugDraw;
    }
    if (released('L') && currentScreen == GAME_SCREEN && play) {
        play->panel->fSetScore(play->panel->fGetScore() + 100);
        fLog("score + 100  == ");
    }
    if (released('X') && careerScreen) {
        // The ranks are worked out from the new XP before the save, so a pack opened by it is in
        // the saved profile.
        player.XP += 5.0f;
        fRefreshRanks(true);
        fLogf("XP + 5 xp==%f", player.XP);
        player.fSave();
    }
    if (released('R')) fReadScreenEffects();
    // Cleared once served, so one request unlocks once. With cheats off it stays set, since the
    // return above comes first.
    if (consts->unlockRequest) {
        fUnlockRequest();
        consts->unlockRequest = false;
    }
}

// Overwrites the flags in memory and does not save. On the levels screen only the current pack
// changes, and its last level becomes 0 even if it was 1: with 10 levels, indices 0 to 8 get 1 and
// index 9 gets 0.
void MAHJONG_GAME_MANAGER::fUnlockRequest() {
    if (currentScreen == LEVELS_SCREEN) {
        for (int level = 0; level < MAHJONG_PLAYER::LEVELS; ++level)
            player.levels[currentPack - 1][level] = level < MAHJONG_PLAYER::LEVELS - 1 ? 1 : 0;
        return;
    }
    for (int pack = 0; pack < MAHJONG_PLAYER::PACKS; ++pack) {
        player.packs[pack] = 1;
        for (int level = 0; level < MAHJONG_PLAYER::LEVELS; ++level) player.levels[pack][level] = 1;
    }
}
