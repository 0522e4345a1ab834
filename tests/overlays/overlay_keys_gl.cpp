// The options overlay over a level and the full-screen keys, through the real frame loop, GL and
// the forged resources: the pause menu's Options button shows idle again once the options are
// closed, and Alt+Enter switches full screen without its Enter reaching a box's OK.
#include <string>

#include "engine/core/globals.h"
#include "engine/core/key_codes.h"
#include "engine/core/window.h"
#include "engine/gui/push_button.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/play/game_panel.h"
#include "game/screens/level_play.h"
#include "game/screens/message_box.h"
#include "game/screens/options_screen.h"
#include "tests/harness/game_gl_test.h"

namespace {

using namespace KOR;

class OverlayKeysGl : public KC_GAME_GL_TEST {
protected:
    OverlayKeysGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}
    MAHJONG_GAME_PANEL& fPanel() { return *fManager().play->panel; }
    void fOpenPauseMenu() {
        fClick(*fPanel().menuButton);
        ASSERT_TRUE(fPanel().pauseMenuOpen);
    }
    // The frame a button's face shows (0 idle ... 4 inert).
    static int fFrame(const KC_PUSH_BUTTON& button) {
        return static_cast<int>(button.sprite->vertices[0].u * 5.0f + 0.5f);
    }
    // Enter pressed and released while Alt is held, as the desktop's full-screen shortcut.
    void fAltEnter() {
        harness->fAt(harness->pass, [this] { harness->platform.fKeyDown(KEY_ALT); });
        harness->fAt(harness->pass + 1, [this] { harness->platform.fKeyDown(ENTER); });
        harness->fAt(harness->pass + 2, [this] { harness->platform.fKeyUp(ENTER); });
        harness->fAt(harness->pass + 3, [this] { harness->platform.fKeyUp(KEY_ALT); });
        fRun(5);
    }
};

TEST_F(OverlayKeysGl, ThePauseMenusOptionsButtonIsIdleOnceTheOptionsClose) {
    ASSERT_NO_FATAL_FAILURE(fRunToPlay("Ann"));
    MAHJONG_GAME_MANAGER& m = fManager();
    auto& options = *static_cast<MAHJONG_OPTIONS_SCREEN*>(m.optionsOverlay.get());
    ASSERT_NO_FATAL_FAILURE(fOpenPauseMenu());
    fClick(*fPanel().optionsButton);
    ASSERT_TRUE(m.optionsShown) << "the pause menu's Options opens the options";
    ASSERT_TRUE(fRunUntil([&] { return !options.slide.active; }));
    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return !m.optionsShown; }));
    EXPECT_EQ(fPanel().optionsButton->state, 0);
    EXPECT_EQ(fFrame(*fPanel().optionsButton), 0) << "drawn as it was clicked";

    // The menu opened again shows the button idle from its first frame.
    ASSERT_NO_FATAL_FAILURE(fOpenPauseMenu());
    EXPECT_EQ(fFrame(*fPanel().optionsButton), 0);
    fCapture("overlay_pause_menu_after_options.png");
}

TEST_F(OverlayKeysGl, AltEnterSwitchesFullScreenWithoutAnsweringTheBoxOnScreen) {
    ASSERT_NO_FATAL_FAILURE(fRunToPlay("Bo"));
    MAHJONG_GAME_MANAGER& m = fManager();
    STORE_MESSAGE_BOX& box = *m.messageBox;
    // The pause menu's Main menu asks whether to leave the level.
    ASSERT_NO_FATAL_FAILURE(fOpenPauseMenu());
    fClick(*fPanel().mainMenuButton);
    ASSERT_TRUE(box.fVisible());
    ASSERT_TRUE(fRunUntil([&] { return !box.slide.active; }));
    ASSERT_FALSE(m.player.fullScreen);
    fAltEnter();
    EXPECT_TRUE(m.player.fullScreen);
    EXPECT_TRUE(gWindow->fullScreen);
    EXPECT_TRUE(box.fVisible()) << "the shortcut's Enter answered the box";
    EXPECT_FALSE(box.fLeaving());
    EXPECT_EQ(m.currentScreen, GAME_SCREEN);
    fAltEnter();
    EXPECT_FALSE(m.player.fullScreen);
    EXPECT_TRUE(box.fVisible());
    // Enter alone still answers it.
    fKey(ENTER);
    EXPECT_TRUE(box.fLeaving());
    EXPECT_FALSE(m.player.fullScreen);
}

}  // namespace
