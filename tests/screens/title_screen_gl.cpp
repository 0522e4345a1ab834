// The title screen's questions through the real frame loop: Quit asks want2quit and ends the run
// only after OK; Escape cancels it; a name that player.xml already holds is refused by Play's name
// box, so nobody's career is wiped by creating it again.
#include <filesystem>
#include <fstream>

#include "engine/core/key_codes.h"
#include "engine/core/utf.h"
#include "engine/scene/font.h"
#include "game/screens/message_box.h"
#include "engine/gui/gui_linebox.h"
#include "game/play/player_profile.h"
#include "game/screens/screen_images.h"
#include "tests/harness/game_gl_test.h"

namespace {

using namespace KOR;

// Every line of the box's text fits the box (440 pixels in its bold font).
void fExpectFits(MAHJONG_GAME_MANAGER& m, const std::u16string& text) {
    // Lines are cut at each line feed and measured one by one. The bound is start <= size, so an
    // empty text, or one ending in a line feed, still has its empty last line looked at. Without a
    // further line feed, end becomes the size and start ends up one past it, which stops the loop:
    // for "ab\ncd" start goes 0, 3, 6.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        const std::u16string line = text.substr(start, end - start);
        EXPECT_LE(m.boldFont->fLineWidthExactW(line.c_str()), 440) << fToUtf8(line);
        start = end + 1;
    }
}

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
    // The box has to come to rest before it is used: further down the OK button's position is read
    // for a click at that very spot.
    fBoxSettled();
    fKey(ESCAPE);
    // Asserted rather than expected, since the second half of the test opens the same question
    // again and needs the first one gone.
    ASSERT_TRUE(fRunUntil([this] { return !fBox().fVisible(); }, 120));
    EXPECT_TRUE(app->running) << "Escape cancels the question";
    EXPECT_EQ(m.currentScreen, TITLE_SCREEN);

    fClick(*fTitle().quit);
    fBoxSettled();
    // Checked while the question is still open, so that the false after the click on OK can only
    // come from OK and not from the second click on Quit.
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
    // The entry field is not in the middle vertically: its y is smaller than half the window's
    // height by ENTRY_ABOVE.
    EXPECT_FLOAT_EQ(fBox().entry->node.position.y, fWindowHeight() / 2.0f - SELECT_PLAYER_MSG_BOX::ENTRY_ABOVE);
}

TEST_F(TitleScreenGl, PlayRefusesANameThatExists) {
    fRunToTitle();
    MAHJONG_GAME_MANAGER& m = fManager();
    // Another player is in the file, but none is current (the last player's name is empty).
    MAHJONG_PLAYER other;
    // Ann is written into the file while the program is already running. The game's own player
    // stays nameless, as asserted below, and so Play still asks for a name. Her 5000 is the mark
    // by which the file is checked after the refusal.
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
        // One backspace for each of the three letters of "Ann", which the refusal leaves in the
        // field; otherwise the next name would be added to them. Key down is set for the current
        // pass and key up for the one after it, and the two passes run here cover both before the
        // next round.
        harness->fAt(harness->pass, [this] { harness->platform.fKeyDown(KEY_BACKSPACE); });
        harness->fAt(harness->pass + 1, [this] { harness->platform.fKeyUp(KEY_BACKSPACE); });
        fRun(2);
    }
    fType("Ben");
    fKey(ENTER);
    EXPECT_EQ(m.player.name, u"Ben");
    EXPECT_TRUE(harness->log.fHasLine("+====================== newname== Ben"));
}

TEST_F(TitleScreenGl, APlayerWhoCannotBeSavedIsToldWhyAndPlaysOnInMemoryOrQuits) {
    // The documents folder is a file: nothing can be kept. Once the name was asked for again and
    // again, with nothing on screen.
    const std::string file = home.path + "/not-a-folder";
    // The stream is a temporary: it is closed at the end of the statement, so the file exists
    // before the program looks for its documents folder.
    std::ofstream(file) << "a file";
    // Quitting comes second because it ends the program; the first round needs it running to the
    // end.
    for (const bool playOn : {true, false}) {
        SCOPED_TRACE(playOn ? "play on" : "quit");
        setenv("XDG_DOCUMENTS_DIR", file.c_str(), 1);
        if (!playOn) fRestartProgram();
        fRunUntilStarted();
        // Fetched anew in each round, after the possible restart, so that no reference to the
        // first round's manager is used in the second.
        MAHJONG_GAME_MANAGER& m = fManager();
        ASSERT_TRUE(fRunUntil([&] { return m.noticeBox->fVisible(); }, 60)) << "the title says so at once";
        EXPECT_EQ(m.currentScreen, TITLE_SCREEN);
        EXPECT_TRUE(m.noticeBox->questionMode);
        const std::string text = fToUtf8(m.noticeBox->text);
        // rfind with position 0 can match only at the very start, so this asks whether the notice
        // begins with the given text; folder and cause are looked for separately.
        EXPECT_EQ(m.noticeBox->text.rfind(m.fText("save_impossible"), 0), 0u) << text;
        EXPECT_NE(text.find("/not-a-folder/"), std::string::npos) << "the folder is named: " << text;
        EXPECT_NE(text.find("Not a directory"), std::string::npos) << text;
        fExpectFits(m, m.noticeBox->text);
        fRunUntil([&] { return !m.noticeBox->slide.active; }, 120);
        fCapture(playOn ? "title_cannot_save.png" : "title_cannot_save_quit.png");
        // The box has the keys, not the title under it.
        EXPECT_EQ(m.focusLayer, MAHJONG_GAME_MANAGER::FOCUS_NOTICE_BOX);
        if (!playOn) {
            // Tab goes to the box's first answer and on to its second, and Enter gives it.
            fKey(KOR::KEY_TAB);
            EXPECT_TRUE(m.focus.fFocused(m.noticeBox->okButton.get()));
            fKey(KOR::KEY_TAB);
            EXPECT_TRUE(m.focus.fFocused(m.noticeBox->cancelButton.get()));
            fKey(ENTER);
            EXPECT_FALSE(app->running) << "the player would rather not play unsaved";
            break;
        }
        // No Tab before this Enter: the box's answer without any choice is to play on, as the next
        // checks show.
        fKey(ENTER);
        ASSERT_TRUE(fRunUntil([&] { return !m.noticeBox->fVisible(); }, 120));
        EXPECT_TRUE(app->running);
        fRunUntil([this] { return !fTitle().panelSlide.active; }, 120);
        fCreatePlayer("Ann");
        fKey(ENTER);
        ASSERT_TRUE(fRunUntil([this] { return !fBox().fVisible(); }, 120)) << "the name is taken";
        EXPECT_EQ(m.player.name, u"Ann") << "the player plays on in memory";
        EXPECT_FALSE(m.noticeBox->fVisible()) << "the same cause is told once";
        fRunUntil([this] { return !fTitle().panelSlide.active; }, 120);
        fClick(*fTitle().play);
        fRun(5);
        EXPECT_FALSE(fBox().fVisible()) << "no second \"Enter your name\"";
        EXPECT_TRUE(fRunUntil([&] { return m.currentScreen != TITLE_SCREEN; }, 400)) << "Play leads on";
    }
    // The environment belongs to the whole process, not to this test, so the variable is taken
    // back. The quit round's break leads here as well.
    unsetenv("XDG_DOCUMENTS_DIR");
}

TEST_F(TitleScreenGl, AnUnreadablePlayerFileKeptAsideIsToldOnTheFirstScreen) {
    const std::string path = fPlayerFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The text stops in the middle of an attribute, so it cannot be parsed, though Ann's name can
    // be made out in it. It is written before the start, because the start is what examines the
    // file.
    std::ofstream(path) << "<lastplayer lpname=\"Ann\"/><player name=\"Ann\" money=";
    fRunUntilStarted();
    MAHJONG_GAME_MANAGER& m = fManager();
    ASSERT_TRUE(fRunUntil([&] { return m.noticeBox->fVisible(); }, 60));
    // Not a question: there is nothing to choose, and a single Enter closes the box.
    EXPECT_FALSE(m.noticeBox->questionMode);
    const std::string text = fToUtf8(m.noticeBox->text);
    EXPECT_EQ(m.noticeBox->text.rfind(m.fText("profile_kept_as"), 0), 0u) << text;
    EXPECT_NE(text.find("player.xml.unreadable"), std::string::npos) << text;
    fExpectFits(m, m.noticeBox->text);
    EXPECT_TRUE(std::filesystem::exists(path + ".unreadable"));
    fRunUntil([&] { return !m.noticeBox->slide.active; }, 120);
    fCapture("title_profile_kept_aside.png");
    fKey(ENTER);
    EXPECT_TRUE(fRunUntil([&] { return !m.noticeBox->fVisible(); }, 120));
    EXPECT_TRUE(m.player.name.empty()) << "a fresh profile";
}

}  // namespace
