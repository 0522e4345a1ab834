/*
 * Checks that fApplyOptions carries a player's settings to the application, the platform's cursor
 * and the option widgets. The fixture swaps in a virtual platform and sets up the shared
 * application without a window, then puts both back. Each test fills a MAHJONG_PLAYER, applies it
 * with the views it has, and reads the result from the widgets, the platform or the application.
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

using namespace KOR;

namespace {

// The application without a window or device, on a virtual platform that records the cursor.
class PlayerOptions : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fSetPlatform(&platform);
        app = kcAPP();
        // kcAPP hands out an application that outlives the test, so the mode and size that
        // applying options may change are remembered here and restored in TearDown.
        saved = {app->fullScreen, app->desktopFullScreen, app->screenWidth, app->screenHeight};
        app->fullScreen = false;
        app->resolutionWidth = 1024;
        app->resolutionHeight = 768;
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
    // Full screen is on in a fresh player; turned off, it matches the application, so this test
    // involves no change of mode.
    player.fullScreen = false;
    player.soundVolume = 0.02f;
    player.musicVolume = 0.95f;
    fApplyOptions(player, views);
    EXPECT_FALSE(platform.cursorShown) << "the game draws its own cursor";
    EXPECT_TRUE(cursor.fIsChecked());
    // The slider keeps to the range 8 to 90: a volume of 0.02 is shown at 8 and 0.95 at 90, the
    // same limits at which a percent turns into silence or full volume.
    EXPECT_FLOAT_EQ(sound.bar->fGetPercent(), 8);
    EXPECT_FLOAT_EQ(music.bar->fGetPercent(), 90);
    // The runner follows the percent along the bar: 200 + 8% of 200 = 216, and 300 for the 50
    // percent below.
    EXPECT_FLOAT_EQ(sound.runner->node->position.x, 216);

    player.customCursor = false;
    player.soundVolume = 0.5f;
    fApplyOptions(player, views);
    EXPECT_TRUE(platform.cursorShown);
    EXPECT_FALSE(cursor.fIsChecked());
    EXPECT_FLOAT_EQ(sound.bar->fGetPercent(), 50);
    EXPECT_FLOAT_EQ(sound.runner->node->position.x, 300);
}

TEST_F(PlayerOptions, FullScreenSwitchesThroughTheDesktopMode) {
    app->fullScreen = false;
    // No view is set, so the mode must change without any widget present.
    MAHJONG_OPTION_VIEWS views;
    MAHJONG_PLAYER player;
    fApplyOptions(player, views);
    EXPECT_TRUE(app->desktopFullScreen);
    EXPECT_TRUE(app->fullScreen) << "switched to the player's full screen";
    MAHJONG_PLAYER windowed;
    windowed.fullScreen = false;
    fApplyOptions(windowed, views);
    EXPECT_FALSE(app->fullScreen);
}

}  // namespace
