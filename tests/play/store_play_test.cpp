// The store's bonuses and abilities on boards built in code: charging the bought slots, take-all,
// the chisel with its partner and Escape, the special view, and each ability's numbers.
#include <gtest/gtest.h>

#include "engine/gui/push_button.h"
#include "engine/scene/sprite.h"
#include "game/play/store_catalogue.h"
#include "tests/play/play_fixture.h"

using play_test::PlayFixture;

namespace {

constexpr int TAKE_ALL = 1, CHISEL = 3, LANTERN = 4;

class StorePlay : public PlayFixture {
protected:
    // The player owns the bonus at improvement 1 and has put it into bonus slot 2; each bonus
    // charges in `pairs` pairs at level 1.
    void fBoughtBonus(int id, int pairs) {
        player->bonuses[static_cast<size_t>(id - 1)].improvement = 1;
        player->bonusSlots = 2;
        ASSERT_TRUE(fAssignStoreSlot(*player, STORE_BONUS, 2, id));
        for (auto& charges : layout->balance.bonusCharge) charges[0] = pairs;
        layout->fStartStoreItems();
    }
    void fBoughtAbility(int id, int improvement) {
        player->abilities[static_cast<size_t>(id - 1)].improvement = improvement;
        player->abilitySlots = 2;
        ASSERT_TRUE(fAssignStoreSlot(*player, STORE_ABILITY, 2, id));
        layout->fStartStoreItems();
    }
    MAHJONG_BONUS& fBonus(int id) { return player->bonuses[static_cast<size_t>(id - 1)]; }
    void fFillCharge(int id) { fBonus(id).charge = fBonus(id).maxCharge; }
    int fTakenCount(const std::vector<MAHJONG_CHIP*>& tiles) {
        int taken = 0;
        for (const MAHJONG_CHIP* chip : tiles) taken += chip->bRemoved ? 1 : 0;
        return taken;
    }
};

TEST_F(StorePlay, ABoughtSlotsBonusChargesWithPairsAndWakesWhenFull) {
    auto row = fRow({1, 1, 2, 2, 3, 3, 4, 4});
    fBoughtBonus(TAKE_ALL, 3);
    ASSERT_EQ(panel->boughtBonuses.size(), 1u);
    MAHJONG_PANEL_SLOT& slot = panel->boughtBonuses[0];
    EXPECT_EQ(fBonus(TAKE_ALL).maxCharge, 3);
    EXPECT_EQ(fBonus(TAKE_ALL).charge, 0);             // earned on the board
    EXPECT_EQ(fBonus(2).charge, fBonus(2).maxCharge);  // the shuffle starts ready as ever
    EXPECT_EQ(slot.button->state, 4);
    for (int pair = 0; pair < 2; ++pair) ASSERT_EQ(fTakePair(row[2 * pair], row[2 * pair + 1]), BOARD_PAIR_TAKEN);
    EXPECT_EQ(fBonus(TAKE_ALL).charge, 2);
    EXPECT_EQ(slot.button->state, 4);
    EXPECT_FALSE(slot.ready);
    ASSERT_EQ(fTakePair(row[4], row[5]), BOARD_PAIR_TAKEN);
    EXPECT_EQ(fBonus(TAKE_ALL).charge, 3);
    EXPECT_EQ(slot.button->state, 0);
    EXPECT_TRUE(slot.ready);
}

TEST_F(StorePlay, HigherLevelsChargeFaster) {
    layout->balance.bonusCharge[CHISEL - 1][0] = 4;
    layout->balance.bonusCharge[CHISEL - 1][3] = 1;
    for (int improvement : {1, 4}) {
        fBonus(CHISEL).improvement = improvement;
        layout->fStartStoreItems();
        EXPECT_EQ(fBonus(CHISEL).maxCharge, improvement == 1 ? 4 : 1);
    }
}

TEST_F(StorePlay, TakeAllTakesExactlyTheFreePairs) {
    layout->balance.scoreAllClickable = 5;
    MAHJONG_CHIP* a = fTile(0, 0, 1);
    MAHJONG_CHIP* b = fTile(4, 0, 1);
    MAHJONG_CHIP* covered = layout->fAddChip(8, 0, 0);
    covered->type = 3;
    MAHJONG_CHIP* top = layout->fAddChip(8, 0, 1);
    top->type = 5;
    MAHJONG_CHIP* lonely = fTile(12, 0, 3);  // free, but its partner lies under `top`
    MAHJONG_CHIP* f = fTile(16, 0, 5);
    layout->fUpdateFreeFlags();
    layout->CalcAvailableMoves();
    fBoughtBonus(TAKE_ALL, 2);
    fFillCharge(TAKE_ALL);

    EXPECT_TRUE(layout->fUseBoughtBonus(TAKE_ALL));
    for (const MAHJONG_CHIP* chip : {a, b, top, f}) EXPECT_TRUE(chip->bRemoved);
    EXPECT_FALSE(covered->bRemoved);
    EXPECT_FALSE(lonely->bRemoved);
    EXPECT_EQ(panel->fGetScore(), 4 * 5);
    EXPECT_EQ(player->bonusesUsed, 1);
    EXPECT_EQ(fBonus(TAKE_ALL).charge, 0);
    EXPECT_EQ(panel->boughtBonuses[0].button->state, 4);
    EXPECT_TRUE(covered->bFreee);                     // the free test ran again
    EXPECT_FALSE(layout->fUseBoughtBonus(TAKE_ALL));  // empty now: nothing more happens
}

// Two kinds locked in a cross: X3 lies on Y1 and Y2 on X4. The chisel taking X1 with X2 would leave
// X3 waiting for X4 under Y2 and Y2 waiting for Y1 under X3; with X3 the rest clears.
class StoreChisel : public StorePlay {
protected:
    void SetUp() override {
        StorePlay::SetUp();
        constexpr int X = 7, Y = 11, Z = 20;
        z1 = layout->fAddChip(12, 0, 0);
        z1->type = Z;
        x2 = layout->fAddChip(12, 0, 1);  // free and high: the first the chisel would like
        x2->type = X;
        y1 = layout->fAddChip(0, 0, 0);
        y1->type = Y;
        x3 = layout->fAddChip(0, 0, 1);
        x3->type = X;
        x4 = layout->fAddChip(4, 0, 0);
        x4->type = X;
        y2 = layout->fAddChip(4, 0, 1);
        y2->type = Y;
        x1 = fTile(8, 0, X);
        z2 = fTile(16, 0, Z);
        layout->fUpdateFreeFlags();
        layout->CalcAvailableMoves();
        fBoughtBonus(CHISEL, 2);
        fFillCharge(CHISEL);
    }
    MAHJONG_CHIP *x1, *x2, *x3, *x4, *y1, *y2, *z1, *z2;
};

TEST_F(StoreChisel, TheClickedTileLeavesWithAPartnerThatKeepsTheBoardClearable) {
    ASSERT_TRUE(layout->fSolvable(10000));
    EXPECT_TRUE(layout->fUseBoughtBonus(CHISEL));
    EXPECT_TRUE(layout->deleteAnyArmed);
    EXPECT_EQ(fFrame(0.0f, x1), BOARD_NOTHING);
    EXPECT_TRUE(x1->bRemoved);
    EXPECT_TRUE(x3->bRemoved);
    EXPECT_FALSE(x2->bRemoved);
    EXPECT_FALSE(x4->bRemoved);
    EXPECT_EQ(fTakenCount({y1, y2, z1, z2}), 0);
    EXPECT_FALSE(layout->deleteAnyArmed);
    EXPECT_TRUE(layout->fSolvable(10000));
    EXPECT_EQ(player->bonusesUsed, 1);
}

// A kind with an odd number of tiles (a tile taken alone by the debug key left it so): the clicked
// tile goes alone, and the kind can be cleared in pairs again.
TEST_F(StorePlay, TheChiselTakesTheClickedTileAloneWhenItsKindIsOdd) {
    auto row = fRow({7, 7, 7, 9, 9});
    row[3]->isspecial = row[4]->isspecial = true;
    fBoughtBonus(CHISEL, 2);
    fFillCharge(CHISEL);
    ASSERT_TRUE(layout->fUseBoughtBonus(CHISEL));
    EXPECT_EQ(fFrame(0.0f, row[0]), BOARD_NOTHING);
    EXPECT_TRUE(row[0]->bRemoved);
    EXPECT_EQ(fTakenCount({row[1], row[2], row[3], row[4]}), 0);
    EXPECT_EQ(fFrame(0.6f), BOARD_NOTHING);
    EXPECT_EQ(layout->availableMoves, 2);
}

// The chisel leaves a single tile that nothing can pair: the level ends with a clear result, even
// with the shuffle ready, since no deal can give one tile a partner.
TEST_F(StorePlay, ALoneTileLeftAfterTheChiselEndsTheLevel) {
    auto row = fRow({7, 7, 9});
    row[2]->isspecial = true;  // its partner went alone by the debug key's delete
    fBoughtBonus(CHISEL, 2);
    fFillCharge(CHISEL);
    ASSERT_EQ(panel->bonusButton->state, 0) << "the shuffle is ready";
    ASSERT_TRUE(layout->fUseBoughtBonus(CHISEL));
    EXPECT_EQ(fFrame(0.0f, row[0]), BOARD_NOTHING);
    ASSERT_TRUE(row[1]->bRemoved) << "the chisel takes the clicked tile's partner";
    int result = BOARD_NOTHING;
    for (int frame = 0; frame < 10 && result == BOARD_NOTHING; ++frame) result = fFrame(0.3f);
    EXPECT_EQ(result, BOARD_LOST);
    EXPECT_EQ(layout->chips.size(), 1u);
    EXPECT_TRUE(log.fHasLine("THIS IS THE END!!!!!!!!!"));
}

TEST_F(StoreChisel, TheSearchTellsWhichPairKeepsTheBoardClearable) {
    EXPECT_FALSE(layout->fSolvable(10000, x1, x2));
    EXPECT_TRUE(layout->fSolvable(10000, x1, x3));
    EXPECT_TRUE(layout->fSolvable(10000, x2, x3));
    EXPECT_FALSE(x1->bRemoved || x2->bRemoved || x3->bRemoved) << "the search takes nothing off the board";
    EXPECT_TRUE(layout->fSolvable(10000));
}

TEST_F(StoreChisel, AClickBesideTheTilesTakesNothingAndEscapeGivesTheChargeBack) {
    EXPECT_TRUE(layout->fUseBoughtBonus(CHISEL));
    input->fSetMousePosition(1000, 20);
    input->keys[1] = -1;
    EXPECT_EQ(fFrame(0.0f), BOARD_NOTHING);
    EXPECT_TRUE(layout->deleteAnyArmed);
    input->keys[27] = -1;
    EXPECT_EQ(fFrame(0.0f), BOARD_NOTHING);
    EXPECT_FALSE(layout->deleteAnyArmed);
    EXPECT_FALSE(panel->pauseMenuOpen);  // Escape only put the chisel down
    EXPECT_EQ(fBonus(CHISEL).charge, fBonus(CHISEL).maxCharge);
    EXPECT_EQ(panel->boughtBonuses[0].button->state, 0);
    EXPECT_EQ(player->bonusesUsed, 0);
    EXPECT_TRUE(log.fHasLine("delete any cancelled"));
    for (const MAHJONG_CHIP* chip : layout->chips) EXPECT_FALSE(chip->bRemoved);
    // A second Escape is the pause menu's again.
    input->keys[27] = -1;
    fFrame(0.0f);
    EXPECT_TRUE(panel->pauseMenuOpen);
}

TEST_F(StorePlay, TheLanternShowsTheSpecialsAndPutsTheLevelsBack) {
    layout->effects.hideSpeed = layout->effects.showSpeed = 0.1f;
    layout->effects.hideLayerDelay = layout->effects.showDelay = 0.1f;
    MAHJONG_CHIP* low = fTile(0, 0, 1, true);
    MAHJONG_CHIP* high = layout->fAddChip(0, 0, 1);
    high->type = 2;
    fTile(8, 0, 1);
    fTile(12, 0, 2);
    layout->fUpdateFreeFlags();
    fBoughtBonus(LANTERN, 2);
    fFillCharge(LANTERN);
    (void)low;
    EXPECT_TRUE(layout->fUseBoughtBonus(LANTERN));
    EXPECT_TRUE(layout->specialView.running);
    EXPECT_EQ(layout->specialView.level, 1);
    KOR::gFrameDelta = 0.1f;
    for (int i = 0; i < 20 && !layout->specialView.waiting; ++i) layout->fUpdateEffects();
    ASSERT_TRUE(layout->specialView.waiting);  // every level hidden down to level 0
    input->keys[1] = -1;                       // the click that brings the levels back
    layout->fUpdateEffects();
    input->keys[1] = 0;
    EXPECT_TRUE(layout->specialView.running);
    for (int i = 0; i < 20 && layout->specialView.running; ++i) layout->fUpdateEffects();
    EXPECT_FALSE(layout->specialView.running);
    EXPECT_FALSE(layout->specialView.waiting);
    EXPECT_EQ(layout->specialView.alpha, 255);
}

TEST_F(StorePlay, TheHeadStartRaisesTheStartingMultiplierOnlyFromASlot) {
    for (int lvl = 0; lvl < 4; ++lvl) layout->balance.startMultiplier[lvl] = lvl + 2;
    fBoughtAbility(1, 3);
    EXPECT_EQ(panel->fGetMultiplier(), 4);
    EXPECT_EQ(layout->multiplierProgress, 4 * layout->balance.multiStep) << "the step's bar full";
    EXPECT_EQ(layout->highestMultiplier, 4);
    // Owned but taken out of the slot: no effect.
    ASSERT_TRUE(fAssignStoreSlot(*player, STORE_ABILITY, 2, 0));
    panel->fSetMultiplier(1);
    layout->multiplierProgress = 0;
    layout->fStartStoreItems();
    EXPECT_EQ(panel->fGetMultiplier(), 1);
    EXPECT_EQ(layout->multiplierProgress, 0);
}

// The lantern's view holds the board until a click brings the levels back: the clock and the
// multiplier's decay wait with it.
TEST_F(StorePlay, TheClockAndTheDecayWaitWhileTheLanternShows) {
    layout->effects.hideSpeed = layout->effects.showSpeed = 0.1f;
    layout->effects.hideLayerDelay = layout->effects.showDelay = 0.1f;
    layout->balance.multiDecayTime = 2;  // a unit each 0.2 s
    fRow({1, 1, 2, 2})[0]->isspecial = true;
    fBoughtBonus(LANTERN, 2);
    fFillCharge(LANTERN);
    panel->fSetMultiplier(2);
    layout->multiplierProgress = 70;
    ASSERT_TRUE(layout->fUseBoughtBonus(LANTERN));
    for (int frame = 0; frame < 30; ++frame) {
        layout->fUpdateEffects();
        fFrame(0.1f);
    }
    ASSERT_TRUE(layout->specialView.waiting);
    EXPECT_FLOAT_EQ(layout->elapsedTime, 0.0f);
    EXPECT_EQ(layout->multiplierProgress, 70);
    input->keys[KOR::KEY_LEFT_BUTTON] = -1;  // the click that brings the levels back
    layout->fUpdateEffects();
    for (int frame = 0; frame < 30 && layout->specialView.running; ++frame) {
        layout->fUpdateEffects();
        fFrame(0.1f);
    }
    ASSERT_FALSE(layout->specialView.running);
    const float resumed = layout->elapsedTime;
    EXPECT_LE(resumed, 0.1f) << "at most the frame the view ended in";
    fFrame(0.5f);
    EXPECT_FLOAT_EQ(layout->elapsedTime, resumed + 0.5f);
    EXPECT_LT(layout->multiplierProgress, 70);
}

// The bought multiplier holds as an earned one does: its bar drains before it drops a step, so the
// first pair, taken a few seconds into the level, still scores at it.
TEST_F(StorePlay, TheHeadStartMultiplierScoresTheFirstPair) {
    for (int lvl = 0; lvl < 4; ++lvl) layout->balance.startMultiplier[lvl] = lvl + 2;
    layout->balance.multiStep = 30;      // multi_incr_ap 3
    layout->balance.multiPair = 10;      // multi_pair 1
    layout->balance.multiDecayTime = 4;  // a unit of progress each 0.4 s
    layout->balance.scorePair = 20;
    auto row = fRow({1, 1, 2, 2});
    fBoughtAbility(1, 1);
    ASSERT_EQ(panel->fGetMultiplier(), 2);
    for (int frame = 0; frame < 25; ++frame) fFrame(0.1f);  // two and a half seconds to find a pair
    EXPECT_EQ(panel->fGetMultiplier(), 2);
    ASSERT_EQ(fTakePair(row[0], row[1]), BOARD_PAIR_TAKEN);
    EXPECT_EQ(panel->fGetScore(), 40);
    // Left alone it drains to the start of its step and then drops, as any multiplier does.
    for (int frame = 0; frame < 400 && panel->fGetMultiplier() > 1; ++frame) fFrame(0.1f);
    EXPECT_EQ(panel->fGetMultiplier(), 1);
}

TEST_F(StorePlay, TheScholarRaisesTheExperienceOfNewStars) {
    for (int lvl = 0; lvl < 4; ++lvl) layout->balance.starXpPercent[lvl] = 150 + 25 * lvl;
    fBoughtAbility(2, 2);  // 175 percent
    fTile(0, 0, 1, true);
    layout->fCompleteLevel();  // no tasks: one star
    EXPECT_EQ(layout->stars, 1);
    EXPECT_FLOAT_EQ(player->XP, 1.75f);
}

TEST_F(StorePlay, TheShadeDarkensCoveredTilesByItsLevel) {
    for (int lvl = 0; lvl < 4; ++lvl) layout->balance.darkAlpha[lvl] = 100 + 50 * lvl;
    layout->darkOverlay = std::make_unique<KOR::KC_SPRITE>(static_cast<KOR::KC_TEXTURE*>(nullptr));
    for (int improvement : {1, 3}) {
        player->abilities[2].improvement = improvement;  // the shade always sits in slot 1
        player->abilitySlot[0] = 3;
        layout->fStartStoreItems();
        layout->fStartOverlayFade(layout->darkOverlay.get(), 0.5f, true);
        KOR::gFrameDelta = 1.0f;
        layout->fUpdateEffects();
        EXPECT_EQ(layout->darkOverlay->fGetCornerColor(0) >> 24, improvement == 1 ? 100u : 200u);
    }
}

TEST_F(StorePlay, TheHintShowsAFreePairAfterItsPauseWithoutAPair) {
    MAHJONG_CONSTS& consts = *fGetConsts();
    const float saved = consts.abilityTipLvl2;
    consts.abilityTipLvl2 = 3.0f;
    auto row = fRow({1, 1, 2, 2});
    fBoughtAbility(4, 2);
    EXPECT_FLOAT_EQ(layout->hintInterval, 3.0f);
    fFrame(2.0f);
    EXPECT_EQ(layout->hintFirst, nullptr);
    ASSERT_EQ(fTakePair(row[0], row[1]), BOARD_PAIR_TAKEN);  // a pair starts the wait again
    fFrame(2.0f);
    EXPECT_EQ(layout->hintFirst, nullptr);
    fFrame(1.5f);
    ASSERT_NE(layout->hintFirst, nullptr);
    EXPECT_EQ(layout->hintFirst->type, 2);
    EXPECT_EQ(layout->hintSecond->type, 2);
    // Without the ability in a slot no hint comes.
    ASSERT_TRUE(fAssignStoreSlot(*player, STORE_ABILITY, 2, 0));
    layout->fStartStoreItems();
    EXPECT_FLOAT_EQ(layout->hintInterval, 0.0f);
    consts.abilityTipLvl2 = saved;
}

}  // namespace
