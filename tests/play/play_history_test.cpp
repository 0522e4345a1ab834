// The undo list and the aids on demand: undo and redo over pairs, a special pair, a shuffle and a
// resume in between, each step checked for the board, the score and the counters (the moves never
// go down, the clock never back, the multiplier returns to its starting value); the hint's pair
// keeps a clearable board clearable and its price is paid on the clock in the career only; relaxed
// play never loses a board built to run out, and wins it for one star; a tile that is not free
// shakes off a click; the finish takes the rest when every tile left is free.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "engine/core/random.h"
#include "engine/gui/push_button.h"
#include "game/board/layout.h"
#include "game/play/level_resume.h"
#include "game/play/sound_manager.h"
#include "tests/harness/temp_folder.h"
#include "tests/play/play_fixture.h"

namespace {

using play_test::PlayFixture;

class PlayHistory : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        KOR::gRandom = &random;
        layout->balance.scorePair = 10;
        layout->balance.scorePairSpec = 50;
        layout->balance.multiPair = 10;
        savedPrice = fGetConsts()->hintPrice;
    }
    void TearDown() override {
        fGetConsts()->hintPrice = savedPrice;
        KOR::gRandom = nullptr;
        PlayFixture::TearDown();
    }
    // One frame with the keys held (the last one pressed just now), as a player types a shortcut.
    int fKeys(std::initializer_list<int> keys) {
        for (int key : keys) input->keys[key] = key == *(keys.end() - 1) ? 1 : 2;
        const int result = fFrame(0.0f);
        for (int key : keys) input->keys[key] = 0;
        return result;
    }
    int fUndo() { return fKeys({KOR::KEY_CTRL, 'Z'}); }
    int fRedo() { return fKeys({KOR::KEY_CTRL, 'Y'}); }
    // Frames until no tile flies any more (off or back) and no shuffle runs.
    void fSettle() {
        for (int i = 0; i < 400; ++i) {
            layout->fUpdateEffects();
            fFrame(0.05f);
            const bool flying = std::any_of(layout->chips.begin(), layout->chips.end(),
                                            [](const MAHJONG_CHIP* c) { return c->fInFlight(); });
            if (!flying && !layout->fShuffling()) return;
        }
        FAIL() << "the board never came to rest";
    }
    // What lies where: the faces by the tiles' numbers.
    std::map<int, int> fFaces() const {
        std::map<int, int> faces;
        for (const MAHJONG_CHIP* chip : layout->chips)
            if (!chip->bRemoved) faces[chip->dealIndex] = chip->type;
        return faces;
    }
    MAHJONG_CHIP* fNumbered(int index) const { return layout->fChipNumbered(index); }

    KOR::KC_RANDOM random{3};
    float savedPrice = 0.0f;
};

// Two pairs taken (the second still flying), both taken back, both played again.
TEST_F(PlayHistory, UndoAndRedoWalkThePairsBackAndForthAndNeverEaseATask) {
    auto row = fRow({5, 5, 6, 6, 7, 7, 9, 9});
    row[6]->isspecial = row[7]->isspecial = true;  // keeps the level running
    layout->fIsLevelWon();
    // A bought head start: the level begins at x2 with its bar full.
    panel->fSetMultiplier(2);
    layout->multiplierProgress = 60;
    layout->fStartHistory();

    ASSERT_EQ(fTakePair(row[0], row[1]), BOARD_PAIR_TAKEN);
    fFrame(0.6f);  // flown off and erased
    ASSERT_EQ(layout->chips.size(), 6u);
    ASSERT_EQ(fTakePair(row[2], row[3]), BOARD_PAIR_TAKEN);
    fFrame(0.1f);  // still in the air
    panel->fSetMultiplier(4);
    layout->elapsedTime = 42.0f;
    ASSERT_EQ(panel->score, 40);
    ASSERT_EQ(layout->history.at, 2u);

    struct STEP {
        const char* what;
        bool undo;  // else redo
        int result;
        size_t tiles;  // on the board at rest afterwards
        int score, moves;
        size_t at;
    };
    const STEP steps[] = {
        {"the pair in flight turns back", true, BOARD_STEPPED, 6, 20, 2, 1},
        {"the erased pair is made again", true, BOARD_STEPPED, 8, 0, 2, 0},
        {"nothing before the first state", true, BOARD_NOTHING, 8, 0, 2, 0},
        {"the first pair is played again", false, BOARD_PAIR_TAKEN, 6, 20, 3, 1},
        {"and the second", false, BOARD_PAIR_TAKEN, 4, 40, 4, 2},
        {"nothing after the last", false, BOARD_NOTHING, 4, 40, 4, 2},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.undo ? fUndo() : fRedo(), step.result);
        fSettle();
        EXPECT_EQ(layout->chips.size(), step.tiles);
        EXPECT_EQ(panel->score, step.score);
        EXPECT_EQ(layout->movesMade, step.moves) << "the moves never go down";
        EXPECT_EQ(layout->history.at, step.at);
        EXPECT_GE(layout->elapsedTime, 42.0f) << "the clock never goes back";
        for (const MAHJONG_CHIP* chip : layout->chips) {
            EXPECT_EQ(chip->pos.x, chip->homePos.x) << "every tile back in its place";
            EXPECT_EQ(chip->pos.y, layout->history.places[chip->dealIndex].pos.y);
        }
        EXPECT_EQ(layout->availableMoves, static_cast<int>(step.tiles) / 2) << "moves counted on the tiles back";
        if (step.undo && step.result == BOARD_STEPPED) {
            EXPECT_EQ(panel->multiplier, 2) << "the multiplier drops to the level's start";
            EXPECT_EQ(layout->multiplierProgress, 60);
        }
    }
    // The tiles that came back have their faces: the first pair is the fives again.
    EXPECT_FALSE(fNumbered(0)) << "taken again by the redo";
    EXPECT_EQ(fUndo(), BOARD_STEPPED);
    EXPECT_EQ(fUndo(), BOARD_NOTHING) << "not while tiles fly back";
    fSettle();
    EXPECT_EQ(fUndo(), BOARD_STEPPED);
    fSettle();
    ASSERT_TRUE(fNumbered(0) && fNumbered(1) && fNumbered(3));
    EXPECT_EQ(fNumbered(0)->type, 5);
    EXPECT_EQ(fNumbered(1)->type, 5);
    EXPECT_EQ(fNumbered(3)->type, 6);
}

// A new move after an undo replaces what redo could have brought back.
TEST_F(PlayHistory, AMoveAfterAnUndoDropsTheRedo) {
    auto row = fRow({5, 5, 6, 6, 9, 9});
    row[4]->isspecial = row[5]->isspecial = true;
    layout->fIsLevelWon();
    layout->fStartHistory();
    ASSERT_EQ(fTakePair(row[0], row[1]), BOARD_PAIR_TAKEN);
    fSettle();
    ASSERT_EQ(fUndo(), BOARD_STEPPED);
    fSettle();
    ASSERT_TRUE(layout->fCanRedo());
    ASSERT_EQ(fTakePair(row[2], row[3]), BOARD_PAIR_TAKEN);
    EXPECT_FALSE(layout->fCanRedo());
    EXPECT_EQ(layout->history.states.size(), 2u);
    EXPECT_EQ(layout->history.fCurrent().first, 2);
}

// A special pair taken back is special again, counted among the specials left.
TEST_F(PlayHistory, ASpecialPairTakenBackIsPutBack) {
    auto row = fRow({5, 5, 9, 9, 8, 8});
    for (int i = 2; i < 6; ++i) row[i]->isspecial = true;
    layout->fIsLevelWon();
    layout->fStartHistory();
    ASSERT_EQ(fTakePair(row[2], row[3]), BOARD_PAIR_TAKEN);
    EXPECT_EQ(panel->score, 50);
    fSettle();
    ASSERT_EQ(layout->specsTotal, 2);
    ASSERT_EQ(fUndo(), BOARD_STEPPED);
    fSettle();
    EXPECT_EQ(layout->specsTotal, 4);
    EXPECT_TRUE(fNumbered(2)->isspecial);
    EXPECT_TRUE(fNumbered(3)->isspecial);
    EXPECT_EQ(panel->score, 0);
    EXPECT_EQ(layout->fCaptureState().specialsCollected, 0);
    // The last special pair taken back before its flight ends: the level is not won.
    ASSERT_EQ(fTakePair(row[4], row[5]), BOARD_PAIR_TAKEN);
    ASSERT_EQ(fTakePair(fNumbered(2), fNumbered(3)), BOARD_PAIR_TAKEN);
    ASSERT_EQ(fUndo(), BOARD_STEPPED);
    fSettle();
    EXPECT_FALSE(layout->levelCompleted);
    EXPECT_EQ(layout->specsTotal, 2);
}

// The shuffle taken back gives its charge back and the faces before it; redo deals the same faces.
TEST_F(PlayHistory, AShuffleTakenBackReturnsItsChargeAndFaces) {
    layout->hideLevelTime = 0.2f;
    layout->showLevelTime = 0.1f;
    auto row = fRow({1, 2, 3, 4, 5, 6});
    row[0]->isspecial = true;
    MAHJONG_BONUS& shuffle = player->fBonus(BONUS_SHUFFLE);
    shuffle.maxCharge = shuffle.charge = 3;
    layout->fIsLevelWon();
    layout->fStartHistory();
    const std::map<int, int> before = fFaces();
    ASSERT_EQ(fFrame(0.016f), BOARD_NO_MOVES_BONUS);
    panel->bonusButton->fSetState(KOR::BUTTON_INERT);  // the notice's OK
    ASSERT_TRUE(layout->fUseBonus(BONUS_SHUFFLE));
    fSettle();
    fFrame(0.0f);
    ASSERT_EQ(layout->history.at, 1u);
    EXPECT_EQ(layout->history.fCurrent().move, MOVE_SHUFFLE);
    const std::map<int, int> shuffled = fFaces();
    ASSERT_NE(shuffled, before);
    EXPECT_EQ(shuffle.charge, 0);

    ASSERT_EQ(fUndo(), BOARD_STEPPED);
    EXPECT_TRUE(layout->fShuffling()) << "the old faces fall in";
    fSettle();
    EXPECT_EQ(fFaces(), before);
    EXPECT_EQ(shuffle.charge, 3);
    EXPECT_NE(panel->bonusButton->state, KOR::BUTTON_INERT);
    EXPECT_EQ(fFrame(0.016f), BOARD_NO_MOVES_BONUS) << "stuck again, with the shuffle ready again";

    ASSERT_EQ(fRedo(), BOARD_STEPPED);
    fSettle();
    EXPECT_EQ(fFaces(), shuffled);
    EXPECT_EQ(shuffle.charge, 0);
    EXPECT_EQ(panel->bonusButton->state, KOR::BUTTON_INERT);
}

// A level kept half-way (through the file) and resumed on a fresh deal of other faces: the undo list
// goes on from there, back to the first state's own faces, and forward again.
TEST_F(PlayHistory, TheUndoListSurvivesAResume) {
    KOR::KC_TEMP_FOLDER folder;
    const std::string path = folder.path + "/unfinished.xml";
    const std::vector<int> types = {5, 5, 6, 6, 7, 7, 9, 9};
    auto row = fRow(types);
    row[6]->isspecial = row[7]->isspecial = true;
    layout->dealOrder = row;
    layout->fIsLevelWon();
    layout->fStartHistory();
    ASSERT_EQ(fTakePair(row[0], row[1]), BOARD_PAIR_TAKEN);
    fSettle();
    ASSERT_EQ(fTakePair(row[2], row[3]), BOARD_PAIR_TAKEN);
    fSettle();
    ASSERT_EQ(fUndo(), BOARD_STEPPED);  // the second pair back: redo could bring it again
    fSettle();
    layout->elapsedTime = 61.0f;
    MAHJONG_RESUME_STATE kept = fCaptureLevel(*layout);
    kept.signature = "sig";
    ASSERT_EQ(fWriteUnfinishedLevel(path, "Ann", kept), 1);

    // A fresh deal of the same places with other faces.
    layout = std::make_unique<MAHJONG_LAYOUT>();
    layout->player = player.get();
    layout->panel = panel.get();
    layout->effects.flightDuration = 0.5f;
    layout->balance = MAHJONG_BALANCE();
    layout->balance.scorePair = 10;
    layout->balance.multiStep = 50;
    layout->balance.multiDecayTime = 600;
    panel->fSetScore(0);
    fRow({11, 11, 12, 12, 13, 13, 14, 14});
    layout->fStartHistory();
    MAHJONG_RESUME_STATE read;
    ASSERT_EQ(fReadUnfinishedLevel(path, "Ann", 1, 1, read), 1);
    ASSERT_TRUE(fResumeFits(read, "sig", 8));
    EXPECT_EQ(read.steps.size(), 3u);
    EXPECT_EQ(read.at, 1u);
    fRestoreLevel(read, *layout);

    EXPECT_EQ(layout->chips.size(), 6u);
    EXPECT_EQ(panel->score, 10);
    EXPECT_EQ(layout->movesMade, 2);
    EXPECT_FLOAT_EQ(layout->elapsedTime, 61.0f);
    EXPECT_EQ(fNumbered(2)->type, 6) << "the kept faces, not the fresh deal's";
    ASSERT_EQ(fRedo(), BOARD_PAIR_TAKEN);
    fSettle();
    EXPECT_EQ(layout->chips.size(), 4u);
    EXPECT_EQ(layout->movesMade, 3);
    ASSERT_EQ(fUndo(), BOARD_STEPPED);
    fSettle();
    ASSERT_EQ(fUndo(), BOARD_STEPPED);
    fSettle();
    EXPECT_EQ(layout->chips.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(fNumbered(i)->type, types[i]) << "the first state's faces, tile " << i;
    EXPECT_EQ(panel->score, 0);
    EXPECT_EQ(layout->movesMade, 3);
    EXPECT_GE(layout->elapsedTime, 61.0f);
}

// A file kept before the undo list was: its record alone, chips out of order and the deal order as
// indexes into a longer list. It is read, fits and resumes; there is nothing before it to undo.
TEST_F(PlayHistory, AFileKeptBeforeTheUndoListIsReadAsAListOfOne) {
    KOR::KC_TEMP_FOLDER folder;
    const std::string path = folder.path + "/unfinished.xml";
    std::ofstream(path) << R"(<?xml version="1.0"?>
<unfinished>
	<level player="Ann" pack="1" level="1" signature="sig" chips="6" seed="77" score="30" multiplier="2"
	       progress="60" highest="2" elapsed="75.5" moves="1" collected="0" shuffle_inert="false">
		<bonus charge="0"/><bonus charge="1"/><bonus charge="0"/><bonus charge="0"/>
		<chip i="5" type="9" special="true" order="5"/>
		<chip i="2" type="6" order="2"/>
		<chip i="3" type="6" order="3"/>
		<chip i="4" type="9" special="true" order="4"/>
	</level>
</unfinished>)";
    fRow({1, 1, 2, 2, 3, 3});
    layout->fStartHistory();
    MAHJONG_RESUME_STATE read;
    ASSERT_EQ(fReadUnfinishedLevel(path, "Ann", 1, 1, read), 1);
    EXPECT_EQ(read.seed, 77u);
    ASSERT_TRUE(fResumeFits(read, "sig", 6));
    EXPECT_TRUE(read.steps.empty());
    const std::vector<MAHJONG_STATE_CHIP> canonical = {
        {2, 6, false, false, 0}, {3, 6, false, false, 1}, {4, 9, true, false, 2}, {5, 9, true, false, 3}};
    EXPECT_EQ(read.current.chips, canonical);
    fRestoreLevel(read, *layout);
    EXPECT_EQ(layout->chips.size(), 4u);
    EXPECT_EQ(panel->score, 30);
    EXPECT_EQ(panel->multiplier, 2);
    EXPECT_FLOAT_EQ(layout->elapsedTime, 75.5f);
    EXPECT_EQ(layout->specsTotal, 2);
    EXPECT_EQ(layout->history.states.size(), 1u);
    EXPECT_FALSE(layout->fCanUndo());
    EXPECT_EQ(fUndo(), BOARD_NOTHING);
}

// An undo list that does not fit its record is dropped with a line; the record still resumes.
TEST_F(PlayHistory, AnUndoListThatDoesNotFitIsDroppedAndTheLevelStillResumes) {
    KOR::KC_TEMP_FOLDER folder;
    const std::string path = folder.path + "/unfinished.xml";
    std::ofstream(path) << R"(<unfinished><level player="Ann" pack="1" level="1" signature="sig" chips="4" score="10">
<chip i="0" type="3" order="0"/><chip i="1" type="3" order="1"/>
<history at="1"><step move="0"><chip i="0" type="3"/><chip i="9" type="3"/></step><step move="1" gone="2 3"/></history>
</level></unfinished>)";
    MAHJONG_RESUME_STATE read;
    ASSERT_EQ(fReadUnfinishedLevel(path, "Ann", 1, 1, read), 1);
    EXPECT_TRUE(read.steps.empty());
    EXPECT_TRUE(
        log.fHasLine("unfinished level 1/1: its undo list does not fit the record and is dropped; the level "
                     "goes on from where it was"));
    EXPECT_TRUE(fResumeFits(read, "sig", 4));
}

// A board where the first pair a plain search meets is a trap: the two loose fours leave the
// stacked pair for ever. The hint marks a pair that keeps the board clearable, and costs its price
// on the clock in the career only.
// A game controller has the aids on its own buttons: the left shoulder undoes, the right one redoes,
// Y asks for a hint.
TEST_F(PlayHistory, AControllersShouldersStepBackAndForthAndItsYAsksForAHint) {
    auto row = fRow({5, 5, 6, 6});
    row[2]->isspecial = row[3]->isspecial = true;
    layout->fIsLevelWon();
    layout->fStartHistory();
    ASSERT_EQ(fTakePair(row[0], row[1]), BOARD_PAIR_TAKEN);
    fSettle();
    EXPECT_EQ(fKeys({KOR::KEY_PAD_LEFT_SHOULDER}), BOARD_STEPPED);
    fSettle();
    EXPECT_EQ(layout->history.at, 0u);
    EXPECT_EQ(fKeys({KOR::KEY_PAD_RIGHT_SHOULDER}), BOARD_PAIR_TAKEN);
    fSettle();
    EXPECT_EQ(layout->history.at, 1u);
    EXPECT_EQ(fKeys({KOR::KEY_PAD_Y}), BOARD_NOTHING);
    EXPECT_TRUE(layout->hintFirst && layout->hintSecond);
}

TEST_F(PlayHistory, TheHintKeepsAClearableBoardClearableAndIsPaidForInTheCareer) {
    fGetConsts()->hintPrice = 20.0f;
    // Inside the board area (the board takes clicks there only), the stack's top included.
    MAHJONG_CHIP* top = layout->fAddChip(4, 4, 1);
    MAHJONG_CHIP* under = layout->fAddChip(4, 4, 0);
    MAHJONG_CHIP* left = fTile(12, 4, 4);
    MAHJONG_CHIP* right = fTile(20, 4, 4);
    top->type = under->type = 4;
    layout->fUpdateFreeFlags();
    layout->CalcAvailableMoves();
    under->isspecial = true;
    layout->fIsLevelWon();
    layout->fStartHistory();
    ASSERT_FALSE(layout->fSolvable(20000, left, right)) << "the trap";
    ASSERT_TRUE(layout->fSolvable(20000));

    EXPECT_EQ(fKeys({'H'}), BOARD_NOTHING);
    ASSERT_TRUE(layout->hintFirst && layout->hintSecond);
    const std::set<MAHJONG_CHIP*> hinted = {layout->hintFirst, layout->hintSecond};
    EXPECT_NE(hinted, (std::set<MAHJONG_CHIP*>{left, right}));
    EXPECT_TRUE(layout->fSolvable(20000, layout->hintFirst, layout->hintSecond));
    EXPECT_FLOAT_EQ(layout->elapsedTime, 20.0f) << "the price, on the clock";
    EXPECT_GT(panel->hintPriceShown, 0.0f) << "the first hint names its price";

    panel->hintPriceShown = 0.0f;
    EXPECT_TRUE(layout->fTakeHint());
    EXPECT_FLOAT_EQ(layout->elapsedTime, 40.0f);
    EXPECT_EQ(panel->hintPriceShown, 0.0f) << "only the first names it";
    EXPECT_EQ(layout->aids.hintsTaken, 2);

    // Followed hint by hint, the board clears.
    for (int pair = 0; pair < 2; ++pair) {
        ASSERT_TRUE(layout->fTakeHint()) << "pair " << pair;
        ASSERT_EQ(fTakePair(layout->hintFirst, layout->hintSecond), BOARD_PAIR_TAKEN);
        fSettle();
    }
    EXPECT_TRUE(layout->levelCompleted);

    // Outside the career a hint is free.
    layout->careerLevel = false;
    EXPECT_EQ(layout->fHintPrice(), 0.0f);
}

// With relaxed play a board with no pair and no shuffle is dealt again for free, as often as it
// runs out, and its win earns the win's star only; without it the same board is lost.
TEST_F(PlayHistory, RelaxedPlayNeverLosesABoardBuiltToRunOut) {
    layout->hideLevelTime = 0.1f;
    layout->showLevelTime = 0.05f;
    layout->task[0] = {TASK_MOVES, 100};  // met by any win: a star, were the level not relaxed
    auto row = fRow({1, 2, 3, 4, 5, 6, 7, 8, 10, 11});
    row[0]->isspecial = row[1]->isspecial = true;
    layout->fIsLevelWon();
    layout->fStartHistory();
    // The shuffle used and far from charged again: only relaxed play can save the board.
    panel->bonusButton->fSetState(KOR::BUTTON_INERT);
    player->fBonus(BONUS_SHUFFLE).maxCharge = 100;
    player->fBonus(BONUS_SHUFFLE).charge = 0;
    ASSERT_EQ(fFrame(0.016f), BOARD_LOST);

    player->relaxedPlay = true;
    int shuffles = 0;
    for (int frame = 0; frame < 2000 && !layout->levelCompleted; ++frame) {
        layout->fUpdateEffects();
        const int result = fFrame(0.05f);
        ASSERT_NE(result, BOARD_LOST) << "frame " << frame;
        if (result == BOARD_NO_MOVES_RELAXED) {
            ++shuffles;
            layout->fShuffleForFree();
        } else if (!layout->fShuffling() && layout->availableMoves > 0 && layout->fTakeHint()) {
            fTakePair(layout->hintFirst, layout->hintSecond);
            // Each taken pair's faces dealt badly again: the board runs out after every pair.
            for (MAHJONG_CHIP* chip : layout->chips)
                if (!chip->bRemoved) chip->type = 20 + chip->dealIndex;
            layout->CalcAvailableMoves();
        }
    }
    EXPECT_TRUE(layout->levelCompleted);
    EXPECT_GE(shuffles, 2);
    EXPECT_TRUE(layout->relaxedUsed);
    EXPECT_EQ(layout->stars, 1);
    EXPECT_EQ(player->bonusesUsed, 0) << "the free shuffle is no bonus used";
}

// A click on a tile that cannot be taken shakes it with the error sound; a free one does not.
TEST_F(PlayHistory, ATileThatIsNotFreeShakesOffAClick) {
    MAHJONG_SOUND_MANAGER sounds(false);  // silent, but it keeps the names it was asked to play
    layout->sounds = &sounds;
    MAHJONG_CHIP* covered = layout->fAddChip(4, 4, 0);
    MAHJONG_CHIP* top = layout->fAddChip(4, 5, 1);  // half a tile lower: the covered tile shows above it
    covered->type = top->type = 3;
    fTile(12, 4, 7);
    fTile(16, 4, 7);
    layout->fUpdateFreeFlags();
    layout->CalcAvailableMoves();
    ASSERT_FALSE(covered->bFreee);
    const KOR::KC_VEC2 at = covered->fBodyPosition(gTileMetrics);
    input->fSetMousePosition(static_cast<int>(at.x), static_cast<int>(at.y) - gTileMetrics.sizeY / 2 + 2);
    ASSERT_FALSE(top->fHitTest(gTileMetrics, static_cast<float>(input->mouse.x), static_cast<float>(input->mouse.y)));
    input->keys[KOR::KEY_LEFT_BUTTON] = -1;
    layout->fUpdateGame();
    input->keys[KOR::KEY_LEFT_BUTTON] = 0;
    EXPECT_GT(covered->shakeTime, 0.0f);
    EXPECT_TRUE(sounds.sounds.count("error.ogg"));
    EXPECT_EQ(layout->selected, nullptr);
    fFrame(1.0f);
    EXPECT_EQ(covered->shakeTime, 0.0f) << "a short shake";
    fFrame(0.0f, top);
    EXPECT_EQ(top->shakeTime, 0.0f);
    EXPECT_EQ(layout->selected, top);
}

// Every tile left free: the finish (a double click here) takes the rest one pair after another,
// with the usual scoring, plain pairs first, until the level is won.
TEST_F(PlayHistory, TheFinishTakesTheRestWhenEveryTileIsFree) {
    MAHJONG_CHIP* covered = layout->fAddChip(4, 4, 0);
    MAHJONG_CHIP* top = layout->fAddChip(4, 4, 1);
    covered->type = 8;
    covered->isspecial = true;
    top->type = 5;
    MAHJONG_CHIP* five = fTile(12, 4, 5);
    MAHJONG_CHIP* eight = fTile(20, 4, 8, true);
    MAHJONG_CHIP* six = fTile(28, 4, 6);
    fTile(36, 4, 6);
    layout->fUpdateFreeFlags();
    layout->CalcAvailableMoves();
    layout->fIsLevelWon();
    layout->fStartHistory();
    fFrame(0.0f);
    EXPECT_FALSE(layout->fCanFinish()) << "a tile is still covered";
    EXPECT_FALSE(panel->finishShown);
    ASSERT_EQ(fTakePair(top, five), BOARD_PAIR_TAKEN);
    fSettle();
    ASSERT_TRUE(layout->fCanFinish());
    EXPECT_TRUE(panel->finishShown);
    ASSERT_FALSE(eight->bRemoved);
    EXPECT_EQ(fFrame(0.0f, six), BOARD_NOTHING);
    EXPECT_EQ(fFrame(0.1f, six), BOARD_PAIR_TAKEN) << "the double click";
    for (int frame = 0; frame < 200 && !layout->levelCompleted; ++frame) fFrame(0.05f);
    EXPECT_TRUE(layout->levelCompleted);
    EXPECT_EQ(layout->movesMade, 3) << "the finish's pairs are moves like any";
    EXPECT_EQ(panel->score, 10 + 10 + 50) << "plain pairs first, then the special one";
}

}  // namespace
