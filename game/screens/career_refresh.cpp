// The manager's refresh of ranks and packs: run when the packs screen is built, at each step of the
// award count, when the start comics end and by the XP debug key.
#include "game/screens/game_manager.h"
#include "game/screens/menu_panel.h"

void MAHJONG_GAME_MANAGER::fRefreshRanks(bool unlocking) {
    career.state = fRankState(career, player.XP);
    player.rank = career.state.rank;
    if (menuPanel) menuPanel->fRefreshRank();
    if (!unlocking) return;
    const int opened = fUnlockNextPack(career, player, career.unlockedPack);
    if (!opened) return;
    career.unlockedPack = opened;
    career.rankFlash = true;
    player.fSave();
}
