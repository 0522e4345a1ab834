// The game's start-up and screen flow through the real engine, the game's own callbacks and the
// forged resources, on the harness's virtual clock: the intro and its nine loading steps, the
// title screen and its questions, the play screen reached through the career, loadMenus's actions, focus and
// the debug keys. Frames of each stage are written as PNGs to the working folder for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/key_codes.h"
#include "engine/core/window.h"
#include "engine/gui/push_button.h"
#include "engine/platform/files.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/sprite.h"
#include "engine/video/video.h"
#include "game/board/chip.h"
#include "game/board/layout.h"
#include "game/board/motion.h"
#include "game/board/tile_metrics.h"
#include "game/play/trophies.h"
#include "game/screens/awards.h"
#include "game/screens/screen_images.h"
#include "game/screens/trophies_screen.h"
#include "game/screens/options_screen.h"
#include "game/screens/help_screen.h"
#include "game/screens/credits_panel.h"
#include "game/play/music_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound.h"
#include "engine/gui/mahjong_slider.h"
#include "engine/gui/toggle_button.h"
#include "engine/render/texture.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/studio.h"
#include "game/screens/bootstrap.h"
#include "game/screens/game_manager.h"
#include "game/screens/intro.h"
#include "game/screens/level_play.h"
#include "game/screens/message_box.h"
#include "game/screens/play_screen.h"
#include "game/screens/player_box.h"
#include "game/screens/title_screen.h"
#include "tests/harness/game_gl_test.h"
#include "tests/harness/readback.h"

using namespace KOR;

namespace {

using GameFlowGl = KC_GAME_GL_TEST;

TEST_F(GameFlowGl, IntroLoadsInNineUpdatesLastsTwoSecondsAndTheTitleTakesClicksAtOnce) {
    std::vector<int> percents;
    std::string notYetForged;
    float shown = 0.0f;  // seconds of cut frame delta the intro has seen
    bool splashCaptured = false, secondCaptured = false;
    const int firstPass = harness->pass;
    while (!gGame.started && percents.size() < 800) {
        if (gGame.intro) {
            const MAHJONG_INTRO& intro = *gGame.intro;
            if (!splashCaptured && intro.clock > 0.5f)
                splashCaptured = (fCapture("flow_intro_splash1.png"), true);
            else if (!secondCaptured && intro.clock > 1.5f)
                secondCaptured = (fCapture("flow_intro_splash2.png"), true);
            else
                fRun(1);
        }
        percents.push_back(gGame.loadingPercent);
        if (gGame.loadingPercent == 20) fManager().player.fullScreen = false;  // frames are read from the window
        if (!gGame.started) shown = gGame.intro->clock;
    }
    ASSERT_TRUE(gGame.started);
    ASSERT_GE(percents.size(), 10u);
    const std::vector<int> steps = {10, 20, 30, 50, 60, 70, 80, 90, 100};
    EXPECT_EQ(std::vector<int>(percents.begin(), percents.begin() + 9), steps)
        << "the work of 30 and 40 runs in one update";
    // The splashes keep their two seconds: the intro's last frame began before they were up and
    // ended after. The title takes clicks with its next update, while its panel still slides in.
    EXPECT_LT(shown, 2.0f);
    EXPECT_GE(shown + static_cast<float>(passMs) / 1000.0f, 2.0f);
    EXPECT_EQ(fManager().currentScreen, TITLE_SCREEN);
    EXPECT_EQ(gGame.intro, nullptr);
    fRun(1);
    EXPECT_TRUE(fTitle().ready);
    EXPECT_TRUE(fTitle().panelSlide.active);
    EXPECT_TRUE(harness->log.fHasLine("Title screen ready"));
    EXPECT_LE((harness->pass - firstPass) * static_cast<int>(passMs), 2100) << "milliseconds to the first click taken";

    // The loading lines in their order.
    const std::string& log = harness->log.text;
    const size_t dark = log.find("\nInit dark back"), rule = log.find("\n" + std::string(76, '=') + "\n");
    const size_t one = log.find("\n123"), two = log.find("\n456");
    ASSERT_NE(dark, std::string::npos);
    ASSERT_NE(rule, std::string::npos);
    ASSERT_NE(one, std::string::npos);
    ASSERT_NE(two, std::string::npos);
    EXPECT_LT(dark, rule);
    EXPECT_LT(rule, one);
    EXPECT_LT(one, two);
    // Every picture the forge makes resolves; the ones it does not make yet show the default
    // texture and are listed.
    std::ifstream manifest(std::string(KOR_SOURCE_DIR) + "/tools/forge/manifest.txt");
    const std::string made((std::istreambuf_iterator<char>(manifest)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(made.empty());
    std::string unresolved;
    for (size_t at = log.find("\nNo resource "); at != std::string::npos; at = log.find("\nNo resource ", at + 1)) {
        const size_t start = at + 13, end = log.find('\n', start);
        const std::string name = log.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (made.find(" " + name + "\n") != std::string::npos)
            unresolved += name + " ";
        else if (notYetForged.find(name) == std::string::npos)
            notYetForged += name + " ";
    }
    EXPECT_TRUE(unresolved.empty()) << "forged but not found: " << unresolved;
    if (!notYetForged.empty()) std::printf("not forged yet: %s\n", notYetForged.c_str());
}

// The intro clip plays once on the title, its whole four seconds, and gives way to the still title
// picture it ends on: after that the title's backdrop no longer changes.
TEST_F(GameFlowGl, TheClipPlaysOnceBehindTheTitleAndEndsOnItsStillPicture) {
    // The debt an earlier video updated slower than its frame rate leaves on the shared countdown
    // (another clip in this process run on long frames, say) does not rush the clip.
    KC_VIDEO::countdown = -10.0f;
    fRunUntilStarted();
    MAHJONG_TITLE_SCREEN& title = fTitle();
    fRun(1);
    ASSERT_NE(title.clip, nullptr) << "the clip is forged, and opened as the title first shows";
    float played = 0.0f;
    bool captured = false;
    while (title.clip && played < 10.0f) {
        fRun(1);
        if (title.clip && title.clip->playing) played += gFrameDelta;
        if (!captured && played > 2.0f) captured = (fCapture("flow_title_clip.png"), true);
    }
    EXPECT_EQ(title.clip, nullptr) << "closed once shown: nothing is decoded any more";
    EXPECT_GE(played, 3.9f) << "the four-second clip plays whole";
    EXPECT_LT(played, 4.5f);
    const auto frameNow = [this] {
        fRun(1);
        KC_FRAME_PIXELS pixels;
        EXPECT_TRUE(fReadFrame(pixels));
        return pixels;
    };
    const KC_FRAME_PIXELS settled = frameNow();
    fRun(60);
    EXPECT_EQ(fDifferingPixels(settled, frameNow()), 0u) << "the title rests";
    fCapture("flow_title_after_clip.png");
}

// The frame loop rests while nothing moves: the game tells it after every update how long nothing
// will change by itself. The title once its clip has ended and its panel rests: never; a message box
// while it slides in: nothing; the board in play nobody touches: until the clock's next second at most;
// a tile clicked, while its glow fades in, and a pair taken, while it flies: nothing.
TEST_F(GameFlowGl, ASettledTitleAndABoardNobodyTouchesLetTheLoopRest) {
    fRunUntilStarted();
    MAHJONG_TITLE_SCREEN& title = fTitle();
    fRun(1);
    EXPECT_EQ(app->quietFor, 0.0f) << "the clip plays";
    ASSERT_TRUE(fRunUntil([&] { return title.clip == nullptr && title.ready && fStill(); }, 1000));
    fRun(3);
    EXPECT_EQ(app->quietFor, KC_APP::FOREVER) << "the title has settled";
    EXPECT_TRUE(app->fResting());
    fClick(*title.quit);
    ASSERT_TRUE(fBox().fVisible());
    EXPECT_EQ(app->quietFor, 0.0f) << "the question slides in";
    EXPECT_FALSE(app->fResting());
    fBoxSettled();
    fRun(3);
    EXPECT_EQ(app->quietFor, KC_APP::FOREVER) << "the question waits";
    fKey(ESCAPE);
    ASSERT_TRUE(fRunUntil([&] { return !fBox().fVisible(); }));

    ASSERT_NO_FATAL_FAILURE(fRunToPlay("Ann"));
    MAHJONG_LAYOUT& board = fBoard();
    ASSERT_TRUE(fRunUntil([&] { return app->quietFor > 0.0f; }, 600)) << "the board comes to rest";
    for (int i = 0; i < 120; ++i) {
        fRun(1);
        ASSERT_GT(app->quietFor, 0.0f) << "pass " << i;
        ASSERT_LE(app->quietFor, 1.0f) << "the clock ticks every second";
    }
    fClickChip(board.dealOrder[0]);
    EXPECT_EQ(app->quietFor, 0.0f) << "the chosen tile's glow comes";
    fClickChip(board.dealOrder[1]);
    EXPECT_EQ(app->quietFor, 0.0f) << "the pair flies off";
    EXPECT_TRUE(fRunUntil([&] { return app->quietFor > 0.0f; }, 600)) << "and the board rests again";

    // A hint's frames blink in a few steps, and between two steps the loop rests.
    fKey('H');
    ASSERT_TRUE(board.hintFirst && board.hintSecond);
    const float step = fGetConsts()->abilityTipFlickering / 4.0f;
    std::set<uint32_t> alphas;
    int rests = 0;
    for (int i = 0; i < 120; ++i) {
        fRun(1);
        ASSERT_GT(app->quietFor, 0.0f) << "pass " << i;
        ASSERT_LE(app->quietFor, step + 1e-3f) << "pass " << i;
        alphas.insert(board.store.hintFrame->vertices[0].color >> 24);
        rests += app->fResting();
    }
    EXPECT_GE(alphas.size(), 4u) << "the frames blink";
    EXPECT_LE(alphas.size(), 5u) << "in steps";
    EXPECT_GT(rests, 60) << "the loop rests between them";
}

// A key or a click skips what is left of the intro: the splashes as soon as the game has loaded,
// the clip behind the title at once.
TEST_F(GameFlowGl, AKeyOrAClickSkipsWhatIsLeftOfTheIntro) {
    for (const bool key : {true, false}) {
        SCOPED_TRACE(key ? "a key" : "a click");
        if (!key) fRestartProgram();
        const int firstPass = harness->pass;
        fRun(2);
        ASSERT_FALSE(gGame.started);
        if (key) {
            harness->fAt(harness->pass, [this] { harness->platform.fKeyDown(KEY_SPACE); });
            harness->fAt(harness->pass + 1, [this] { harness->platform.fKeyUp(KEY_SPACE); });
        } else {
            harness->fClick(harness->pass, 500, 300);
        }
        ASSERT_TRUE(fRunUntil([] { return gGame.started; }, 20));
        EXPECT_LE(harness->pass - firstPass, 12) << "started once loaded, the splashes cut short";
        fRun(1);
        EXPECT_TRUE(fTitle().ready);
        ASSERT_NE(fTitle().clip, nullptr);
        fRun(10);
        ASSERT_TRUE(fTitle().clip && fTitle().clip->framesShown > 0) << "the clip plays behind the title";
        if (key) {
            harness->fAt(harness->pass, [this] { harness->platform.fKeyDown(KEY_SPACE); });
            harness->fAt(harness->pass + 1, [this] { harness->platform.fKeyUp(KEY_SPACE); });
        } else {
            harness->fClick(harness->pass, 500, 300);
        }
        ASSERT_TRUE(fRunUntil([this] { return fTitle().clip == nullptr; }, 60)) << "skipped, faded, closed";
    }
}

TEST_F(GameFlowGl, IntroWaitsForTheLoadingAfterTwoSecondsShowingItsPercentage) {
    fRun(3);
    ASSERT_EQ(gGame.loadingPercent, 30);
    // A slow machine: the splashes are over while the loading still runs.
    gGame.intro->clock = 2.5f;
    fCapture("flow_intro_title_percent.png");
    EXPECT_FALSE(gGame.started) << "the intro waits for the loading";
    EXPECT_EQ(gGame.loadingPercent, 50);
    for (int i = 0; i < 5 && !gGame.started; ++i) fRun(1);
    EXPECT_EQ(gGame.loadingPercent, 100);
    EXPECT_TRUE(gGame.started) << "loaded: the title follows at once";
}

TEST_F(GameFlowGl, TheTitleWithoutItsClipShowsItsStillPicture) {
    fRunUntilStarted();
    fRun(1);
    MAHJONG_TITLE_SCREEN& title = fTitle();
    ASSERT_NE(title.clip, nullptr) << "the clip is forged";
    // As when the clip is missing or cannot be decoded.
    title.clipPicture.reset();
    title.clip->fClose();
    gLoader->fUnscribeVideo(title.clip);
    title.clip = nullptr;
    fRun(20);
    EXPECT_TRUE(title.ready);
    fCapture("flow_title_still.png");
    fClick(*title.quit);
    EXPECT_TRUE(fBox().fVisible()) << "the title works without its clip";
}

TEST_F(GameFlowGl, SlowIntroFramesAreCutButTheIntroEndsAfterTwoSecondsAllTheSame) {
    fRun(3);
    ASSERT_FALSE(gGame.started);
    const float before = gGame.intro->clock;
    fRun(1, 500);
    EXPECT_FLOAT_EQ(gFrameDelta, 0.13f);
    EXPECT_FLOAT_EQ(gGame.intro->clock - before, 0.13f);
    fRun(1, 100);
    EXPECT_FLOAT_EQ(gGame.intro->clock - before, 0.23f) << "shorter frames pass unchanged";
    // Two seconds went by however slow the frames: the cut clock does not hold the title back.
    for (int i = 0; i < 4 && !gGame.started; ++i) fRun(1, 500);
    EXPECT_TRUE(gGame.started);
}

// The focus is lost during the intro and not given back before the level starts, so the closed
// pause menu checked later also shows that the early loss was not kept and acted on afterwards.
TEST_F(GameFlowGl, FocusIsIgnoredDuringTheIntroAndPausesARunningLevel) {
    fRun(2);
    harness->platform.fFocus(false);
    fRun(1);
    ASSERT_FALSE(gGame.started);
    fRunToTitle();
    MAHJONG_GAME_MANAGER& m = fManager();
    m.player.name = u"Tester";
    m.nextScreen = GAME_SCREEN;
    // Setting nextScreen and calling loadMenus goes straight to the board without the career's
    // screens.
    m.loadMenus();
    ASSERT_NE(m.play, nullptr);
    // The test waits until the tiles have finished falling in, so that the loss of focus meets a
    // level that is really running.
    for (int i = 0; i < 600 && m.play->layout->fallIn.active; ++i) fRun(1);
    EXPECT_FALSE(m.play->panel->pauseMenuOpen);
    harness->platform.fFocus(false);
    fRun(1);
    harness->platform.fFocus(false);  // reported twice for one switch
    fRun(1);
    // A handler that toggled the menu would have closed it again on the second report. It has to
    // be still open after both.
    EXPECT_TRUE(m.play->panel->pauseMenuOpen);
    EXPECT_EQ(m.play->panel->menuButton->state, 3);
    EXPECT_TRUE(m.play->layout->overlayFade.active && m.play->layout->overlayFade.fadeIn);
    fCapture("flow_play_paused.png");
    harness->platform.fFocus(true);
    fRun(1);
    EXPECT_FALSE(m.play->panel->pauseMenuOpen);
    EXPECT_EQ(m.play->panel->menuButton->state, 0);
}

// A click on Quit raises the box, a click on Play beneath it must be swallowed, and Enter must
// then answer the question and end the main loop.
TEST_F(GameFlowGl, QuestionBoxBlocksTheTitleUntilAnswered) {
    fRunToTitle();
    MAHJONG_GAME_MANAGER& m = fManager();
    m.player.name = u"Tester";
    fClick(*fTitle().quit);
    ASSERT_TRUE(m.playerBox->fVisible());
    EXPECT_FALSE(m.playerBox->entryOn);
    EXPECT_EQ(m.playerBox->text, m.fText("want2quit"));
    // Lets the box finish sliding in before the picture is taken and the next click is made.
    for (int i = 0; i < 60 && m.playerBox->slide.active; ++i) fRun(1);
    fCapture("flow_title_quit_question.png");
    // Play under the box does nothing.
    fClick(*fTitle().play);
    EXPECT_FALSE(fTitle().leaving);
    EXPECT_EQ(m.currentScreen, TITLE_SCREEN);
    EXPECT_TRUE(m.playerBox->fVisible());
    // Enter confirms: the manager asks the game to end.
    harness->fAt(harness->pass, [this] { harness->platform.fKeyDown(ENTER); });
    harness->fAt(harness->pass + 1, [this] { harness->platform.fKeyUp(ENTER); });
    const int ran = fRun(10);
    // fRun returns the number of passes it really ran. Fewer than the ten asked for means the game
    // stopped the loop itself.
    EXPECT_LT(ran, 10);
    EXPECT_FALSE(app->running);
    EXPECT_TRUE(harness->log.fHasLine("kcAPP->keyboardHide();"));
}

TEST_F(GameFlowGl, TitleAsksForANameAndTheNameLeadsStraightToTheOpeningComic) {
    // The name confirmed with Enter, then (a new profile) with the box's OK.
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "OK");
        if (!enter) {
            TearDown();
            std::filesystem::remove_all(home.path + "/Documents");
            SetUp();
        }
        fRunToTitle();
        MAHJONG_GAME_MANAGER& m = fManager();
        ASSERT_TRUE(m.player.name.empty()) << "a fresh profile has no name";
        if (enter) fCapture("flow_title.png");
        fCreatePlayer("Ann");
        if (enter) fCapture("flow_title_name_box.png");
        EXPECT_EQ(m.playerBox->fEnteredText(), u"Ann");
        if (enter)
            fKey(ENTER);
        else
            fClick(*m.playerBox->okButton);
        EXPECT_TRUE(harness->log.fHasLine("+====================== newname== Ann"));
        EXPECT_EQ(m.player.name, u"Ann");
        EXPECT_EQ(MAHJONG_PLAYER(fPlayerFilePath(), u"").name, u"Ann") << "created, saved and the last player";
        EXPECT_TRUE(fTitle().leaving) << "no second Play: the title makes way at once";
        ASSERT_TRUE(fRunUntil([&] { return m.currentScreen != TITLE_SCREEN; }, 200));
        EXPECT_EQ(m.currentScreen, START_COMICS_SCREEN) << "a new player reads the opening comic first";
        EXPECT_FALSE(m.playerBox->fVisible());
    }
}

// A screen that records what loadMenus tells it.
struct RECORDER : MAHJONG_SCREEN {
    // The list is held by reference, so all recorders write into one sequence and the order of
    // calls between two different screens can be read from it. The list has to outlive the calls
    // made to the recorders.
    RECORDER(int state, std::vector<std::string>& events) : state(state), events(events) {}
    int fUpdate() override { return 0; }
    void fDraw() override {}
    void fLeave(int to) override { events.push_back("leave " + std::to_string(state) + ">" + std::to_string(to)); }
    void fEnter(int from) override { events.push_back("enter " + std::to_string(state) + "<" + std::to_string(from)); }
    int state;
    std::vector<std::string>& events;
};

// Each case sets up the manager by hand, calls loadMenus once and checks the events, the mask, the
// menu panel, the board, the award counter and the log. Ten recorders take the place of the real
// screens, so what is left to observe is the manager's own work.
TEST_F(GameFlowGl, LoadMenusRunsExitActionsBeforeEntryActions) {
    fRunToTitle();
    MAHJONG_GAME_MANAGER& m = fManager();
    std::vector<std::string> events;
    for (int state : {GAME_SCREEN, START_COMICS_SCREEN, END_COMICS_SCREEN, TITLE_SCREEN, PLAYERS_SCREEN, PACKS_SCREEN,
                      TROPHIES_SCREEN, LEVEL_START_SCREEN, LEVEL_COMPLETE_SCREEN, LEVELS_SCREEN})
        m.fSetScreen(state, std::make_unique<RECORDER>(state, events));

    // Kept means no fade is started and the mask stays black at 255. Fading out means a fade is
    // active in that direction. Cleared means the mask is at 0 at once, with no fade running.
    enum MASK { MASK_KEPT, MASK_FADES_OUT, MASK_CLEARED };
    struct Case {
        int from, to;
        MASK mask;            // what happens to the black mask
        bool menuSlides;      // the menu panel starts sliding back into view
        bool boardGone;       // the board is destroyed
        bool counts;          // the award counter starts (the level paid 120 money and 6 XP)
        const char* logLine;  // logged by the change, or null
    };
    // A board is opened before each case, even where play would have none. A false boardGone
    // therefore says that the change leaves an existing board alone, as from the packs to the
    // levels, while going from the trophies to the levels destroys it.
    const Case cases[] = {
        {TITLE_SCREEN, PACKS_SCREEN, MASK_FADES_OUT, true, false, false, nullptr},
        {TITLE_SCREEN, START_COMICS_SCREEN, MASK_FADES_OUT, true, false, false, nullptr},
        {PACKS_SCREEN, LEVELS_SCREEN, MASK_FADES_OUT, false, false, false, nullptr},
        {TROPHIES_SCREEN, LEVELS_SCREEN, MASK_FADES_OUT, false, true, false, nullptr},
        {LEVELS_SCREEN, LEVEL_START_SCREEN, MASK_KEPT, false, false, false, nullptr},
        {LEVEL_START_SCREEN, GAME_SCREEN, MASK_KEPT, true, false, false, nullptr},
        {GAME_SCREEN, LEVELS_SCREEN, MASK_CLEARED, true, true, false, nullptr},
        {LEVEL_START_SCREEN, LEVELS_SCREEN, MASK_CLEARED, true, true, false, nullptr},
        {LEVEL_COMPLETE_SCREEN, LEVELS_SCREEN, MASK_CLEARED, true, true, true, nullptr},
        {LEVEL_COMPLETE_SCREEN, PACKS_SCREEN, MASK_KEPT, true, true, true, "loadMenus from case PACKS_SCREEN:"},
        {LEVEL_COMPLETE_SCREEN, GAME_SCREEN, MASK_KEPT, true, false, false, nullptr},
        {END_COMICS_SCREEN, PACKS_SCREEN, MASK_KEPT, true, true, true, "loadMenus from case PACKS_SCREEN:"},
        {PACKS_SCREEN, TITLE_SCREEN, MASK_FADES_OUT, false, false, false, nullptr},
        {PACKS_SCREEN, TROPHIES_SCREEN, MASK_KEPT, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        events.clear();
        m.fOpenBoard();
        m.player.money = 1000;
        m.player.XP = 20.0f;
        m.award = MAHJONG_AWARD_COUNTER();
        // With 1000 money and 20 XP now, targets of 880 and 14 stand for what the level started
        // from, so it paid 1000 - 880 = 120 and 20 - 14 = 6.
        m.award.moneyTarget = 880;  // what the player had when the level began
        m.award.xpTarget = 14;
        m.screenFade.active = false;
        m.menuPanelSlide.active = false;
        // The mask starts fully black with both animations off, so that a kept mask, a cleared one
        // and a newly started fade can be told apart and nothing is left over from the previous
        // case.
        fSetAlpha(*m.blackMask, 255);
        harness->log.text.clear();
        m.currentScreen = c.from;
        m.nextScreen = c.to;
        // The current screen was written directly, so loadMenus takes it as the one being left,
        // whatever the previous case ended on.
        m.loadMenus();
        EXPECT_EQ(m.currentScreen, c.to);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0], "leave " + std::to_string(c.from) + ">" + std::to_string(c.to));
        EXPECT_EQ(events[1], "enter " + std::to_string(c.to) + "<" + std::to_string(c.from));
        switch (c.mask) {
        case MASK_KEPT:
            EXPECT_FALSE(m.screenFade.active);
            EXPECT_EQ(fAlpha(*m.blackMask), 255);
            break;
        case MASK_FADES_OUT: EXPECT_TRUE(m.screenFade.active && !m.screenFade.fadeIn); break;
        case MASK_CLEARED:
            EXPECT_FALSE(m.screenFade.active);
            EXPECT_EQ(fAlpha(*m.blackMask), 0);
            break;
        }
        EXPECT_EQ(m.menuPanelSlide.active, c.menuSlides);
        if (c.menuSlides) { EXPECT_FLOAT_EQ(m.menuPanelSlide.target, fGetConsts()->startOffset + 300.0f); }
        EXPECT_EQ(m.play == nullptr, c.boardGone);
        EXPECT_EQ(m.award.counting, c.counts);
        // When the counter starts, the two values change places: the player goes back to 880 money
        // and 14 XP while the targets become 1000 and 20. The counter can then climb from the old
        // amounts to the new ones in view.
        if (c.counts) {
            EXPECT_EQ(m.player.money, 880);
            EXPECT_FLOAT_EQ(m.player.XP, 14.0f);
            EXPECT_EQ(m.award.moneyTarget, 1000);
            EXPECT_EQ(m.award.xpTarget, 20);
        } else if (c.to == GAME_SCREEN) {
            EXPECT_EQ(m.award.moneyTarget, 1000) << "entering play remembers the money";
            EXPECT_EQ(m.award.xpTarget, 20);
        } else {
            EXPECT_EQ(m.player.money, 1000);
        }
        if (c.logLine) { EXPECT_TRUE(harness->log.fHasLine(c.logLine)); }
        // Checks the other direction too: in cases without a log line the message must be absent.
        EXPECT_EQ(harness->log.fHasLine("loadMenus from case PACKS_SCREEN:"), c.logLine != nullptr);
    }
}

// fRoute turns a wanted screen into one that exists, depending on the current screen. The screens
// are removed step by step and not put back, so the later checks run without the comics as well as
// without the career's menus.
TEST_F(GameFlowGl, AbsentScreensAreRoutedAround) {
    fRunToTitle();
    MAHJONG_GAME_MANAGER& m = fManager();
    struct Case {
        int current, wanted, routed;
    };
    const Case built[] = {
        {TITLE_SCREEN, PACKS_SCREEN, PACKS_SCREEN},
        {TITLE_SCREEN, START_COMICS_SCREEN, START_COMICS_SCREEN},
        {GAME_SCREEN, LEVELS_SCREEN, LEVELS_SCREEN},
        {LEVEL_COMPLETE_SCREEN, END_COMICS_SCREEN, END_COMICS_SCREEN},
        {GAME_SCREEN, LEVEL_START_SCREEN, LEVEL_START_SCREEN},
        {TITLE_SCREEN, TITLE_SCREEN, TITLE_SCREEN},
    };
    for (const Case& c : built) {
        m.currentScreen = c.current;
        EXPECT_EQ(m.fRoute(c.wanted), c.routed) << c.current << " wants " << c.wanted;
    }
    // Without the comics the flow goes on to the packs from the title, back to the levels from a board.
    m.fSetScreen(START_COMICS_SCREEN, nullptr);
    m.fSetScreen(END_COMICS_SCREEN, nullptr);
    m.currentScreen = TITLE_SCREEN;
    // The same kind of gap is filled differently by where the player stands: a missing opening
    // comic leads on from the title to the packs, a missing closing comic leads from a finished
    // board to the levels.
    EXPECT_EQ(m.fRoute(START_COMICS_SCREEN), PACKS_SCREEN);
    m.currentScreen = LEVEL_COMPLETE_SCREEN;
    EXPECT_EQ(m.fRoute(END_COMICS_SCREEN), LEVELS_SCREEN);
    // Without the career's menus the board screens lead back to the title.
    m.fSetScreen(PACKS_SCREEN, nullptr);
    m.fSetScreen(LEVELS_SCREEN, nullptr);
    m.currentScreen = GAME_SCREEN;
    EXPECT_EQ(m.fRoute(LEVELS_SCREEN), TITLE_SCREEN);
    m.currentScreen = TITLE_SCREEN;
    EXPECT_EQ(m.fRoute(PACKS_SCREEN), LEVEL_START_SCREEN);
    m.fSetScreen(PLAYERS_SCREEN, nullptr);
    // The title is entered again because its Players button has to be brought in line with the
    // screen that was just removed.
    fTitle().fEnter(TITLE_SCREEN);
    EXPECT_EQ(fTitle().players->state, 3) << "Players looks disabled without the players screen";
}

// The same keys are pressed with the cheat mode off and on, and each effect is compared with the
// value before the press, so the second round does not depend on what the first one left.
TEST_F(GameFlowGl, DebugKeysActOnlyInCheatMode) {
    fRunToTitle();
    MAHJONG_GAME_MANAGER& m = fManager();
    struct Case {
        bool cheats;
        bool toggled;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.cheats ? "cheats" : "no cheats");
        fGetConsts()->cheats = c.cheats;
        harness->log.text.clear();
        const bool rates = m.showRates;
        const float xp = m.player.XP;
        m.currentScreen = TITLE_SCREEN;
        fKey('P');
        EXPECT_EQ(m.showRates != rates, c.toggled);
        EXPECT_EQ(harness->log.fHasLine("P - toggle fps & ups "), c.toggled);
        fKey('X');
        // Expected in both rounds: on the title screen X gives nothing even with cheats on.
        EXPECT_FLOAT_EQ(m.player.XP, xp) << "no XP on the title screen";
        m.player.name = u"Cheater";
        m.currentScreen = PACKS_SCREEN;  // built or not, X counts only outside the title screens
        fKey('X');
        EXPECT_FLOAT_EQ(m.player.XP, c.toggled ? xp + 5.0f : xp);
        // The screen was switched by assignment, without loadMenus, so it is put back the same way
        // before the next round.
        m.currentScreen = TITLE_SCREEN;
    }
    // The one-shot unlock of the cheat mode owns every pack once.
    fGetConsts()->unlockRequest = true;
    fRun(1);
    EXPECT_FALSE(fGetConsts()->unlockRequest);
    for (int pack = 0; pack < MAHJONG_PLAYER::PACKS; ++pack) EXPECT_EQ(m.player.packs[pack], 1);
    fCapture("flow_title_rates.png");
}

TEST_F(GameFlowGl, APairOverTheTotalScoreAwardsTrophyOneRecordedOnOk) {
    // A fatal assertion inside a helper returns from the helper alone. This wrapper ends the test
    // as well, before m.play is used without a board behind it.
    ASSERT_NO_FATAL_FAILURE(fRunToPlay("Ann"));
    MAHJONG_GAME_MANAGER& m = fManager();
    MAHJONG_LAYOUT& board = *m.play->layout;
    ASSERT_GE(board.dealOrder.size(), 4u);
    m.player.totalScore = 100000;  // as the finished levels before this one left it
    // Neighbours in the deal order form a pair: 0 with 1, and 2 with 3. Taking the first pair
    // makes the game look at the total score set above.
    fClickChip(board.dealOrder[0]);
    fClickChip(board.dealOrder[1]);
    ASSERT_TRUE(m.trophyBox->fVisible()) << "the pair awards trophy 1";
    ASSERT_NE(m.pendingTrophy, nullptr);
    EXPECT_EQ(m.pendingTrophy->id, 1);
    EXPECT_EQ(m.pendingTrophy->title, m.fText("trophy_title_1"));
    EXPECT_EQ(m.pendingTrophy->description, m.fText("tr1"));
    EXPECT_TRUE(m.player.trophies.empty()) << "earned only when confirmed";
    // The file is read back to show that nothing has been written before the confirmation either.
    EXPECT_TRUE(MAHJONG_PLAYER(fPlayerFilePath(), u"Ann").trophies.empty());

    // While the box shows, no screen update runs: a second pair takes nothing.
    const size_t left = board.chips.size();
    fClickChip(board.dealOrder[2]);
    fClickChip(board.dealOrder[3]);
    // The swallowed clicks also leave tiles 2 and 3 on the board, which the last part of the test
    // needs for its second real pair.
    EXPECT_EQ(board.chips.size(), left);
    for (int i = 0; i < 100 && m.trophyBox->slide.active; ++i) fRun(1);
    fCapture("flow_trophy_award.png");

    fKey(ENTER);
    EXPECT_EQ(m.player.trophies, std::vector<int>{1});
    EXPECT_EQ(MAHJONG_PLAYER(fPlayerFilePath(), u"Ann").trophies, std::vector<int>{1}) << "saved at the confirmation";
    for (int i = 0; i < 200 && m.trophyBox->fVisible(); ++i) fRun(1);
    EXPECT_FALSE(m.trophyBox->fVisible());
    // The box is gone by now, so this Enter must not record the pending trophy a second time.
    fKey(ENTER);
    EXPECT_EQ(m.player.trophies, std::vector<int>{1}) << "one confirmation, one trophy";

    // The next pair with the same total awards nothing new.
    fClickChip(board.dealOrder[2]);
    fClickChip(board.dealOrder[3]);
    EXPECT_FALSE(m.trophyBox->fVisible());
}

TEST_F(GameFlowGl, TrophyShelfShowsEarnedAndConcealedOnThreePages) {
    fRunToTitle();
    MAHJONG_GAME_MANAGER& m = fManager();
    auto* shelf = static_cast<MAHJONG_TROPHIES_SCREEN*>(m.fScreen(TROPHIES_SCREEN));
    ASSERT_NE(shelf, nullptr) << "built while loading";
    m.player.trophies = {1, 3, 9, 16, 26};
    m.fRebuildMenus();
    ASSERT_EQ(shelf->trophies.size(), 14u);
    const std::vector<int> ids = {3, 4, 9, 10, 11, 12, 13, 14, 16, 18, 21, 26, 27, 28};
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(shelf->trophies[i]->id, ids[i]) << "slot " << i + 1;
    // Concealed slots share the placeholder picture and keep their trophy's texts.
    KC_TEXTURE* concealed = shelf->trophies[1]->sprite->texture;
    EXPECT_EQ(shelf->trophies[3]->sprite->texture, concealed);
    EXPECT_NE(shelf->trophies[0]->sprite->texture, concealed);
    EXPECT_NE(shelf->trophies[0]->sprite->texture, shelf->trophies[2]->sprite->texture);
    EXPECT_EQ(shelf->trophies[1]->title, m.fText("trophy_title_4"));
    EXPECT_EQ(shelf->trophies[1]->description, m.fText("tr4"));

    m.nextScreen = TROPHIES_SCREEN;
    m.loadMenus();
    for (int i = 0; i < 300 && (shelf->slide.active || m.screenFade.active); ++i) fRun(1);
    EXPECT_FLOAT_EQ(shelf->fShelfX(), static_cast<float>(fWindowWidth()));
    EXPECT_EQ(shelf->page, 1);
    float x = 0, y = 0;
    fTrophyPlace(3, fWindowWidth(), fWindowHeight(), x, y);
    EXPECT_FLOAT_EQ(shelf->trophies[0]->sprite->node->position.x, x - MAHJONG_TROPHIES_SCREEN::LEFT_SLOT_SHIFT)
        << "a left slot's trophy stands left of its place, giving its card room";
    const float pageOneX = shelf->trophies[0]->sprite->node->position.x;
    fCapture("flow_trophies_page1.png");

    fClick(*shelf->forwardButton);
    EXPECT_EQ(shelf->page, 2);
    for (int i = 0; i < 300 && shelf->slide.active; ++i) fRun(1);
    EXPECT_FLOAT_EQ(shelf->fShelfX(), fWindowWidth() - SHELF_PAGE_WIDTH);
    EXPECT_NEAR(shelf->trophies[6]->sprite->node->position.x, pageOneX, 0.01f)
        << "the strip moved as one, by a page: page 2's trophies stand where page 1's stood";
    fCapture("flow_trophies_page2.png");
    fClick(*shelf->forwardButton);
    EXPECT_EQ(shelf->page, 3);
    for (int i = 0; i < 300 && shelf->slide.active; ++i) fRun(1);
    EXPECT_FLOAT_EQ(shelf->fShelfX(), fWindowWidth() - 2 * SHELF_PAGE_WIDTH);
    EXPECT_NEAR(shelf->trophies[12]->sprite->node->position.x, pageOneX, 0.01f) << "page 3's stand there too";
    fCapture("flow_trophies_page3.png");
    fClick(*shelf->backButton);
    EXPECT_EQ(shelf->page, 2);
    for (int i = 0; i < 300 && shelf->slide.active; ++i) fRun(1);
    fClick(*shelf->backButton);
    EXPECT_EQ(shelf->page, 1);
    for (int i = 0; i < 300 && shelf->slide.active; ++i) fRun(1);
    EXPECT_FLOAT_EQ(shelf->fShelfX(), static_cast<float>(fWindowWidth()));

    shelf->fCloseTo(TITLE_SCREEN);
    for (int i = 0; i < 300 && m.currentScreen == TROPHIES_SCREEN; ++i) fRun(1);
    EXPECT_EQ(m.currentScreen, TITLE_SCREEN);
    EXPECT_FLOAT_EQ(shelf->fShelfX(), fWindowWidth() + MAHJONG_TROPHIES_SCREEN::PARKED_RIGHT);
}

// The gain the audio device plays the current music track with.
float fMusicGain(KC_RECORDING_AUDIO_BACKEND& audio) {
    MAHJONG_MUSIC_MANAGER* music = gGame.music;
    // A missing manager, track or source gives -1. Volumes here run from 0 to 1, so the comparison
    // with the slider fails clearly instead of matching a silent track by chance.
    if (!music || music->tracks.empty() || !music->tracks[music->current]) return -1.0f;
    const KC_RECORDING_AUDIO_BACKEND::SOURCE* source = audio.fSource(music->tracks[music->current]->source);
    return source ? source->gain : -1.0f;
}

TEST_F(GameFlowGl, OptionsActAtOnceSaveOnOkAndChangeTheBoardsFaces) {
    ASSERT_NO_FATAL_FAILURE(fRunToPlay("Bo"));
    MAHJONG_GAME_MANAGER& m = fManager();
    auto& options = *static_cast<MAHJONG_OPTIONS_SCREEN*>(m.optionsOverlay.get());
    ASSERT_NE(gGame.music, nullptr) << "the constants turn the music on";
    m.player.musicVolume = 1.0f;
    m.fApplyPlayerOptions();
    m.fShowOptions();
    ASSERT_TRUE(m.optionsShown);
    for (int i = 0; i < 200 && options.slide.active; ++i) fRun(1);
    EXPECT_FLOAT_EQ(options.panel->node->position.y, fWindowHeight() / 2.0f);
    EXPECT_FLOAT_EQ(options.musicSlider->fValue(), 1.0f) << "a full volume shows against the bar's right end";
    EXPECT_EQ(options.tileStyles[1]->state, 3) << "the player's style \"2\" is checked";
    // The styles stand side by side in the panel's tray (x - 148 .. x + 148), none over another.
    float previousRight = fWindowWidth() / 2.0f - 148.0f;
    for (const auto& style : options.tileStyles) {
        ASSERT_GT(style->shape.width, 0.0f);
        const float left = style->node.position.x - style->shape.width / 2.0f;
        EXPECT_GE(left, previousRight);
        previousRight = left + style->shape.width;
        EXPECT_NEAR(style->node.position.y, options.panel->node->position.y + 101.0f, 0.5f);
    }
    EXPECT_LE(previousRight, fWindowWidth() / 2.0f + 148.0f);
    fCapture("flow_options.png");

    // Drag the music runner to about a fifth of its bar: the music plays quieter before OK.
    MAHJONG_SLIDER& slider = *options.musicSlider;
    const int y = static_cast<int>(slider.runner->node->position.y);
    const int from = static_cast<int>(slider.runner->node->position.x);
    const int to = static_cast<int>(slider.bar->node.position.x - slider.bar->width / 2.0f + slider.bar->width * 0.2f);
    harness->fAt(harness->pass, [&] {
        harness->platform.fMouseMove(from, y);
        harness->platform.fKeyDown(KEY_LEFT_BUTTON);
    });
    harness->fAt(harness->pass + 2, [&] { harness->platform.fMouseMove(to, y); });
    harness->fAt(harness->pass + 4, [&] { harness->platform.fKeyUp(KEY_LEFT_BUTTON); });
    fRun(6);
    const float percent = slider.bar->fGetPercent(), volume = slider.fValue();
    const float left = slider.runner->node->position.x;
    EXPECT_NEAR(percent, 20.0f, 3.0f);
    EXPECT_NEAR(fMusicGain(*audio), volume, 0.005f) << "the mixer follows the slider at once";
    EXPECT_FLOAT_EQ(m.player.musicVolume, 1.0f) << "the setting waits for OK";

    // Tile styles are a radio group; the checked one ignores clicks. The last is the marked style.
    const int marked = MAHJONG_OPTIONS_SCREEN::TILE_STYLES - 1;
    for (int click = 0; click < 2; ++click) {
        // A toggle wants the pointer over it before the press, as a player's pointer is.
        const int x = static_cast<int>(options.tileStyles[marked]->node.position.x),
                  y = static_cast<int>(options.tileStyles[marked]->node.position.y);
        harness->fAt(harness->pass, [&] { harness->platform.fMouseMove(x, y); });
        fRun(2);
        harness->fClick(harness->pass, x, y);
        fRun(4);
        for (int style = 0; style < MAHJONG_OPTIONS_SCREEN::TILE_STYLES; ++style)
            EXPECT_EQ(options.tileStyles[style]->state, style == marked ? 3 : 0) << "click " << click;
    }

    // The high-contrast board, large tiles and reduced motion: checked by clicks, taken by the board
    // on screen at OK.
    for (int check : {MAHJONG_OPTIONS_SCREEN::HIGH_CONTRAST, MAHJONG_OPTIONS_SCREEN::LARGE_TILES,
                      MAHJONG_OPTIONS_SCREEN::REDUCED_MOTION}) {
        KC_TOGGLE_BUTTON& box = *options.checks[check];
        EXPECT_FALSE(box.fIsChecked()) << "off for a new player";
        const int x = static_cast<int>(box.node.position.x), y = static_cast<int>(box.node.position.y);
        harness->fAt(harness->pass, [&] { harness->platform.fMouseMove(x, y); });
        fRun(2);
        harness->fClick(harness->pass, x, y);
        fRun(4);
        EXPECT_TRUE(box.fIsChecked()) << check;
    }
    EXPECT_FALSE(m.play->layout->highContrast) << "the board waits for OK";

    // The credits open over the options and close with OK, the options staying.
    fClick(*options.credits);
    MAHJONG_CREDITS_PANEL& credits = *options.creditsPanel;
    ASSERT_TRUE(credits.fShown());
    EXPECT_GE(credits.lines.size(), 3u);
    for (int i = 0; i < 200 && credits.slide.active; ++i) fRun(1);
    fCapture("flow_credits.png");
    fKey(ENTER);
    for (int i = 0; i < 200 && credits.fShown(); ++i) fRun(1);
    EXPECT_FALSE(credits.fShown());
    EXPECT_TRUE(m.optionsShown);

    const KC_TEXTURE* faces = m.play->layout->faceSprite->texture;
    fKey(ENTER);
    for (int i = 0; i < 200 && m.optionsShown; ++i) fRun(1);
    EXPECT_FALSE(m.optionsShown) << "closed once above the window";
    const MAHJONG_PLAYER saved(fPlayerFilePath(), u"Bo");
    EXPECT_NEAR(saved.musicVolume, volume, 0.001f);
    EXPECT_EQ(saved.tileSet, "4");
    EXPECT_EQ(m.player.tileSet, "4");
    EXPECT_TRUE(saved.highContrast && saved.largeTiles && saved.reducedMotion);
    MAHJONG_LAYOUT& board = *m.play->layout;
    EXPECT_TRUE(board.highContrast) << "the board on screen takes them at once";
    EXPECT_GT(board.zoom, 1.0f) << "level 1's few tiles leave room for larger ones";
    EXPECT_TRUE(gMotion.reduced);
    fCapture("flow_options_sight_board.png");
    // Back off for the rest: the board as it was.
    m.player.highContrast = m.player.largeTiles = m.player.reducedMotion = false;
    m.fApplyPlayerOptions();
    m.play->fApplyPlayerLook();
    EXPECT_FLOAT_EQ(board.zoom, 1.0f);
    EXPECT_FALSE(gMotion.reduced);
    m.fShowOptions();
    for (int i = 0; i < 200 && options.slide.active; ++i) fRun(1);
    EXPECT_NEAR(slider.runner->node->position.x, left, 0.5f) << "the options open with the runner where it was left";
    fKey(ESCAPE);
    for (int i = 0; i < 200 && m.optionsShown; ++i) fRun(1);
    EXPECT_NE(m.play->layout->faceSprite->texture, faces) << "the board shows the new faces";
    EXPECT_FALSE(fIsMissing(m.play->layout->faceSprite->texture));
    fCapture("flow_options_marked_board.png");
}

TEST_F(GameFlowGl, HelpShowsItsPagesBrowsedByItsArrows) {
    fRunToTitle();
    MAHJONG_GAME_MANAGER& m = fManager();
    auto& help = *static_cast<MAHJONG_HELP_SCREEN*>(m.helpOverlay.get());
    m.fShowHelp();
    ASSERT_TRUE(m.helpShown);
    for (int i = 0; i < 200 && help.slide.active; ++i) fRun(1);
    constexpr int LAST = MAHJONG_HELP_SCREEN::PAGES;
    for (int page = 1; page <= LAST; ++page) {
        EXPECT_EQ(help.page, page);
        EXPECT_EQ(help.header, m.fText(fHelpHeaderKey(page)));
        EXPECT_EQ(help.texts.size(), fHelpTextKeys(page).size());
        fCapture("flow_help_page" + std::to_string(page) + ".png");
        fClick(*help.next);
    }
    EXPECT_EQ(help.page, LAST) << "no page after the last";
    fClick(*help.previous);
    EXPECT_EQ(help.page, LAST - 1);
    for (int i = 0; i < LAST - 1; ++i) fClick(*help.previous);
    EXPECT_EQ(help.page, 1) << "no page before the first";
    fKey(KEY_ESCAPE);
    for (int i = 0; i < 200 && m.helpShown; ++i) fRun(1);
    EXPECT_FALSE(m.helpShown);
    EXPECT_EQ(fAlpha(*m.blackMask), 0) << "the mask has faded out again";
}

TEST_F(GameFlowGl, AScaledWindowMapsAClickOntoTheTileDrawnThere) {
    ASSERT_NO_FATAL_FAILURE(fRunToPlay("Cy"));
    MAHJONG_GAME_MANAGER& m = fManager();
    MAHJONG_LAYOUT& board = *m.play->layout;
    ASSERT_GE(board.dealOrder.size(), 2u);
    // (The offscreen driver's surface keeps its first size, so the frames are looked at under a
    // real display instead.)
    const struct { int w, h; } sizes[] = {{1600, 1000}, {800, 600}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        gWindow->fSetWindowedSize(size.w, size.h);
        int cw = 0, ch = 0;
        gWindow->fClientSize(cw, ch);
        ASSERT_EQ(cw, size.w) << "the window takes the size";
        ASSERT_EQ(ch, size.h);
        fRun(2);
        // The tile's middle where the scaled picture shows it.
        const MAHJONG_CHIP* chip = board.dealOrder[0];
        const KC_VEC2 at = chip->fBodyPosition(gTileMetrics);
        float scale = 0, ox = 0, oy = 0;
        fFitPicture(1024, 768, cw, ch, scale, ox, oy);
        const int x = static_cast<int>(ox + at.x * scale), y = static_cast<int>(oy + at.y * scale);
        board.selected = nullptr;
        harness->fClick(harness->pass, x, y);
        fRun(4);
        EXPECT_EQ(gInput->mouse.x, static_cast<int>(std::floor((x + 0.5f - ox) / scale)));
        EXPECT_EQ(board.selected, chip) << "the click at " << x << ", " << y << " selects the tile drawn there";
        board.selected = nullptr;
    }
    // The next game opens as the player left the window: at that size, placed once.
    m.fSaveWindowSize();
    fRestartProgram();
    EXPECT_EQ(harness->platform.placements, 1) << "the window shows once, at its size";
    EXPECT_FALSE(harness->platform.placedFullScreen);
    EXPECT_EQ(harness->platform.placedWidth, 800);
    EXPECT_EQ(harness->platform.placedHeight, 600);
    EXPECT_EQ(gWindow->windowedWidth, 800);
    EXPECT_EQ(gWindow->windowedHeight, 600);
}

// A new player plays in full screen: the window opens so at once, not as a window that jumps to
// full screen once the game has loaded.
TEST_F(GameFlowGl, AFirstRunOpensInFullScreenAtOnce) {
    EXPECT_EQ(harness->platform.placements, 1);
    EXPECT_TRUE(harness->platform.placedFullScreen);
    EXPECT_TRUE(gWindow->fullScreen);
    fRunToTitle();
    EXPECT_EQ(harness->platform.placements, 2) << "back to a window only because the suite asks for one";
}

// Each switch is checked in the player's setting and in the file, and the window itself after
// both.
TEST_F(GameFlowGl, F11AndAltEnterSwitchFullScreenAndKeepTheChoice) {
    ASSERT_NO_FATAL_FAILURE(fRunToPlay("Di"));
    MAHJONG_GAME_MANAGER& m = fManager();
    ASSERT_FALSE(m.player.fullScreen);
    fKey(KEY_F11);
    EXPECT_TRUE(m.player.fullScreen);
    EXPECT_TRUE(gWindow->fullScreen);
    EXPECT_TRUE(MAHJONG_PLAYER(fPlayerFilePath(), u"Di").fullScreen) << "saved";
    harness->fAt(harness->pass, [this] { harness->platform.fKeyDown(KEY_ALT); });
    // Alt goes down a pass before Enter and comes up a pass after it, so it is held during the
    // whole press. The four actions take passes 0 to 3, and five passes are run.
    harness->fAt(harness->pass + 1, [this] { harness->platform.fKeyDown(ENTER); });
    harness->fAt(harness->pass + 2, [this] { harness->platform.fKeyUp(ENTER); });
    harness->fAt(harness->pass + 3, [this] { harness->platform.fKeyUp(KEY_ALT); });
    fRun(5);
    EXPECT_FALSE(m.player.fullScreen);
    EXPECT_FALSE(gWindow->fullScreen);
    EXPECT_FALSE(MAHJONG_PLAYER(fPlayerFilePath(), u"Di").fullScreen);
    // Alt has been released by now, so this also shows that its held state does not linger.
    fKey(ENTER);
    EXPECT_FALSE(m.player.fullScreen) << "Enter alone is no switch";
}

}  // namespace
