// The title screen's questions through the real frame loop: Quit asks want2quit and ends the run
// only after OK; Escape cancels it; a name that player.xml already holds is refused by Play's name
// box, so nobody's career is wiped by creating it again.
#include "engine/core/key_codes.h"
#include "engine/gui/gui_linebox.h"
#include "game/play/player_profile.h"
#include "game/screens/screen_images.h"
#include "tests/harness/game_gl_test.h"

namespace {

using namespace KOR;

class TitleScreenGl : public KC_GAME_GL_TEST {
protected:
    TitleScreenGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}
};

TEST_F(TitleScreenGl, QuitEndsTheRunOnlyAfterOk) {
    fRunToTitle();
    MAHJONG_GAME_MANAGER& m = fManager();
    fClick(*fTitle().quit);
    ASSERT_TRUE(fBox().fVisible());
    EXPECT_FALSE(fBox().entryOn);
    EXPECT_EQ(fBox().text, m.fText("want2quit"));
    fBoxSettled();
    fKey(ESCAPE);
    ASSERT_TRUE(fRunUntil([this] { return !fBox().fVisible(); }, 120));
    EXPECT_TRUE(app->running) << "Escape cancels the question";
    EXPECT_EQ(m.currentScreen, TITLE_SCREEN);

    fClick(*fTitle().quit);
    fBoxSettled();
    EXPECT_TRUE(app->running);
    fClickAt(fBox().okButton->node->position.x, fBox().okButton->node->position.y);
    EXPECT_FALSE(app->running) << "OK ends the run";
}

TEST_F(TitleScreenGl, PlaysNameBoxOpensInTheMiddleOfTheWindow) {
    fRunToTitle();
    fClick(*fTitle().play);
    ASSERT_TRUE(fBox().entryOn);
    fBoxSettled();
    fCapture("title_name_box.png");
    EXPECT_FLOAT_EQ(fBox().fX(), fWindowWidth() / 2.0f);
    EXPECT_FLOAT_EQ(fBox().entry->node.position.x, fWindowWidth() / 2.0f);
    EXPECT_FLOAT_EQ(fBox().entry->node.position.y, fWindowHeight() / 2.0f - SELECT_PLAYER_MSG_BOX::ENTRY_ABOVE);
}

TEST_F(TitleScreenGl, PlayRefusesANameThatExists) {
    fRunToTitle();
    MAHJONG_GAME_MANAGER& m = fManager();
    // Another player is in the file, but none is current (the last player's name is empty).
    MAHJONG_PLAYER other;
    other.fReset(u"Ann");
    other.money = 5000;
    ASSERT_EQ(other.fSave(fPlayerFilePath()), 1);
    ASSERT_EQ(fSetLastPlayer(fPlayerFilePath(), u""), 1);
    ASSERT_TRUE(m.player.name.empty());
    fClick(*fTitle().play);
    fBoxSettled();
    fType("Ann");
    fKey(ENTER);
    EXPECT_TRUE(fBox().fVisible());
    EXPECT_TRUE(fBox().errorShown);
    EXPECT_EQ(fBox().errorText, m.fText("plexists"));
    EXPECT_TRUE(m.player.name.empty());
    EXPECT_EQ(MAHJONG_PLAYER(fPlayerFilePath(), u"Ann").money, 5000) << "Ann's career is kept";
    fCapture("title_name_exists.png");
    // Another name goes through.
    for (int i = 0; i < 3; ++i) {
        harness->fAt(harness->pass, [this] { harness->platform.fKeyDown(KEY_BACKSPACE); });
        harness->fAt(harness->pass + 1, [this] { harness->platform.fKeyUp(KEY_BACKSPACE); });
        fRun(2);
    }
    fType("Ben");
    fKey(ENTER);
    EXPECT_EQ(m.player.name, u"Ben");
    EXPECT_TRUE(harness->log.fHasLine("+====================== newname== Ben"));
}

}  // namespace
