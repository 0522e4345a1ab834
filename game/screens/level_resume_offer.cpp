#include "game/screens/level_resume_offer.h"

#include "engine/core/log.h"
#include "game/board/layout.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"

namespace {
std::string fPath(const MAHJONG_GAME_MANAGER& manager) { return fUnfinishedLevelsPath(manager.player.filePath); }
}  // namespace

void fKeepUnfinishedLevel(MAHJONG_GAME_MANAGER& manager) {
    const MAHJONG_LEVEL_PLAY* play = manager.play.get();
    if (!play || play->over) return;
    MAHJONG_RESUME_STATE state = fCaptureLevel(*play->layout);
    // What ties the state to its level file and deal; without it no state would ever fit again.
    state.signature = play->signature;
    state.seed = play->layout->dealSeed;
    fWriteUnfinishedLevel(fPath(manager), manager.player.fNameUtf8(), state);
}

void fForgetUnfinishedLevel(MAHJONG_GAME_MANAGER& manager) {
    if (const MAHJONG_LEVEL_PLAY* play = manager.play.get())
        fForgetUnfinishedLevel(fPath(manager), manager.player.fNameUtf8(), play->pack, play->level);
}

bool fFindUnfinishedLevel(MAHJONG_GAME_MANAGER& manager, MAHJONG_RESUME_STATE& state) {
    MAHJONG_LEVEL_PLAY* play = manager.play.get();
    if (!play) return false;
    const int read = fReadUnfinishedLevel(fPath(manager), manager.player.fNameUtf8(), play->pack, play->level, state);
    if (read <= 0) return false;
    // Dealt from the kept seed, the board is the deal the player left, tile for tile.
    if (state.seed != play->layout->dealSeed) {
        play->nextSeed = state.seed;
        play->fStartLevel(play->pack, play->level);
    }
    if (fResumeFits(state, play->signature, static_cast<int>(play->layout->history.places.size()))) return true;
    KOR::fLog("unfinished level " + fLevelFileName(play->pack, play->level) +
              " does not fit the level file (changed or damaged): set aside, the level starts afresh");
    fForgetUnfinishedLevel(manager);
    return false;
}

void fContinueLevel(MAHJONG_GAME_MANAGER& manager, const MAHJONG_RESUME_STATE& state) {
    MAHJONG_LEVEL_PLAY& play = *manager.play;
    fRestoreLevel(state, *play.layout);
    // The game was counted as played when it was begun.
    play.begun = true;
    KOR::fLog("continue level " + fLevelFileName(play.pack, play.level));
}
