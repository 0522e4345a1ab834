// A new player's first minutes: the opening comic, then level 1 of pack 1 under the tutorial, each
// message followed by clicking what its arrow points at, to the win; the flags in the profile say
// both were seen and the next run shows neither. Clicks a message forbids do nothing, and the pause
// menu's Tutorials entry turns the tutorial on again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/random.h"
#include "engine/gui/animation_bar.h"
#include "engine/gui/button_face.h"
#include "engine/gui/push_button.h"
#include "game/board/chip.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/board/tile_types.h"
#include "game/play/bonus_ids.h"
#include "game/play/game_panel.h"
#include "game/play/player_profile.h"
#include "game/screens/comics_screens.h"
#include "game/screens/level_complete_screen.h"
#include "game/screens/level_start_screen.h"
#include "game/screens/levels_screen.h"
#include "game/screens/message_box.h"
#include "game/screens/packs_screen.h"
#include "game/screens/screen_images.h"
#include "game/screens/tutorial.h"
#include "tests/harness/game_gl_test.h"

namespace KOR {
namespace {

constexpr uint32_t DEAL_SEED = 3;  // the deal of level 1 the tests follow

class TutorialGl : public KC_GAME_GL_TEST {
protected:
    TutorialGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) { newcomer = true; }

    MAHJONG_TUTORIAL& fTutorial() { return *fManager().tutorial; }
    MAHJONG_GAME_PANEL& fPanel() { return *fManager().play->panel; }

    // The band has come to rest (shown or parked).
    bool fBandStill() { return !fTutorial().slide.running; }
    bool fBandUp() { return fBandStill() && fTutorial().fBandShown(); }

    // The opening comic, its two pages turned by the next button.
    void fReadComic() {
        auto& comic = *static_cast<MAHJONG_START_COMICS_SCREEN*>(fManager().fScreen(START_COMICS_SCREEN));
        for (int page = 1; page <= MAHJONG_START_COMICS_SCREEN::PAGES; ++page) {
            ASSERT_TRUE(fRunUntil([&] {
                return fManager().currentScreen == START_COMICS_SCREEN && fStill() && !comic.fade.active &&
                       fAlpha(*comic.nextButton->sprite) == 255;
            })) << "page "
                << page;
            fClick(*comic.nextButton);
        }
        ASSERT_TRUE(
            fRunUntil([&] { return fManager().currentScreen == PACKS_SCREEN && !fPacks().slide.active && fStill(); }));
    }

    // Level 1 of pack 1 from the packs, dealt from a known seed.
    void fOpenFirstLevel() {
        ASSERT_NO_FATAL_FAILURE(fOpenPack(1));
        gRandom->fSetSeed(DEAL_SEED);
        ASSERT_NO_FATAL_FAILURE(fOpenLevel(1));
    }

    // The tile whose face the point is on (an arrow's tip), not yet taken.
    MAHJONG_CHIP* fChipAt(const KC_VEC2& point) {
        for (MAHJONG_CHIP* chip : fBoard().chips) {
            const KC_VEC2 face = chip->fFacePosition(gTileMetrics);
            if (!chip->bRemoved && std::fabs(face.x - point.x) < 0.5f && std::fabs(face.y - point.y) < 0.5f)
                return chip;
        }
        return nullptr;
    }

    // A free tile the rules would let the player take, that the tutorial has not marked.
    MAHJONG_CHIP* fUnmarkedFreeTile() {
        MAHJONG_LAYOUT& board = fBoard();
        for (MAHJONG_CHIP* chip : board.chips) {
            if (chip->bRemoved || chip == fChipAt(fTutorial().arrows[0]) || chip == fChipAt(fTutorial().arrows[1]))
                continue;
            const bool marked = chip->bFreee;
            const bool freeByRule = board.fIsChipFree(chip, board.chips);
            chip->bFreee = marked;
            if (freeByRule) return chip;
        }
        return nullptr;
    }

    // One pair by two clicks, as fPickOwnPair chooses it.
    bool fTakeOwnPair(bool specialsWanted) {
        MAHJONG_LAYOUT& board = fBoard();
        MAHJONG_CHIP *bestA = nullptr, *bestB = nullptr;
        if (!fPickOwnPair(specialsWanted, bestA, bestB)) return false;
        const int moves = board.movesMade;
        fClickChip(bestA);
        fClickChip(bestB);
        const bool taken = board.movesMade == moves + 1;
        fRunFlights();
        return taken;
    }
};

TEST_F(TutorialGl, ANewPlayersFirstMinutesFollowTheArrowsToTheWin) {
    fRunToTitle();
    fNameFirstPlayer("Ann");
    MAHJONG_GAME_MANAGER& m = fManager();
    ASSERT_NO_FATAL_FAILURE(fReadComic());
    ASSERT_NO_FATAL_FAILURE(fOpenFirstLevel());
    MAHJONG_TUTORIAL& tutorial = fTutorial();
    ASSERT_TRUE(tutorial.active);
    EXPECT_EQ(m.player.fBonus(BONUS_SHUFFLE).charge, 0) << "the shuffle waits for its lesson";
    EXPECT_EQ(fPanel().bonusButton->state, BUTTON_INERT);

    // 1: the band rises over the level-start panel, the arrow at its tasks.
    ASSERT_TRUE(fRunUntil([&] { return tutorial.message == 1 && fBandUp(); }));
    ASSERT_EQ(tutorial.arrows.size(), 1u);
    EXPECT_FLOAT_EQ(tutorial.arrows[0].x, fWindowWidth() / 2.0f - MAHJONG_TUTORIAL::TASKS_ARROW_LEFT);
    EXPECT_FLOAT_EQ(tutorial.arrows[0].y, fStart().fPanelY());
    EXPECT_TRUE(harness->log.fHasLine("tut_curr_msg= 1"));
    fCapture("tutorial_1.png");
    fPlay(*fStart().startButton);

    std::set<int> shown = {1};
    for (int rounds = 0; rounds < 60 && tutorial.active && m.currentScreen == GAME_SCREEN; ++rounds) {
        ASSERT_TRUE(fRunUntil([&] {
            fConfirmTrophy();
            return !tutorial.active || m.currentScreen != GAME_SCREEN ||
                   (fBandStill() && !tutorial.due &&
                    (tutorial.fBandShown() || tutorial.message == 4 || tutorial.message == 5 || tutorial.message == 7 ||
                     tutorial.message == 8));
        })) << "message "
            << tutorial.message << ", band at " << tutorial.bandY << (tutorial.slide.running ? " sliding" : "")
            << " box " << m.fBoxShown() << " trophy " << m.trophyBox->fVisible() << " help " << m.helpShown
            << " options " << m.optionsShown << " screen " << m.currentScreen << " paused " << fPanel().pauseMenuOpen;
        if (!tutorial.active || m.currentScreen != GAME_SCREEN) break;
        const int message = tutorial.message;
        SCOPED_TRACE("message " + std::to_string(message));
        if (!tutorial.fBandShown()) {
            // The band waits below the window for the board to offer the next lesson: play on.
            ASSERT_TRUE(fTakeOwnPair(false));
            continue;
        }
        ASSERT_TRUE(shown.insert(message).second) << "each message once";
        fRun(8);  // the frame's pulse shows
        fCapture("tutorial_" + std::to_string(message) + ".png");
        EXPECT_TRUE(harness->log.fHasLine("tut_curr_msg= " + std::to_string(message)));
        const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
        switch (message) {
        case 3:
        case 7: {
            // The arrow stands on the slot it speaks of: the skill on the left, the shuffle on the right.
            KC_PUSH_BUTTON& slot = message == 3 ? *fPanel().skillButton : *fPanel().bonusButton;
            ASSERT_EQ(tutorial.arrows.size(), 1u);
            EXPECT_LT(std::fabs(tutorial.arrows[0].x - slot.node->position.x), 1.0f);
            EXPECT_LT(std::fabs(tutorial.arrows[0].y - slot.node->position.y), 30.0f);
            for (const MAHJONG_CHIP* chip : fBoard().chips)
                EXPECT_FALSE(chip->bFreee) << "no tile while the slot is taught";
            if (message == 7) {
                EXPECT_EQ(m.player.fBonus(BONUS_SHUFFLE).charge, m.player.fBonus(BONUS_SHUFFLE).maxCharge);
                EXPECT_EQ(fPanel().bonusButton->state, BUTTON_IDLE);
            }
            fClick(slot);
            if (message == 7) {
                EXPECT_TRUE(harness->log.fHasLine("do bonus 2"));
                // The tiles are tossed out and fall in dealt anew.
                EXPECT_TRUE(fRunUntil([&] { return fBoard().fallIn.active; }, 200));
            } else {
                EXPECT_TRUE(fBoard().darkTiles);
            }
            fRunFlights();
            break;
        }
        case 10: {
            // The multiplier dial, top right; any pair ends the lesson.
            ASSERT_EQ(tutorial.arrows.size(), 1u);
            const KC_VEC3& dial = fPanel().multiplierDial->node.position;
            EXPECT_LT(std::hypot(tutorial.arrows[0].x - dial.x, tutorial.arrows[0].y - dial.y), 40.0f);
            EXPECT_GT(tutorial.arrows[0].x, w / 2.0f);
            EXPECT_LT(tutorial.arrows[0].y, h / 4.0f);
            ASSERT_TRUE(fTakeOwnPair(true));
            break;
        }
        default: {
            // A marked pair: the arrows on the two faces, only they free.
            ASSERT_EQ(tutorial.arrows.size(), 2u);
            ASSERT_EQ(tutorial.frames.size(), 2u);
            MAHJONG_CHIP* a = fChipAt(tutorial.arrows[0]);
            MAHJONG_CHIP* b = fChipAt(tutorial.arrows[1]);
            ASSERT_TRUE(a && b);
            // The log says where the pair is clicked (the browser test takes it from there).
            const KC_VEC2 atA = a->fBodyPosition(gTileMetrics), atB = b->fBodyPosition(gTileMetrics);
            char pairLine[64];
            std::snprintf(pairLine, sizeof pairLine, "tut_pair= %d %d %d %d", static_cast<int>(atA.x),
                          static_cast<int>(atA.y), static_cast<int>(atB.x), static_cast<int>(atB.y));
            EXPECT_TRUE(harness->log.fHasLine(pairLine)) << pairLine;
            EXPECT_TRUE(typesMatch(a->type, b->type));
            int free = 0;
            for (const MAHJONG_CHIP* chip : fBoard().chips) free += chip->bFreee;
            EXPECT_EQ(free, 2);
            if (message == 5) { EXPECT_TRUE(fIsSeason(a->type) && fIsSeason(b->type) && a->type != b->type); }
            if (message == 6) { EXPECT_TRUE(fIsFlower(a->type) && fIsFlower(b->type) && a->type != b->type); }
            if (message == 8) { EXPECT_TRUE(a->isbonus || b->isbonus); }
            if (message == 9) { EXPECT_TRUE(a->isspecial || b->isspecial); }
            const int multiplier = fPanel().multiplier;
            const int moves = fBoard().movesMade;
            fClickChip(a);
            fClickChip(b);
            EXPECT_EQ(fBoard().movesMade, moves + 1);
            EXPECT_TRUE(a->bRemoved && b->bRemoved) << "the marked pair itself";
            if (message == 9) {
                EXPECT_EQ(fPanel().multiplier, multiplier + 1) << "the special pair raises the multiplier";
            }
            fRunFlights();
            break;
        }
        }
    }
    EXPECT_FALSE(tutorial.active);
    for (int message = 1; message <= MAHJONG_TUTORIAL::MESSAGES; ++message)
        EXPECT_TRUE(shown.count(message)) << "message " << message;
    EXPECT_TRUE(harness->log.fHasLine("player->tutorial_show= 0"));
    EXPECT_FALSE(m.player.tutorialShow);

    // The rest of the level by the player's own pairs.
    for (int pairs = 0; pairs < 40 && m.currentScreen == GAME_SCREEN; ++pairs) ASSERT_TRUE(fTakeOwnPair(true));
    ASSERT_TRUE(fRunUntil([&] {
        fConfirmTrophy();
        return m.currentScreen == LEVEL_COMPLETE_SCREEN;
    }));
    EXPECT_GE(m.player.levels[0][0], 1);
    const MAHJONG_PLAYER saved(fPlayerFilePath(), u"");
    EXPECT_TRUE(saved.seenStartComics);
    EXPECT_FALSE(saved.tutorialShow);

    // The next run: straight to the packs, and level 1 untaught.
    fRestartProgram();
    fRunToTitle();
    fClick(*fTitle().play);
    bool comic = false;
    ASSERT_TRUE(fRunUntil([&] {
        comic = comic || fManager().currentScreen == START_COMICS_SCREEN;
        return fManager().currentScreen == PACKS_SCREEN && !fPacks().slide.active && fStill();
    }));
    EXPECT_FALSE(comic);
    ASSERT_NO_FATAL_FAILURE(fOpenFirstLevel());
    fRun(40);
    EXPECT_FALSE(fTutorial().active);
    EXPECT_EQ(fTutorial().message, 0);
}

TEST_F(TutorialGl, ClicksAMessageForbidsDoNothingAndTutorialsTurnsItOnAgain) {
    fRunToTitle();
    fNameFirstPlayer("Bo");
    MAHJONG_GAME_MANAGER& m = fManager();
    m.player.seenStartComics = true;  // while the title makes way
    fArriveAtPacks();
    ASSERT_NO_FATAL_FAILURE(fOpenFirstLevel());
    MAHJONG_TUTORIAL& tutorial = fTutorial();

    // While the band rises the panel's start button, Enter and Escape are held.
    ASSERT_TRUE(fRunUntil([&] { return tutorial.message == 1; }));
    ASSERT_TRUE(tutorial.slide.running);
    tutorial.slide.duration = tutorial.slide.elapsed + 2.0f;  // a slow band: the clicks land while it moves
    fClick(*fStart().startButton);
    fKey(ENTER);
    EXPECT_EQ(m.currentScreen, LEVEL_START_SCREEN);
    EXPECT_FALSE(fStart().starting);
    ASSERT_TRUE(fRunUntil([&] { return fBandUp(); }));
    fPlay(*fStart().startButton);

    // 2: a tile free by the rules but not marked cannot be selected, nor taken with a marked one.
    ASSERT_TRUE(fRunUntil([&] { return tutorial.message == 2 && fBandUp(); }));
    MAHJONG_LAYOUT& board = fBoard();
    MAHJONG_CHIP* other = fUnmarkedFreeTile();
    ASSERT_NE(other, nullptr);
    fClickChip(other);
    EXPECT_EQ(board.selected, nullptr);
    MAHJONG_CHIP* a = fChipAt(tutorial.arrows[0]);
    MAHJONG_CHIP* b = fChipAt(tutorial.arrows[1]);
    fClickChip(a);
    EXPECT_EQ(board.selected, a);
    fClickChip(other);
    EXPECT_EQ(board.movesMade, 0);
    EXPECT_EQ(board.selected, a);
    fClickChip(b);
    EXPECT_EQ(board.movesMade, 1);
    fRunFlights();

    // 3: only the skill; tiles and the empty shuffle do nothing.
    ASSERT_TRUE(fRunUntil([&] { return tutorial.message == 3 && fBandUp(); }));
    for (MAHJONG_CHIP* chip : board.chips) {
        if (chip->bRemoved || !board.fIsChipFree(chip, board.chips)) continue;
        chip->bFreee = false;  // as the lesson left it
        fClickChip(chip);
        break;
    }
    EXPECT_EQ(board.selected, nullptr);
    fClick(*fPanel().bonusButton);
    EXPECT_FALSE(board.tossOut.active);
    EXPECT_EQ(tutorial.message, 3);
    EXPECT_TRUE(fBandUp()) << "the band waits for the skill";
    fClick(*fPanel().skillButton);
    EXPECT_TRUE(tutorial.slide.running) << "done: the band slides away";

    // The pause menu's Tutorials entry asks for the tutorial again.
    m.player.tutorialShow = false;
    m.player.fSave();
    ASSERT_TRUE(fRunUntil([&] { return fBandStill(); }));
    fClick(*fPanel().menuButton);
    ASSERT_TRUE(fPanel().pauseMenuOpen);
    fRun(10);
    fClick(*fPanel().tutorialsButton);
    EXPECT_TRUE(m.player.tutorialShow);
    EXPECT_TRUE(MAHJONG_PLAYER(fPlayerFilePath(), u"").tutorialShow) << "kept in the profile";
    EXPECT_TRUE(m.helpShown) << "and the help pages open";
}

}  // namespace
}  // namespace KOR
