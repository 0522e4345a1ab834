// The start of a game on a freshly loaded level: the deal, the reset of the play state, the player's
// bonuses charged for the new game and the trail every taken tile will fly with.
#include <algorithm>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/gui/focus_order.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/play/consts.h"
#include "game/play/player_profile.h"

void MAHJONG_LAYOUT::fStartGame(int newPackId, int newLevelId) {
    if (newPackId != 0) packId = newPackId;
    levelId = newLevelId != 0 ? newLevelId : 1;
    editorMode = false;
    specialView = SPECIAL_VIEW();
    KOR::fLog("build path ... ");
    hintFirst = hintSecond = nullptr;
    multiplierProgress = 0;
    idleTime = 0.0f;  // the decay counts from this deal, not from the last pair of the level before
    levelCompleted = false;
    if (darkOverlay) darkOverlay->fSetColor(0x00FFFFFF);
    darkTiles = false;

    fAlternBuildPath(false);
    fUpdateFreeFlags();
    fNumberTiles();
    relaxedUsed = aids.finishing = dealtAgain = false;
    aids.hintsTaken = 0;

    if (player)
        for (MAHJONG_BONUS& bonus : player->bonuses)
            if (bonus.recover) bonus.charge = bonus.maxCharge;
    for (int i = 0; i < 2; ++i)
        if (task[i].kind == TASK_MOVES && task[i].value == 0) {
            task[i].value = movesForGold;
            KOR::fLogf("task_%d_val= %d", i + 1, task[i].value);
        }

    fStartFallIn(true);
    if (player) {
        player->fSetMaxCharges();
        for (MAHJONG_BONUS& bonus : player->bonuses) bonus.charge = bonus.maxCharge;
    }
    KOR::fLogf("start game ...  || total chips == %d", static_cast<int>(chips.size()));

    hovered = selected = cursor = nullptr;
    // A player on the keys finds the cursor on the new board at once.
    cursorShown = KOR::KC_FOCUS_ORDER::keysInUse;
    movesMade = 0;
    elapsedTime = 0.0f;
    noMovesButBonus = false;
    availableMoves = 0;
    CalcAvailableMoves();

    specsTotal = static_cast<int>(
        std::count_if(chips.begin(), chips.end(), [](const MAHJONG_CHIP* c) { return c->isspecial && !c->bRemoved; }));
    fLoadBalance();
    KOR::fLogf("       ? ! ? ! ? ! ? MOVES FOR GOLD !%d", movesForGold);
}

void MAHJONG_LAYOUT::fStartGame(int newPackId, int newLevelId, uint32_t seed) {
    dealSeed = seed;
    if (KOR::gRandom) KOR::gRandom->fSetSeed(seed);
    KOR::fLogf("deal %u", static_cast<unsigned>(seed));
    fStartGame(newPackId, newLevelId);
}

void MAHJONG_LAYOUT::fRestartLevel(const std::string& path) {
    if (fLoadLevel(path) == 1) fStartGame(packId, levelId);
}
