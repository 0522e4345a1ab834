// Scoring, the multiplier, tasks and stars, win and loss, bonuses, the pause menu and the debug
// keys, played on boards built in code.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/random.h"
#include "engine/gui/animation_bar.h"
#include "engine/gui/push_button.h"
#include "engine/scene/sprite.h"
#include "tests/harness/temp_folder.h"
#include "tests/play/play_fixture.h"

using play_test::PlayFixture;

namespace {

class PlayRules : public PlayFixture {};

TEST_F(PlayRules, SpecialPairScoresPairSpecialTimesMultiplier) {
    layout->balance.scorePairSpec = 50;
    layout->balance.scorePair = 7;
    panel->fSetMultiplier(3);
    MAHJONG_CHIP* a = fTile(0, 0, 5, true);
    MAHJONG_CHIP* b = fTile(8, 0, 5, true);
    MAHJONG_CHIP* c = fTile(0, 6, 9);
    MAHJONG_CHIP* d = fTile(8, 6, 9, true);  // one special tile is not enough for the special score
    layout->fUpdateFreeFlags();
    layout->CalcAvailableMoves();

    EXPECT_EQ(fTakePair(a, b), BOARD_PAIR_TAKEN);
    EXPECT_EQ(panel->fGetScore(), 150);
    EXPECT_EQ(panel->scoreText, "150");
    EXPECT_EQ(b->points, 150);  // the tile clicked second shows the pop-up
    EXPECT_EQ(a->points, 0);
    EXPECT_EQ(fTakePair(c, d), BOARD_PAIR_TAKEN);
    EXPECT_EQ(panel->fGetScore(), 150 + 7 * 3);
    EXPECT_EQ(layout->movesMade, 2);
    EXPECT_EQ(player->tilesRemoved, 2);
}

TEST_F(PlayRules, FifthQuickPairRaisesTheMultiplier) {
    layout->balance.multiStep = 50;  // multi_incr_ap 5
    layout->balance.multiPair = 10;  // multi_pair 1
    layout->balance.scorePair = 1;
    layout->highestMultiplier = 1;
    auto row = fRow({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6});
    for (int pair = 0; pair < 4; ++pair) {
        ASSERT_EQ(fTakePair(row[2 * pair], row[2 * pair + 1]), BOARD_PAIR_TAKEN);
        EXPECT_EQ(panel->fGetMultiplier(), 1) << "pair " << pair + 1;
    }
    EXPECT_EQ(fTakePair(row[8], row[9]), BOARD_PAIR_TAKEN);
    EXPECT_EQ(panel->fGetMultiplier(), 2);
    EXPECT_EQ(layout->highestMultiplier, 2);
    EXPECT_TRUE(panel->flashActive);
    // The sixth pair is scored at the new multiplier; the dial shows the progress within step 2.
    EXPECT_EQ(fTakePair(row[10], row[11]), BOARD_PAIR_TAKEN);
    EXPECT_EQ(panel->fGetScore(), 5 + 2);
    EXPECT_EQ(fFrame(0.0f), BOARD_NOTHING);
    EXPECT_FLOAT_EQ(panel->multiplierDial->fGetPercent(), 20.0f);
}

TEST_F(PlayRules, IdleDecayDrainsOneUnitPerPeriodThenDropsAStep) {
    layout->balance.multiStep = 50;
    layout->balance.multiDecayTime = 20;  // 2 seconds
    panel->fSetMultiplier(2);
    layout->multiplierProgress = 52;
    KOR::gFrameDelta = 1.0f;
    layout->fUpdateTimers();
    EXPECT_EQ(layout->multiplierProgress, 52);
    layout->fUpdateTimers();
    EXPECT_EQ(layout->multiplierProgress, 51);
    EXPECT_FLOAT_EQ(layout->idleTime, 0.0f);
    layout->fUpdateTimers();
    layout->fUpdateTimers();
    EXPECT_EQ(layout->multiplierProgress, 50);  // down to the start of step 2
    EXPECT_EQ(panel->fGetMultiplier(), 2);
    layout->fUpdateTimers();
    layout->fUpdateTimers();
    EXPECT_EQ(panel->fGetMultiplier(), 1);
    EXPECT_EQ(layout->multiplierProgress, 50);
    EXPECT_EQ(layout->timeText, "00:06");
}

TEST_F(PlayRules, TimeTextHasTwoDigitMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.5f, "00:00"}, {59.9f, "00:59"}, {61.0f, "01:01"}, {600.0f, "10:00"}, {3725.0f, "62:05"}};
    for (const auto& c : cases) {
        layout->elapsedTime = 0.0f;
        KOR::gFrameDelta = c.seconds;
        layout->fUpdateTimers();
        EXPECT_EQ(layout->timeText, c.text) << c.seconds;
    }
}

TEST_F(PlayRules, TasksDecideTheStars) {
    struct CASE {
        MAHJONG_TASK first, second;
        int moves;
        float seconds;
        int score;
        int stars;
    } cases[] = {
        {{TASK_MOVES, 30}, {}, 30, 0.0f, 0, 2},
        {{TASK_MOVES, 30}, {}, 31, 0.0f, 0, 1},
        {{TASK_TIME, 150}, {TASK_MOVES, 30}, 30, 150.4f, 0, 3},
        {{TASK_TIME, 150}, {}, 0, 150.9f, 0, 2},  // the clock showed 02:30
        {{TASK_TIME, 150}, {}, 0, 151.0f, 0, 1},
        {{TASK_MONEY, 100}, {TASK_TIME, 0}, 0, 999.0f, 100, 2},  // a task of value 0 is no task
        {{TASK_MONEY, 100}, {}, 0, 0.0f, 99, 1},
    };
    for (const CASE& c : cases) {
        player->levels[0][0] = -1;
        layout->task[0] = c.first;
        layout->task[1] = c.second;
        layout->movesMade = c.moves;
        layout->elapsedTime = c.seconds;
        panel->fSetScore(c.score);
        layout->fCompleteLevel();
        EXPECT_EQ(layout->stars, c.stars) << c.moves << " moves, " << c.seconds << " s, score " << c.score;
        EXPECT_EQ(player->levels[0][0], c.stars);
        // The level's time is the one the clock showed last.
        EXPECT_FLOAT_EQ(layout->elapsedTime, std::floor(c.seconds)) << c.seconds << " s";
    }
}

TEST_F(PlayRules, CompletionPaysTheScoreAndSavesTheProfile) {
    KOR::KC_TEMP_FOLDER folder;
    player->filePath = folder.path + "/player.xml";
    // A player.xml always carries the career tables; a profile is never saved without them.
    pugi::xml_document tables;
    tables.load_string("<lastplayer lpname=\"\"/><ranks/><packs/>");
    ASSERT_EQ(fCheckPlayerFile(player->filePath, &tables), 1);
    player->money = 10;
    player->XP = 4.0f;
    layout->levelId = 3;
    layout->balance.scoreEndLevel = 5;
    fRow({1, 2, 3});  // three tiles left
    panel->fSetScore(100);
    layout->task[0] = {TASK_MONEY, 115};
    layout->fCompleteLevel();
    EXPECT_EQ(panel->fGetScore(), 115);
    EXPECT_EQ(player->money, 125);
    EXPECT_EQ(player->totalScore, 115);
    EXPECT_EQ(layout->stars, 2);
    EXPECT_EQ(player->levels[0][2], 2);
    EXPECT_FLOAT_EQ(player->XP, 6.0f);
    EXPECT_TRUE(log.fHasLine("You gain 2 star(s)! 6"));

    MAHJONG_PLAYER saved(player->filePath, u"");
    EXPECT_EQ(saved.money, 125);
    EXPECT_EQ(saved.levels[0][2], 2);
    EXPECT_FLOAT_EQ(saved.XP, 6.0f);
}

TEST_F(PlayRules, ReplayWithFewerStarsKeepsBestAndXp) {
    player->levels[0][0] = 3;
    player->XP = 10.0f;
    layout->fCompleteLevel();  // no tasks: one star
    EXPECT_EQ(layout->stars, 1);
    EXPECT_EQ(player->levels[0][0], 3);
    EXPECT_FLOAT_EQ(player->XP, 10.0f);
    // A better replay pays only the difference.
    player->levels[0][0] = 1;
    layout->task[0] = {TASK_MOVES, 5};
    layout->fCompleteLevel();
    EXPECT_EQ(player->levels[0][0], 2);
    EXPECT_FLOAT_EQ(player->XP, 11.0f);
}

TEST_F(PlayRules, NoMoveLeftLosesUnlessTheShuffleIsReady) {
    fRow({1, 2, 3, 4});
    ASSERT_EQ(layout->availableMoves, 0);
    panel->bonusButton->fSetState(KOR::BUTTON_INERT);  // used, still recharging
    EXPECT_EQ(fFrame(0.016f), BOARD_LOST);
    EXPECT_TRUE(log.fHasLine("THIS IS THE END!!!!!!!!!"));
    // A shuffle ready since the deal counts although nothing refreshed the flag.
    panel->bonusButton->fSetState(KOR::BUTTON_IDLE);
    layout->noMovesButBonus = false;
    EXPECT_EQ(fFrame(0.016f), BOARD_NO_MOVES_BONUS);
    // While the panel still slides in the shuffle cannot be used.
    panel->slideOffset = 300.0f;
    panel->bonusIcon->node->position.x = 1024.0f - 60.0f + 300.0f;
    EXPECT_EQ(fFrame(0.016f), BOARD_LOST);
}

TEST_F(PlayRules, LastSpecialFlownOffWinsTheLevel) {
    auto row = fRow({1, 1, 2, 2});
    row[2]->isspecial = row[3]->isspecial = true;
    ASSERT_EQ(fTakePair(row[2], row[3]), BOARD_PAIR_TAKEN);
    EXPECT_EQ(fFrame(0.3f), BOARD_NOTHING);  // still flying
    EXPECT_EQ(layout->chips.size(), 4u);
    EXPECT_EQ(fFrame(0.3f), BOARD_LEVEL_WON);
    EXPECT_EQ(layout->specsTotal, 0);
    EXPECT_EQ(layout->chips.size(), 3u);  // the second flight ends in a later frame, after the win
    EXPECT_TRUE(log.fHasLine("You gain 1 star(s)! 1"));
    // Flights that end after the win do not pay the level a second time.
    const int money = player->money;
    const float xp = player->XP;
    EXPECT_EQ(fFrame(0.6f), BOARD_NOTHING);
    EXPECT_EQ(layout->chips.size(), 2u);
    EXPECT_EQ(player->money, money);
    EXPECT_FLOAT_EQ(player->XP, xp);
    EXPECT_EQ(log.fCountLine("You gain 1 star(s)! 1"), 1);
}

TEST_F(PlayRules, ErasedFlightsRecountMoves) {
    auto row = fRow({1, 1, 2, 2, 3, 4, 5, 5});
    row[0]->isspecial = true;  // keeps the level running
    ASSERT_EQ(layout->availableMoves, 3);
    ASSERT_EQ(fTakePair(row[2], row[3]), BOARD_PAIR_TAKEN);
    EXPECT_EQ(fFrame(0.6f), BOARD_NOTHING);
    EXPECT_EQ(layout->chips.size(), 6u);
    EXPECT_EQ(layout->availableMoves, 2);
    // One tile gone by itself (the debug key's delete) leaves an odd list: the count still follows.
    layout->fTakeChip(row[4]);
    EXPECT_EQ(fFrame(0.6f), BOARD_NOTHING);
    ASSERT_EQ(layout->chips.size(), 5u);
    ASSERT_EQ(fTakePair(row[6], row[7]), BOARD_PAIR_TAKEN);
    EXPECT_EQ(fFrame(0.6f), BOARD_NOTHING);
    EXPECT_EQ(layout->chips.size(), 3u);
    EXPECT_EQ(layout->availableMoves, 1);
}

// No pair on the board: the shuffle is offered when it is ready and can deal one, else the level
// is lost. A single tile can pair with nothing, whatever the shuffle deals.
TEST_F(PlayRules, NoPairLeftOffersTheShuffleOnlyWhenItCanDealOne) {
    const struct {
        std::vector<int> types;
        bool shuffleReady;
        int result;
    } cases[] = {
        {{1, 2, 3, 4}, true, BOARD_NO_MOVES_BONUS},
        {{1, 2, 3}, true, BOARD_NO_MOVES_BONUS},
        {{1, 2, 3, 4}, false, BOARD_LOST},
        {{7}, true, BOARD_LOST},
        {{7}, false, BOARD_LOST},
    };
    for (const auto& c : cases) {
        while (!layout->chips.empty()) layout->fEraseChip(layout->chips.back());
        auto row = fRow(c.types);
        row[0]->isspecial = true;
        panel->bonusButton->fSetState(c.shuffleReady ? KOR::BUTTON_IDLE : KOR::BUTTON_INERT);
        EXPECT_EQ(fFrame(0.016f), c.result) << c.types.size() << " tiles, shuffle ready " << c.shuffleReady;
    }
}

// The shuffle offered for a board without a pair: the tiles leave, are dealt again and fall back,
// and the level goes on with the new pairs; nothing judges the board while it is away.
TEST_F(PlayRules, AShuffleForAStuckBoardLetsTheLevelGoOn) {
    KOR::KC_RANDOM random(3);
    KOR::gRandom = &random;
    layout->hideLevelTime = 0.3f;
    layout->showLevelTime = 0.2f;
    auto row = fRow({1, 2, 3, 4, 5, 6});
    row[0]->isspecial = true;
    ASSERT_EQ(fFrame(0.016f), BOARD_NO_MOVES_BONUS);
    // The notice's OK, as the play screen answers it.
    panel->bonusButton->fSetState(KOR::BUTTON_INERT);
    ASSERT_TRUE(layout->fUseBonus(BONUS_SHUFFLE));
    int frames = 0;
    for (; frames < 400 && (layout->tossOut.active || layout->shuffleRequested || layout->fallIn.active); ++frames) {
        layout->fUpdateEffects();  // the board's slides, as the play screen runs them before the rules
        const int result = fFrame(0.016f);
        ASSERT_NE(result, BOARD_LOST) << "frame " << frames << " of the shuffle";
        ASSERT_NE(result, BOARD_NO_MOVES_BONUS) << "frame " << frames << " of the shuffle";
    }
    ASSERT_LT(frames, 400);
    EXPECT_FALSE(log.fHasLine("THIS IS THE END!!!!!!!!!"));
    EXPECT_EQ(layout->chips.size(), 6u);
    ASSERT_GT(layout->availableMoves, 0);
    EXPECT_EQ(fFrame(0.016f), BOARD_NOTHING);
    ASSERT_TRUE(layout->fFindHint());
    EXPECT_EQ(fTakePair(layout->hintFirst, layout->hintSecond), BOARD_PAIR_TAKEN);
    KOR::gRandom = nullptr;
}

TEST_F(PlayRules, ShuffleBonusNeedsAFullCharge) {
    auto row = fRow({1, 1, 2, 2});
    layout->hideLevelTime = 1.0f;
    MAHJONG_BONUS& shuffle = player->fBonus(BONUS_SHUFFLE);
    shuffle.maxCharge = 3;
    shuffle.charge = 2;
    EXPECT_FALSE(layout->fUseBonus(BONUS_SHUFFLE));
    EXPECT_EQ(shuffle.charge, 0);
    EXPECT_FALSE(layout->tossOut.active);
    EXPECT_FALSE(log.fHasLine("do bonus 2"));

    shuffle.charge = 3;
    EXPECT_TRUE(layout->fUseBonus(BONUS_SHUFFLE));
    EXPECT_TRUE(log.fHasLine("do bonus 2"));
    EXPECT_EQ(player->bonusesUsed, 1);
    EXPECT_TRUE(layout->tossOut.active);
    EXPECT_FALSE(layout->fUseBonus(99));  // unknown ids do nothing

    // While the slot is inert each taken pair charges the shuffle; full makes it ready again.
    layout->tossOut.active = false;
    layout->shuffleRequested = false;
    panel->bonusButton->fSetState(KOR::BUTTON_INERT);
    shuffle.charge = 2;
    ASSERT_EQ(fTakePair(row[0], row[1]), BOARD_PAIR_TAKEN);
    EXPECT_EQ(shuffle.charge, 3);
    EXPECT_EQ(panel->bonusButton->state, 0);
    EXPECT_TRUE(panel->bonusReady);
    EXPECT_TRUE(layout->noMovesButBonus);
}

TEST_F(PlayRules, BonusTileRechargesRecoveringBonuses) {
    auto row = fRow({1, 1});
    row[1]->isbonus = true;
    for (MAHJONG_BONUS& b : player->bonuses) b.maxCharge = 2;
    player->fBonus(BONUS_TAKE_ALL).recover = 1;
    player->fBonus(BONUS_SHOW_SPECIALS).recover = 1;
    ASSERT_EQ(fTakePair(row[0], row[1]), BOARD_PAIR_TAKEN);
    EXPECT_EQ(player->fBonus(BONUS_TAKE_ALL).charge, 2);
    EXPECT_EQ(player->fBonus(BONUS_SHOW_SPECIALS).charge, 2);
    EXPECT_EQ(player->fBonus(BONUS_DELETE_ANY).charge, 0);
}

TEST_F(PlayRules, EscapeOpensThePauseMenuAndEscapeOrAClickClosesIt) {
    auto row = fRow({1, 1, 2, 2});
    input->keys[KOR::KEY_ESCAPE] = -1;
    EXPECT_EQ(fFrame(0.016f), BOARD_NOTHING);
    ASSERT_TRUE(panel->pauseMenuOpen);
    EXPECT_EQ(panel->menuButton->state, 3);
    // Paused: nothing runs, not even the clock.
    const float elapsed = layout->elapsedTime;
    EXPECT_EQ(fFrame(0.5f), BOARD_NOTHING);
    EXPECT_TRUE(panel->pauseMenuOpen);
    EXPECT_FLOAT_EQ(layout->elapsedTime, elapsed);
    // Escape closes it again (a game controller's Start as well): the keys leave the menu as they
    // came.
    for (int key : {KOR::KEY_ESCAPE, KOR::KEY_PAD_START}) {
        input->keys[key] = -1;
        EXPECT_EQ(fFrame(0.016f), BOARD_NOTHING);
        EXPECT_FALSE(panel->pauseMenuOpen) << key;
        input->keys[key] = -1;
        EXPECT_EQ(fFrame(0.016f), BOARD_NOTHING);
        EXPECT_TRUE(panel->pauseMenuOpen) << key << " opens it too";
    }
    // A click away from the menu's buttons closes it and is not taken as a move.
    EXPECT_EQ(fFrame(0.016f, row[0]), BOARD_NOTHING);
    EXPECT_FALSE(panel->pauseMenuOpen);
    EXPECT_EQ(panel->menuButton->state, 0);
    EXPECT_EQ(layout->selected, nullptr);
}

TEST_F(PlayRules, SkillSlotTogglesDarkTiles) {
    fRow({1, 1});
    // Without pictures the slot button has no area: give it one where the slots are placed.
    const KOR::KC_VEC3 at = panel->skillButton->node->position;
    panel->skillButton = std::make_unique<KOR::KC_PUSH_BUTTON>(static_cast<KOR::KC_TEXTURE*>(nullptr), nullptr,
                                                               KOR::KC_HIT_SHAPE::RECTANGLE, 40, 40);
    panel->skillButton->node->fSetPosition(at.x, at.y);
    input->fSetMousePosition(static_cast<int>(at.x), static_cast<int>(at.y));
    input->keys[KOR::KEY_LEFT_BUTTON] = 1;
    EXPECT_EQ(layout->fUpdateGame(), BOARD_NOTHING);
    input->keys[KOR::KEY_LEFT_BUTTON] = -1;
    EXPECT_EQ(layout->fUpdateGame(), BOARD_DARK_TILES);
    EXPECT_TRUE(player->tilesShadowing);
    EXPECT_TRUE(layout->darkTiles);
    EXPECT_TRUE(log.fHasLine("darken tiles 1"));
    EXPECT_TRUE(layout->overlayFade.fadeIn);
}

TEST_F(PlayRules, BonusSlotClickStartsTheShuffle) {
    fRow({1, 1, 2, 2});
    layout->hideLevelTime = 1.0f;
    layout->hintFirst = layout->chips[0];
    player->fBonus(BONUS_SHUFFLE).maxCharge = player->fBonus(BONUS_SHUFFLE).charge = 2;
    const KOR::KC_VEC3 at = panel->bonusButton->node->position;
    panel->bonusButton = std::make_unique<KOR::KC_PUSH_BUTTON>(static_cast<KOR::KC_TEXTURE*>(nullptr), nullptr,
                                                               KOR::KC_HIT_SHAPE::RECTANGLE, 40, 40);
    panel->bonusButton->node->fSetPosition(at.x, at.y);
    input->fSetMousePosition(static_cast<int>(at.x), static_cast<int>(at.y));
    input->keys[KOR::KEY_LEFT_BUTTON] = 1;
    EXPECT_EQ(layout->fUpdateGame(), BOARD_NOTHING);
    input->keys[KOR::KEY_LEFT_BUTTON] = -1;
    EXPECT_EQ(layout->fUpdateGame(), BOARD_SHUFFLE_USED);
    EXPECT_EQ(panel->bonusButton->state, 4);
    EXPECT_EQ(layout->hintFirst, nullptr);
    EXPECT_TRUE(layout->tossOut.active);
    EXPECT_FALSE(layout->noMovesButBonus);  // the slot is inert until the shuffle has recharged
    EXPECT_EQ(player->fBonus(BONUS_SHUFFLE).charge, 0);
}

TEST_F(PlayRules, DebugKeysNeedTheCheatFlag) {
    // A key released in the frame about to run.
    auto fRelease = [this](int code) { input->keys[code & 0xFF] = -1; };
    auto row = fRow({1, 1, 2, 2});
    row[0]->isspecial = true;
    fGetConsts()->cheats = false;
    fRelease('U');
    EXPECT_EQ(fFrame(0.0f), BOARD_NOTHING);
    EXPECT_FALSE(log.fHasLine("win right now"));

    fGetConsts()->cheats = true;
    fRelease('T');
    fRelease(KOR::KEY_HOME);
    fFrame(0.0f);
    EXPECT_TRUE(log.fHasLine("T -  plus 1 minute "));
    EXPECT_TRUE(log.fHasLine("F1 - moves made ++ "));
    EXPECT_FLOAT_EQ(layout->elapsedTime, 60.0f);
    EXPECT_EQ(layout->movesMade, 1);
    // Q logs the old state and fades the overlay towards the new one.
    fRelease('Q');
    fFrame(0.0f);
    EXPECT_TRUE(layout->darkTiles);
    EXPECT_TRUE(log.fHasLine("darken tiles 0"));
    EXPECT_TRUE(layout->overlayFade.fadeIn);
    fRelease('U');
    EXPECT_EQ(fFrame(0.0f), BOARD_LEVEL_WON);
    EXPECT_TRUE(log.fHasLine("win right now"));
    EXPECT_EQ(layout->chips.size(), 3u);
}

TEST_F(PlayRules, TakeAllClickableTakesEachFreePairOnce) {
    layout->balance.scoreAllClickable = 4;
    auto row = fRow({1, 2, 1, 2, 1, 3});
    row[5]->isspecial = true;
    layout->fTakeAllClickable();
    int flying = 0;
    for (MAHJONG_CHIP* chip : row) flying += chip->bRemoved;
    EXPECT_EQ(flying, 4);  // the third tile of type 1 has no partner left
    EXPECT_FALSE(row[4]->bRemoved);
    EXPECT_EQ(panel->fGetScore(), 16);
    EXPECT_EQ(row[0]->points, 4);
    EXPECT_EQ(layout->specsTotal, 1);
}

}  // namespace
