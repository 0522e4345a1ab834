// The career as a new player meets it, through the real loop, the game's callbacks, GL and the
// forged resources: title, packs, levels, the level-start panel, a level won by clicks, the
// level-complete panel and back to the levels; a lost level dealt again; a level left half-way,
// the program stopped and started again, and the level continued where it was left; an unfinished
// level that no longer fits its level file; the whole career walked by the debug keys. Frames of
// each stage are written as PNGs to the working folder for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/key_codes.h"
#include "engine/core/utf.h"
#include "engine/gui/push_button.h"
#include "engine/resources/resource.h"
#include "engine/resources/resource_loader.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/game_panel.h"
#include "game/play/level_resume.h"
#include "game/screens/comics_screens.h"
#include "game/screens/level_complete_screen.h"
#include "game/screens/level_play.h"
#include "game/screens/level_start_screen.h"
#include "game/screens/levels_screen.h"
#include "game/screens/menu_panel.h"
#include "game/screens/message_box.h"
#include "game/screens/packs_screen.h"
#include "tests/harness/game_gl_test.h"

using namespace KOR;

namespace {

class CareerFlowGl : public KC_GAME_GL_TEST {
protected:
    CareerFlowGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}

    // A legal pair of free tiles, one of them special when there is such a pair.
    bool fSpecialPair(MAHJONG_CHIP*& a, MAHJONG_CHIP*& b) {
        for (MAHJONG_CHIP* x : fBoard().chips)
            for (MAHJONG_CHIP* y : fBoard().chips)
                if (x != y && x->isspecial && x->bFreee && y->bFreee && !x->bRemoved && !y->bRemoved &&
                    MAHJONG_LAYOUT::fIsLegalPair(x, y)) {
                    a = x;
                    b = y;
                    return true;
                }
        return false;
    }
    // Takes one pair by two clicks: a pair with a special tile when one is free, else the next pair
    // of the deal's own order. Returns false when the board offers none.
    bool fTakePair() {
        MAHJONG_CHIP *a = nullptr, *b = nullptr;
        if (!fSpecialPair(a, b)) {
            const std::vector<MAHJONG_CHIP*>& order = fBoard().dealOrder;
            for (size_t i = 0; i + 1 < order.size() && !a; i += 2)
                if (!order[i]->bRemoved && !order[i + 1]->bRemoved && order[i]->bFreee && order[i + 1]->bFreee)
                    a = order[i], b = order[i + 1];
        }
        if (!a) return false;
        const int moves = fBoard().movesMade;
        fClickChip(a);
        fClickChip(b);
        return fBoard().movesMade == moves + 1;
    }
    // Plays the open level to its win by clicks; the number of pairs taken.
    int fWinByClicks() {
        int pairs = 0;
        while (fManager().currentScreen == GAME_SCREEN && pairs < 200) {
            if (!fTakePair()) break;
            ++pairs;
            fRunFlights();
        }
        fRunUntil([&] { return fManager().currentScreen == LEVEL_COMPLETE_SCREEN; }, 200);
        return pairs;
    }
    // A new player named `name` at play on level 1 of pack 1, its tiles landed.
    void fPlayFirstLevel(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(fNewPlayerToPacks(name));
        ASSERT_NO_FATAL_FAILURE(fOpenPack(1));
        ASSERT_NO_FATAL_FAILURE(fOpenLevel(1));
        ASSERT_NO_FATAL_FAILURE(fPlay(*fStart().startButton));
    }
    // Main menu in the pause menu asks want2quit; OK leaves the level, kept, for the levels.
    // whileAsked runs while the question is asked, the level standing still as it is left.
    void fQuitToLevels(const std::function<void()>& whileAsked = nullptr) {
        MAHJONG_GAME_MANAGER& m = fManager();
        fClick(*m.play->panel->menuButton);
        ASSERT_TRUE(m.play->panel->pauseMenuOpen);
        fClick(*m.play->panel->mainMenuButton);
        ASSERT_TRUE(m.messageBox->fVisible());
        EXPECT_EQ(m.messageBox->text, m.fText("want2quit"));
        if (whileAsked) whileAsked();
        fKey(ENTER);
        ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == LEVELS_SCREEN && !fLevels().slide.active && fStill(); }));
    }
    // Takes n pairs by clicks that leave the special tiles on the board, so the level goes on.
    void fTakePlainPairs(int n) {
        for (int taken = 0; taken < n; ++taken) {
            const std::vector<MAHJONG_CHIP*>& order = fBoard().dealOrder;
            MAHJONG_CHIP *a = nullptr, *b = nullptr;
            for (size_t i = 0; i + 1 < order.size() && !a; i += 2)
                if (!order[i]->isspecial && !order[i + 1]->isspecial && order[i]->bFreee && order[i + 1]->bFreee &&
                    !order[i]->bRemoved)
                    a = order[i], b = order[i + 1];
            ASSERT_NE(a, nullptr);
            fClickChip(a);
            fClickChip(b);
            fRunFlights();
        }
    }
    // The program started again on the same profile, level 1 of pack 1 opened where its unfinished
    // state is offered.
    void fRestartToTheOffer(const std::string& name) {
        fRestartProgram();
        ASSERT_NO_FATAL_FAILURE(fRunToTitle());
        ASSERT_EQ(fManager().player.fNameUtf8(), name) << "the last player comes back";
        fManager().player.fullScreen = false;
        fManager().fApplyPlayerOptions();
        fContinueToPacks();
        fOpenPack(1);
        fOpenLevel(1);
        ASSERT_TRUE(fStart().offerResume) << "the unfinished level is offered";
    }
    // Until the taken tiles have flown off (or the level is over).
    void fRunFlights() {
        fRunUntil(
            [&] {
                if (fManager().currentScreen != GAME_SCREEN) return true;
                for (const MAHJONG_CHIP* chip : fBoard().chips)
                    if (chip->bRemoved) return false;
                return true;
            },
            200);
    }
};

TEST_F(CareerFlowGl, NewPlayerWinsTheFirstLevelAndTheSecondOpens) {
    fNewPlayerToPacks("Ann");
    MAHJONG_GAME_MANAGER& m = fManager();
    for (int pack = 1; pack <= 6; ++pack)
        EXPECT_EQ(fPacks().packs[pack - 1].button->state == BUTTON_INERT, pack > 1) << "pack " << pack;
    fCapture("career_packs_one_open.png");
    // A locked pack tells what is missing.
    harness->fClick(harness->pass, static_cast<int>(fPacks().fPackX(2)), static_cast<int>(fPacks().fPackY(2)));
    fRun(4);
    ASSERT_TRUE(m.messageBox->fVisible());
    // A Candidate without the first pack's last level: the notice names both the rank and the pack.
    const std::u16string& notice = m.messageBox->text;
    EXPECT_NE(notice.find(m.fText("Novice")), std::u16string::npos) << fToUtf8(notice);
    EXPECT_NE(notice.find(m.fText("Flourishing Lotus")), std::u16string::npos) << fToUtf8(notice);
    fRunUntil([&] { return !m.messageBox->slide.active; }, 100);
    fCapture("career_locked_pack.png");
    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return !m.messageBox->fVisible(); }));

    fOpenPack(1);
    for (int level = 1; level <= 20; ++level)
        EXPECT_EQ(fLevels().buttons[level - 1]->state == BUTTON_INERT, level > 1) << "level " << level;
    EXPECT_EQ(fLevels().page, 1);
    fCapture("career_levels_new.png");

    fOpenLevel(1);
    const MAHJONG_LAYOUT& board = fBoard();
    int tasks = 0;
    for (const MAHJONG_TASK& task : board.task) tasks += task.value != 0 && task.kind != TASK_NONE;
    ASSERT_EQ(fStart().lines.size(), static_cast<size_t>(1 + tasks)) << "the special tiles, then one line per task";
    EXPECT_EQ(tasks, 2);
    EXPECT_FALSE(fStart().offerResume);
    fCapture("career_level_start.png");

    fPlay(*fStart().startButton);
    const int pairs = fWinByClicks();
    ASSERT_EQ(m.currentScreen, LEVEL_COMPLETE_SCREEN) << "won by " << pairs << " pairs";
    int expected = 1;
    for (const MAHJONG_TASK& task : board.task)
        if ((task.kind == TASK_MOVES && pairs <= task.value) ||
            (task.kind == TASK_TIME && board.elapsedTime <= task.value))
            ++expected;
    EXPECT_EQ(fComplete().stars, expected);
    EXPECT_EQ(m.player.levels[0][0], expected);
    EXPECT_TRUE(harness->log.fHasLine("LevelComplete end"));
    fRun(100);  // the stars' pulse
    for (const MAHJONG_CHIP* chip : board.chips)
        EXPECT_FALSE(chip->bRemoved) << "a taken tile stopped in its flight behind the panel";
    // The panel's time is the one the clock showed.
    const std::u16string clock(board.timeText.begin(), board.timeText.end());
    bool timed = false;
    for (const MAHJONG_RESULT_LINE& line : fComplete().lines)
        timed |= line.text.find(clock + u" / ") != std::u16string::npos;
    EXPECT_TRUE(timed ||
                std::none_of(board.task, board.task + 2, [](const MAHJONG_TASK& t) { return t.kind == TASK_TIME; }))
        << "the clock said " << board.timeText;
    int lit = 0;
    for (int s = 0; s < 3; ++s) lit += fComplete().starLit[s] && fComplete().starNodes[s].scale.x > 0.9f;
    EXPECT_EQ(lit, expected);
    fCapture(expected == 3 ? "career_level_complete_three_stars.png" : "career_level_complete.png");

    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == LEVELS_SCREEN && !fLevels().slide.active && fStill(); }));
    EXPECT_EQ(m.play, nullptr) << "the board is gone with the level";
    EXPECT_NE(fLevels().buttons[1]->state, BUTTON_INERT) << "level 2 is open";
    EXPECT_EQ(fLevels().buttons[2]->state, BUTTON_INERT);
    EXPECT_EQ(fLevels().flashLevel, 2);
    fCapture("career_levels_after_win.png");
    const MAHJONG_PLAYER saved(fPlayerFilePath(), u"");
    EXPECT_EQ(saved.levels[0][0], expected) << "the profile file records the stars";
    EXPECT_EQ(saved.lastLevel, 2);
    EXPECT_EQ(saved.lastPack, 1);
}

TEST_F(CareerFlowGl, ALostLevelIsDealtAgainUnderItsStartPanel) {
    ASSERT_NO_FATAL_FAILURE(fPlayFirstLevel("Bo"));
    MAHJONG_GAME_MANAGER& m = fManager();
    // No pair left and the shuffle not ready: every free tile gets a face of its own (digits, dots
    // and bamboo pair only with their own face).
    MAHJONG_LAYOUT& board = fBoard();
    board.fUpdateFreeFlags();
    int face = 0;
    for (MAHJONG_CHIP* chip : board.chips) chip->type = chip->bFreee ? face++ : 0;
    ASSERT_LE(face, 27);
    board.fUpdateFreeFlags();
    board.CalcAvailableMoves();
    ASSERT_EQ(board.availableMoves, 0) << "the scripted faces leave no pair";
    m.play->panel->bonusButton->fSetState(BUTTON_INERT);
    ASSERT_TRUE(fRunUntil([&] { return m.messageBox->fVisible(); }, 10));
    EXPECT_TRUE(harness->log.fHasLine("THIS IS THE END!!!!!!!!!"));
    EXPECT_EQ(m.messageBox->text, m.fText("level_fail"));
    fRunUntil([&] { return !m.messageBox->slide.active; }, 100);
    fCapture("career_level_fail.png");
    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == LEVEL_START_SCREEN && !fStart().slide.active; }));
    EXPECT_EQ(m.play->level, 1) << "the same level";
    EXPECT_EQ(m.play->restart, 100);
    EXPECT_EQ(fBoard().movesMade, 0) << "dealt afresh";
    EXPECT_FALSE(fStart().offerResume) << "a lost level is not offered to continue";
    EXPECT_EQ(m.player.levels[0][0], -1);
}

TEST_F(CareerFlowGl, ARefusedLevelFileIsNamedAndLeadsBackToTheLevels) {
    fNewPlayerToPacks("Ed");
    MAHJONG_GAME_MANAGER& m = fManager();
    fOpenPack(1);
    // The level's file as a damaged pack would give it: it does not read whole.
    ASSERT_NE(gLoader->fLoadXml("pk1lv1.xml"), nullptr);
    gLoader->fFindResource("pk1lv1.xml")->parseStatus = pugi::status_end_element_mismatch;
    fClick(*fLevels().buttons[0]);
    ASSERT_TRUE(fRunUntil([&] { return m.messageBox->fVisible() && !m.messageBox->slide.active; }));
    EXPECT_EQ(m.currentScreen, LEVEL_START_SCREEN);
    EXPECT_EQ(m.messageBox->text.rfind(m.fText("level_file_bad"), 0), 0u) << "the notice names the fault";
    EXPECT_NE(harness->log.text.find("Level file pk1lv1.xml cannot be played: it is damaged"), std::string::npos);
    EXPECT_TRUE(fBoard().chips.empty()) << "nothing is dealt";
    fCapture("career_level_refused.png");
    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == LEVELS_SCREEN && !m.messageBox->fVisible(); }));
    EXPECT_EQ(m.player.levels[0][0], -1);
}

TEST_F(CareerFlowGl, ALevelLeftHalfWayIsContinuedAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(fPlayFirstLevel("Cy"));
    MAHJONG_GAME_MANAGER& m = fManager();
    ASSERT_NO_FATAL_FAILURE(fTakePlainPairs(2));
    ASSERT_EQ(fBoard().movesMade, 2);
    const int score = m.play->panel->score;
    const int chips = static_cast<int>(fBoard().chips.size());
    float elapsed = 0.0f;
    ASSERT_NO_FATAL_FAILURE(fQuitToLevels([&] { elapsed = fBoard().elapsedTime; }));
    EXPECT_TRUE(app->running) << "want2quit in a level leads to the levels, not out of the game";

    ASSERT_NO_FATAL_FAILURE(fRestartToTheOffer("Cy"));
    fCapture("career_continue_offer.png");
    fPlay(*fStart().continueButton);
    MAHJONG_GAME_MANAGER& again = fManager();
    EXPECT_EQ(again.play->panel->score, score);
    EXPECT_EQ(fBoard().movesMade, 2);
    EXPECT_EQ(static_cast<int>(fBoard().chips.size()), chips);
    EXPECT_NEAR(fBoard().elapsedTime, elapsed, 0.1f);
    EXPECT_TRUE(harness->log.fHasLine("continue level pk1lv1.xml"));
    const int pairs = fWinByClicks();
    ASSERT_EQ(again.currentScreen, LEVEL_COMPLETE_SCREEN) << "won after " << pairs << " more pairs";
    MAHJONG_RESUME_STATE left;
    EXPECT_EQ(fReadUnfinishedLevel(fUnfinishedLevelsPath(fPlayerFilePath()), "Cy", 1, 1, left), 0)
        << "finishing removes the state";
}

// Start over in the offer to continue deals the level afresh under its own start panel: the player
// reads the tasks again and starts the clock with the start button.
TEST_F(CareerFlowGl, StartOverLeadsToTheLevelStartPanel) {
    ASSERT_NO_FATAL_FAILURE(fPlayFirstLevel("Eva"));
    MAHJONG_GAME_MANAGER& m = fManager();
    ASSERT_TRUE(fTakePair());
    fRunFlights();
    ASSERT_NO_FATAL_FAILURE(fQuitToLevels());
    fOpenLevel(1);
    ASSERT_TRUE(fStart().offerResume);
    fClick(*fStart().startOverButton);
    fRun(30);
    EXPECT_EQ(m.currentScreen, LEVEL_START_SCREEN) << "Start over went past the level-start panel";
    EXPECT_FALSE(fStart().offerResume) << "the panel now shows its start button";
    fCapture("career_start_over.png");
    fPlay(*fStart().startButton);
    EXPECT_EQ(m.currentScreen, GAME_SCREEN);
    EXPECT_EQ(fBoard().movesMade, 0);
    MAHJONG_RESUME_STATE left;
    EXPECT_EQ(fReadUnfinishedLevel(fUnfinishedLevelsPath(fPlayerFilePath()), "Eva", 1, 1, left), 0)
        << "the level left half-way is forgotten";
}

// However a level is left half-way, Continue puts back the board, the score, the multiplier, the
// bonuses' charges, the moves and the clock as they were when it was left, not at its last pair.
TEST_F(CareerFlowGl, ALevelLeftAnyWayContinuesWithItsClockAsLeft) {
    MAHJONG_RESUME_STATE left;  // the level as it stood when it was left
    int chips = 0;
    const auto keep = [&] {
        const MAHJONG_LEVEL_PLAY& play = *fManager().play;
        left = fCaptureLevel(*play.layout);
        chips = static_cast<int>(play.layout->chips.size());
    };
    struct WAY {
        const char* name;
        std::function<void()> leave;  // keeps the level as it leaves it; the program then ends, cleanly or not
    } ways[] = {
        {"the window closed (SIGTERM comes the same way)",
         [&] {
             harness->fAt(harness->pass, [this] { harness->platform.fClose(); });
             fRun(2);
             EXPECT_FALSE(app->running);
             keep();
         }},
        {"the window lost the focus, then the program was killed",
         [&] {
             harness->fAt(harness->pass, [this] { harness->platform.fFocus(false); });
             fRun(2);
             EXPECT_TRUE(fManager().play->panel->pauseMenuOpen);
             keep();
         }},
        {"Escape paused the level, then the program was killed",
         [&] {
             fKey(ESCAPE);
             EXPECT_TRUE(fManager().play->panel->pauseMenuOpen);
             keep();
         }},
        {"Main menu in the pause menu, OK", [&] { ASSERT_NO_FATAL_FAILURE(fQuitToLevels(keep)); }},
    };
    for (const WAY& way : ways) {
        SCOPED_TRACE(way.name);
        if (&way != &ways[0]) {
            // A new program on a new profile.
            TearDown();
            std::filesystem::remove_all(home.path + "/Documents");
            SetUp();
        }
        const std::string name = "Pat" + std::to_string(&way - ways);
        ASSERT_NO_FATAL_FAILURE(fPlayFirstLevel(name));
        ASSERT_NO_FATAL_FAILURE(fTakePlainPairs(2));
        const float atLastPair = fBoard().elapsedTime;
        fRun(500, 40);  // twenty seconds without a pair
        ASSERT_NO_FATAL_FAILURE(way.leave());
        ASSERT_GT(left.current.elapsed, atLastPair + 19.0f);

        ASSERT_NO_FATAL_FAILURE(fRestartToTheOffer(name));
        fClick(*fStart().continueButton);
        MAHJONG_GAME_MANAGER& again = fManager();
        const MAHJONG_LEVEL_PLAY& play = *again.play;
        EXPECT_FLOAT_EQ(play.layout->elapsedTime, left.current.elapsed) << "the clock as it was left";
        EXPECT_EQ(play.panel->score, left.current.score);
        EXPECT_EQ(play.panel->multiplier, left.current.multiplier);
        EXPECT_EQ(play.layout->multiplierProgress, left.current.progress);
        EXPECT_EQ(play.layout->movesMade, 2);
        EXPECT_EQ(static_cast<int>(play.layout->chips.size()), chips);
        ASSERT_EQ(again.player.bonuses.size(), left.current.bonusCharges.size());
        for (size_t i = 0; i < left.current.bonusCharges.size(); ++i)
            EXPECT_EQ(again.player.bonuses[i].charge, left.current.bonusCharges[i]) << "bonus " << i;
    }
}

TEST_F(CareerFlowGl, AnUnfinishedLevelThatNoLongerFitsStartsAfreshWithALogLine) {
    fNewPlayerToPacks("Di");
    MAHJONG_GAME_MANAGER& m = fManager();
    // A state written for another version of the level file.
    MAHJONG_RESUME_STATE stale;
    stale.pack = stale.level = 1;
    stale.signature = "0123456789abcdef";
    stale.dealtChips = 3;
    stale.current.chips = {{0, 4}, {1, 4}};
    const std::string path = fUnfinishedLevelsPath(fPlayerFilePath());
    ASSERT_EQ(fWriteUnfinishedLevel(path, "Di", stale), 1);
    fOpenPack(1);
    fOpenLevel(1);
    EXPECT_FALSE(fStart().offerResume);
    EXPECT_TRUE(
        harness->log.fHasLine("unfinished level pk1lv1.xml does not fit the level file (changed or damaged): set "
                              "aside, the level starts afresh"));
    MAHJONG_RESUME_STATE gone;
    EXPECT_EQ(fReadUnfinishedLevel(path, "Di", 1, 1, gone), 0);
    EXPECT_EQ(m.currentScreen, LEVEL_START_SCREEN);
}

TEST_F(CareerFlowGl, TheCareerWalksToItsLastLevelWithTheCheatKeysWithoutAnErrorLine) {
    fNewPlayerToPacks("Eve");
    MAHJONG_GAME_MANAGER& m = fManager();
    fGetConsts()->cheats = true;
    // Experience by X, score by M, and every level of every pack finished by the unlock request.
    const float xp = m.player.XP;
    fKey('X');
    fKey('X');
    EXPECT_FLOAT_EQ(m.player.XP, xp + 10.0f);
    fKey('M');
    fGetConsts()->unlockRequest = true;
    fRun(2);
    m.fRebuildMenus();
    fRun(1);
    for (int pack = 1; pack <= 6; ++pack)
        EXPECT_NE(fPacks().packs[pack - 1].button->state, BUTTON_INERT) << "pack " << pack;
    fCapture("career_packs_all_open.png");
    // The career's last level, won by U, leads on to the closing comic and from there to the packs.
    fOpenPack(6);
    for (int level = 1; level <= 20; ++level) EXPECT_NE(fLevels().buttons[level - 1]->state, BUTTON_INERT);
    ASSERT_NO_FATAL_FAILURE(fWinLastLevel());
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == END_COMICS_SCREEN && fStill(); }));
    auto& comic = *static_cast<MAHJONG_END_COMIC_SCREEN*>(m.fScreen(END_COMICS_SCREEN));
    fClick(*comic.nextButton);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == PACKS_SCREEN && !fPacks().slide.active && fStill(); }));
    EXPECT_TRUE(m.player.seenEndComics);
    const std::string& log = harness->log.text;
    for (const char* error : {"\nNo resource ", "\nResource error", "cannot be read", "FAILED"})
        EXPECT_EQ(log.find(error), std::string::npos) << error;
}

TEST_F(CareerFlowGl, ThreePacksOpenAsTheExperienceGrows) {
    fNewPlayerToPacks("Fay");
    MAHJONG_GAME_MANAGER& m = fManager();
    for (int level = 0; level < 20; ++level) {
        m.player.levels[0][level] = 2;
        m.player.levels[1][level] = 1 + (level % 3);  // mixed stars
    }
    m.player.XP = 45.0f;
    m.fRefreshRanks(true);
    EXPECT_EQ(m.career.unlockedPack, 2);
    EXPECT_EQ(m.menuPanel->rankTitle, m.fText("Experienced")) << "the menu panel shows the rank the refresh found";
    EXPECT_EQ(m.menuPanel->xpGoal, 80);
    fRun(60);  // the lock breaks and the pack flashes
    EXPECT_FALSE(fPacks().packs[1].unlocking);
    m.fRefreshRanks(true);
    EXPECT_EQ(m.career.unlockedPack, 3) << "one pack per refresh";
    fRun(10);
    EXPECT_TRUE(fPacks().packs[2].unlocking || fPacks().packs[2].flashing);
    fCapture("career_packs_unlocking.png");
    fRun(60);
    for (int pack = 1; pack <= 6; ++pack)
        EXPECT_EQ(fPacks().packs[pack - 1].button->state == BUTTON_INERT, pack > 3) << "pack " << pack;
    EXPECT_EQ(fPacks().packs[0].average, 2);
    fCapture("career_packs_three_open.png");
    const MAHJONG_PLAYER saved(fPlayerFilePath(), u"");
    EXPECT_EQ(saved.packs[1] + saved.packs[2], 2) << "the opened packs are saved";
    EXPECT_EQ(saved.lastPack, 3);
    fOpenPack(2);
    fCapture("career_levels_mixed_stars.png");
}

}  // namespace
