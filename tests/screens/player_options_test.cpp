/*
 * Checks that a player's stored options reach what they control: the system cursor, the cursor
 * toggle, the two volume sliders and the application's full screen state. Each test fills a player
 * and a set of views, hands both to fApplyOptions and reads the result back from the views, the
 * virtual platform or the application. The sliders are also driven directly, by value and by a
 * mouse drag, to show that position and volume convert both ways. The application object is
 * shared, so the fixture saves its screen state and puts it back.
 */
#include "game/screens/player_options.h"

#include <gtest/gtest.h>

#include "engine/core/app.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/gui/mahjong_slider.h"
#include "engine/gui/toggle_button.h"
#include "engine/platform/virtual_platform.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "tests/harness/current_input.h"

#include <algorithm>

using namespace KOR;

namespace {

// The application without a window or device, on a virtual platform that records the cursor.
class PlayerOptions : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fSetPlatform(&platform);
        app = kcAPP();
        // kcAPP() hands out a shared object, so the screen state is kept here for TearDown;
        // otherwise a switch to full screen would carry over into later tests.
        saved = {app->fullScreen, app->desktopFullScreen, app->screenWidth, app->screenHeight};
        app->fullScreen = false;
        app->resolutionWidth = 1024;
        app->resolutionHeight = 768;
        // The slider's bar comes out 200 wide from this 400 wide texture. The runner is 20 wide
        // and its centre stays 10 inside either end of the bar.
        bar.size = {400, 20};
        runner.size = {20, 20};
        strip.size = {250, 40};
    }
    void TearDown() override {
        app->fullScreen = saved.fullScreen;
        app->desktopFullScreen = saved.desktopFullScreen;
        app->screenWidth = saved.screenWidth;
        app->screenHeight = saved.screenHeight;
        fSetPlatform(previous);
    }

    KC_LOG_CAPTURE quiet;
    KC_VIRTUAL_PLATFORM platform;
    KC_PLATFORM* previous = nullptr;
    KC_APP* app = nullptr;
    struct {
        bool fullScreen, desktopFullScreen;
        int screenWidth, screenHeight;
    } saved{};
    // The views are given pointers to these textures, which as members outlive the sliders and
    // buttons local to each test.
    KC_TEXTURE bar, runner, strip;
};

TEST_F(PlayerOptions, CursorAndVolumesReachTheirViews) {
    MAHJONG_SLIDER sound(&bar, &runner), music(&bar, &runner);
    sound.bar->fSetPosition(300, 100);  // 200 wide: 200 .. 400
    KC_TOGGLE_BUTTON cursor(&strip);
    MAHJONG_OPTION_VIEWS views;
    views.soundSlider = &sound;
    views.musicSlider = &music;
    views.cursorOption = &cursor;

    MAHJONG_PLAYER player;
    player.fullScreen = false;
    player.soundVolume = 0.02f;
    player.musicVolume = 0.95f;
    fApplyOptions(player, views);
    EXPECT_FALSE(platform.cursorShown) << "the game draws its own cursor";
    EXPECT_TRUE(cursor.fIsChecked());
    // The runner travels from 210 to 390 (it stays on the 200 .. 400 bar): each volume where it
    // was left, not pulled in to 8 % or 90 %.
    EXPECT_NEAR(sound.runner->node->position.x, 210 + 0.02f * 180, 1e-3);
    EXPECT_NEAR(sound.fValue(), 0.02f, 1e-5);
    EXPECT_NEAR(music.fValue(), 0.95f, 1e-5);

    player.customCursor = false;
    player.soundVolume = 0.5f;
    fApplyOptions(player, views);
    EXPECT_TRUE(platform.cursorShown);
    EXPECT_FALSE(cursor.fIsChecked());
    // Half volume puts the runner at 210 + 0.5 * 180 = 300, the middle of the bar.
    EXPECT_FLOAT_EQ(sound.bar->fGetPercent(), 50);
    EXPECT_FLOAT_EQ(sound.runner->node->position.x, 300);
}

TEST_F(PlayerOptions, ASliderGivesBackTheVolumeItShowsAndBothEndsAreReached) {
    MAHJONG_SLIDER slider(&bar, &runner);
    slider.bar->fSetPosition(300, 100);
    // Placing the bar does not settle the runner's height for this test, so it is set to 100 here,
    // where the press at (300, 100) will land on it.
    slider.runner->node->position.y = 100;
    const struct {
        float shown, runnerX;
    } cases[] = {{0.0f, 210}, {0.02f, 213.6f}, {0.5f, 300}, {0.95f, 381}, {1.0f, 390}, {-1.0f, 210}, {7.0f, 390}};
    for (const auto& c : cases) {
        slider.fShowValue(c.shown);
        EXPECT_NEAR(slider.runner->node->position.x, c.runnerX, 1e-3) << c.shown;
        EXPECT_NEAR(slider.fValue(), std::clamp(c.shown, 0.0f, 1.0f), 1e-5) << c.shown;
    }
    // A drag to past the right end stops against it: the full volume, not 96 %.
    KC_CURRENT_INPUT input;
    slider.fShowValue(0.5f);
    input.fSetMousePosition(300, 100);
    input.fKeyDown(KEY_LEFT_BUTTON);
    slider.fUpdate();
    ASSERT_TRUE(slider.dragging);
    // Ending the frame turns the fresh press into a held button. It is not released below, so one
    // drag goes past both ends.
    input.fEndUpdate();
    input.fSetMousePosition(520, 100);
    slider.fUpdate();
    EXPECT_FLOAT_EQ(slider.fValue(), 1.0f);
    input.fSetMousePosition(-50, 100);
    slider.fUpdate();
    EXPECT_FLOAT_EQ(slider.fValue(), 0.0f) << "and past the left end, silence";
}

TEST_F(PlayerOptions, FullScreenSwitchesThroughTheDesktopMode) {
    app->fullScreen = false;
    MAHJONG_OPTION_VIEWS views;
    MAHJONG_PLAYER player;
    // No view is set here, so fApplyOptions has to pass over missing sliders and toggles. A
    // default player asks for full screen, which is why the windowed application switches.
    fApplyOptions(player, views);
    EXPECT_TRUE(app->desktopFullScreen);
    EXPECT_TRUE(app->fullScreen) << "switched to the player's full screen";
    MAHJONG_PLAYER windowed;
    windowed.fullScreen = false;
    fApplyOptions(windowed, views);
    EXPECT_FALSE(app->fullScreen);
}

}  // namespace
