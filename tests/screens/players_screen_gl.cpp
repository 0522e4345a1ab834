// The players screen through the real frame loop and GL: opened from the title, adding players by
// typing (Cyrillic, names that exist, hostile and overlong names), selecting, deleting after a
// question answered cancel and then OK, and confirming with OK, Enter or Escape; player.xml holds
// the players and the current one throughout and stays valid XML.
#include <pugixml.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/utf.h"
#include "engine/gui/gui_linebox.h"
#include "engine/platform/files.h"
#include "game/play/player_profile.h"
#include "game/screens/players_screen.h"
#include "game/screens/screen_images.h"
#include "tests/harness/game_gl_test.h"
#include "tests/harness/readback.h"

namespace {

using namespace KOR;

class PlayersScreenGl : public KC_GAME_GL_TEST {
protected:
    PlayersScreenGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}
    MAHJONG_PLAYERS_SCREEN& fList() {
        return *static_cast<MAHJONG_PLAYERS_SCREEN*>(fManager().fScreen(PLAYERS_SCREEN));
    }
    // The title with a first player, then the list opened and resting.
    void fOpenList(const std::string& firstPlayer = "Ann") {
        ASSERT_NO_FATAL_FAILURE(fNamedPlayerOnTitle(firstPlayer));
        ASSERT_EQ(fTitle().players->state, 0) << "Players is live once its screen is built";
        fClick(*fTitle().players);
        ASSERT_EQ(fManager().currentScreen, PLAYERS_SCREEN);
        ASSERT_TRUE(fRunUntil([this] { return !fList().boardSlide.active; }));
    }
    // Types a name into the add dialog and answers with key (Enter or Escape).
    void fAdd(const std::string& name, int key = ENTER) {
        ASSERT_TRUE(fList().fAddShown());
        fClick(*fList().addButton);
        ASSERT_TRUE(fBox().fVisible());
        ASSERT_TRUE(fBox().entryOn);
        EXPECT_EQ(fBox().tag, MAHJONG_PLAYERS_SCREEN::ADD_QUESTION);
        fBoxSettled();
        fType(name);
        fKey(key);
    }
    void fBoxGone() {
        ASSERT_TRUE(fRunUntil([this] { return !fBox().fVisible(); }, 120));
    }
    std::vector<std::u16string> fRowNames() {
        std::vector<std::u16string> names;
        for (const MAHJONG_PLAYER_ROW& row : fList().rows) names.push_back(row.name);
        return names;
    }
    std::vector<std::u16string> fFileNames() {
        std::vector<std::u16string> names;
        for (const std::string& name : fListPlayers(fPlayerFilePath())) names.push_back(KOR::fToUtf16(name));
        return names;
    }
    std::u16string fLastPlayer() {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file(fPlayerFilePath().c_str())) << "player.xml stays valid XML";
        return KOR::fToUtf16(doc.child("lastplayer").attribute("lpname").value());
    }
};

TEST_F(PlayersScreenGl, AddACyrillicPlayerSelectHerAndGoBackToTheTitle) {
    fOpenList();
    MAHJONG_GAME_MANAGER& m = fManager();
    MAHJONG_PLAYERS_SCREEN& list = fList();
    EXPECT_EQ(fRowNames(), std::vector<std::u16string>{u"Ann"});
    EXPECT_EQ(list.selected, 0) << "the current player's row is selected";
    EXPECT_TRUE(harness->log.fHasLine("player: Ann"));

    fClick(*list.addButton);
    fBoxSettled();
    // Three letters of two UTF-8 bytes each: the entry must end up with three characters, not six.
    fType("Аня");
    EXPECT_EQ(fBox().fEnteredText(), u"Аня");
    fCapture("players_add_dialog.png");
    fKey(ENTER);
    fBoxGone();
    EXPECT_EQ(fRowNames(), (std::vector<std::u16string>{u"Ann", u"Аня"}));
    EXPECT_EQ(fFileNames(), (std::vector<std::u16string>{u"Ann", u"Аня"}));
    EXPECT_EQ(m.player.name, u"Ann") << "adding does not change the current player";
    EXPECT_EQ(fLastPlayer(), u"Ann");
    EXPECT_EQ(list.selected, 0);
    EXPECT_TRUE(fBox().entry->text.empty()) << "the entry is cleared for the next name";

    fAdd("Bob");
    fBoxGone();
    ASSERT_EQ(list.rows.size(), 3u);
    // New players are appended, so row 1 is the second one added to the file, between Ann and Bob.
    fClick(*list.rows[1].button);
    EXPECT_EQ(list.selected, 1);
    EXPECT_FLOAT_EQ(list.rows[1].button->node->position.y - list.rows[0].button->node->position.y, list.fRowSpacing());
    fCapture("players_list.png");

    fClick(*list.okButton);
    EXPECT_TRUE(list.leaving);
    EXPECT_TRUE(harness->log.fHasLine("SAVE ACCESS"));
    // Checked before any further wait: the choice must already be in the file while the screen is
    // still leaving. The manager's player is compared only once the title is back.
    EXPECT_EQ(fLastPlayer(), u"Аня");
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == TITLE_SCREEN; }));
    EXPECT_EQ(m.player.name, u"Аня") << "the selected player became current";
    EXPECT_EQ(m.player.filePath, fPlayerFilePath());
    EXPECT_EQ(MAHJONG_PLAYER(fPlayerFilePath(), u"").name, u"Аня") << "and is remembered for the next start";
    EXPECT_EQ(fFileNames(), (std::vector<std::u16string>{u"Ann", u"Аня", u"Bob"}));
}

TEST_F(PlayersScreenGl, ANameThatExistsIsRefusedAndTheBoxStaysOpen) {
    fOpenList();
    MAHJONG_GAME_MANAGER& m = fManager();
    harness->log.text.clear();
    fAdd("Ann");
    EXPECT_TRUE(fBox().fVisible());
    EXPECT_FALSE(fBox().fLeaving());
    EXPECT_TRUE(fBox().errorShown);
    EXPECT_EQ(fBox().errorText, m.fText("plexists"));
    EXPECT_TRUE(fBox().entry->hot) << "the entry keeps the keyboard";
    EXPECT_EQ(fFileNames(), std::vector<std::u16string>{u"Ann"});
    fCapture("players_name_exists.png");
    // Escape cancels the question and clears the entry.
    fKey(ESCAPE);
    fBoxGone();
    EXPECT_TRUE(fBox().entry->text.empty());
    EXPECT_EQ(fRowNames(), std::vector<std::u16string>{u"Ann"});
    // The error shows only until the box is next opened.
    fClick(*fList().addButton);
    EXPECT_FALSE(fBox().errorShown);
    // An empty name (or one of blanks only) creates nobody, leaves the box open and says why.
    fBoxSettled();
    fType("   ");
    fKey(ENTER);
    EXPECT_TRUE(fBox().fVisible());
    EXPECT_FALSE(fBox().fLeaving());
    EXPECT_TRUE(fBox().errorShown);
    EXPECT_EQ(fBox().errorText, m.fText("plnameempty"));
    EXPECT_TRUE(fBox().entry->hot) << "the entry keeps the keyboard";
    EXPECT_EQ(fFileNames(), std::vector<std::u16string>{u"Ann"});
    fCapture("players_name_empty.png");
    fKey(ESCAPE);
    fBoxGone();
    EXPECT_EQ(m.currentScreen, PLAYERS_SCREEN) << "the Escape that answered the box does not close the list";
}

TEST_F(PlayersScreenGl, DeleteAsksFirstCancelKeepsOkRemoves) {
    fOpenList();
    MAHJONG_GAME_MANAGER& m = fManager();
    MAHJONG_PLAYERS_SCREEN& list = fList();
    fAdd("Bob");
    fBoxGone();
    fAdd("Cleo");
    fBoxGone();
    ASSERT_EQ(list.rows.size(), 3u);
    // Selects Cleo at index 2 so that removing Bob at index 1 has to shift the selection to 1.
    // With a row above Bob selected, the shift would go untested.
    fClick(*list.rows[2].button);

    fClick(*list.rows[1].remove);
    ASSERT_TRUE(fBox().fVisible());
    EXPECT_FALSE(fBox().entryOn);
    EXPECT_EQ(fBox().text, m.fText("deleteplayer") + u"\nBob?");
    fBoxSettled();
    fCapture("players_delete_question.png");
    fKey(ESCAPE);
    fBoxGone();
    EXPECT_EQ(fFileNames(), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cleo"})) << "cancel deletes nothing";
    EXPECT_EQ(list.rows.size(), 3u);

    fClick(*list.rows[1].remove);
    fBoxSettled();
    fKey(ENTER);
    fBoxGone();
    EXPECT_EQ(fRowNames(), (std::vector<std::u16string>{u"Ann", u"Cleo"}));
    EXPECT_EQ(fFileNames(), (std::vector<std::u16string>{u"Ann", u"Cleo"}));
    EXPECT_EQ(list.selected, 1) << "the selection follows Cleo up";
    EXPECT_FLOAT_EQ(list.rows[1].button->node->position.y, list.fRowY(1)) << "the rows below move up";

    // A file that cannot be read: nothing is deleted, and it says so.
    const std::string path = fPlayerFilePath();
    const std::string aside = path + ".aside";
    // Moves the real file aside and puts a folder at its path, so the path exists but cannot be
    // loaded as XML.
    ASSERT_EQ(std::rename(path.c_str(), aside.c_str()), 0);
    ASSERT_TRUE(KOR::fPlatformMakeFolder(path));
    fClick(*list.rows[0].remove);
    fBoxSettled();
    fKey(ENTER);
    fBoxGone();
    EXPECT_TRUE(harness->log.fHasLine("xml doc is NULL!"));
    EXPECT_EQ(list.rows.size(), 2u);
    // The folder has to go before the file can be renamed back to its path; the names are then
    // read again to show that the failed delete changed nothing.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_EQ(std::rename(aside.c_str(), path.c_str()), 0);
    EXPECT_EQ(fFileNames(), (std::vector<std::u16string>{u"Ann", u"Cleo"}));

    // Escape confirms the list: Cleo becomes current.
    fKey(ESCAPE);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == TITLE_SCREEN; }));
    EXPECT_EQ(m.player.name, u"Cleo");
    EXPECT_EQ(fLastPlayer(), u"Cleo");
}

TEST_F(PlayersScreenGl, DeletingTheLastPlayerAsksForANameAtOnce) {
    fOpenList();
    MAHJONG_GAME_MANAGER& m = fManager();
    MAHJONG_PLAYERS_SCREEN& list = fList();
    fClick(*list.rows[0].remove);
    fBoxSettled();
    fKey(ENTER);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_TRUE(fFileNames().empty());
    // There is no fBoxGone after the answer, unlike in the other deletions: with no players left
    // the box must be up again at once, so waiting for it to vanish would time out.
    ASSERT_TRUE(fBox().fVisible());
    EXPECT_TRUE(fBox().entryOn) << "the box asks for a new name";
    EXPECT_EQ(fBox().text, m.fText("typenewplname"));
    EXPECT_FLOAT_EQ(list.addButton->node->position.y, list.fRowY(0)) << "the add button takes the first row's place";
    fBoxSettled();
    fType("Dana");
    fKey(ENTER);
    fBoxGone();
    EXPECT_EQ(fRowNames(), std::vector<std::u16string>{u"Dana"});
    EXPECT_EQ(list.selected, 0) << "the only player is selected";
    // The box is gone by now, so this Enter reaches the list and confirms it.
    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == TITLE_SCREEN; }));
    EXPECT_EQ(m.player.name, u"Dana");
}

TEST_F(PlayersScreenGl, HostileNamesAreStoredAndShownExactlyOrCut) {
    fOpenList();
    MAHJONG_PLAYERS_SCREEN& list = fList();
    struct Case {
        const char* label;
        std::string typed;
        std::u16string stored;  // empty: the length is checked instead
    };
    // The control character case types five characters, X, 0x01, Y, tab and Z, and expects the
    // three letters to remain. The long case types twice MAX_NAME.
    const Case cases[] = {
        {"markup", "\"<A&b>'", u"\"<A&b>'"},
        {"control characters", std::string("X\x01Y\tZ"), u"XYZ"},
        {"very long", std::string(2 * SELECT_PLAYER_MSG_BOX::MAX_NAME, 'W'), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fAdd(c.typed);
        fBoxGone();
        // An added player takes the last row, so the back of the list is the name just typed.
        const std::u16string added = list.rows.back().name;
        if (!c.stored.empty()) {
            EXPECT_EQ(added, c.stored);
        } else {
            EXPECT_GT(added.size(), 0u);
            EXPECT_LE(added.size(), static_cast<size_t>(SELECT_PLAYER_MSG_BOX::MAX_NAME))
                << "the entry takes no more than fits";
            // The typed name is a single repeated letter, so whatever length the entry cuts it to,
            // the expected text can be built from the length alone.
            EXPECT_EQ(added, std::u16string(added.size(), u'W'));
        }
        EXPECT_EQ(fFileNames().back(), added) << "the file holds what the row shows";
        EXPECT_EQ(fLastPlayer(), u"Ann");
        // Loads the player by name from the file, which shows that the stored name can also be
        // found again, markup included.
        EXPECT_EQ(MAHJONG_PLAYER(fPlayerFilePath(), added).name, added);
    }
    fCapture("players_hostile_names.png");
}

// More players than the board's seven rows: the list scrolls (its arrows, the Up and Down keys past
// the rows in view), the add button standing after the last row, and every player can be chosen.
TEST_F(PlayersScreenGl, MorePlayersThanRowsScrollAndEachCanBeChosen) {
    fOpenList();
    MAHJONG_GAME_MANAGER& m = fManager();
    MAHJONG_PLAYERS_SCREEN& list = fList();
    for (const char16_t* name : {u"B", u"C", u"D", u"E", u"F"}) {
        MAHJONG_PLAYER other;
        other.fReset(name);
        ASSERT_EQ(other.fSave(fPlayerFilePath()), 1);
    }
    ASSERT_EQ(fSetLastPlayer(fPlayerFilePath(), u"Ann"), 1);
    list.fRebuild();
    EXPECT_EQ(list.selected, 0) << "the rebuilt list keeps its selection";
    EXPECT_FALSE(list.fScrolls());
    fAdd("G");
    fBoxGone();
    ASSERT_EQ(list.rows.size(), static_cast<size_t>(MAHJONG_PLAYERS_SCREEN::ROOM));
    EXPECT_TRUE(list.fScrolls()) << "seven rows and the add button do not fit";
    EXPECT_TRUE(list.fAddShown()) << "the view followed the new row and the add button after it";
    EXPECT_FLOAT_EQ(list.addButton->node->position.y, list.fRowY(MAHJONG_PLAYERS_SCREEN::ROOM - 1));
    EXPECT_FLOAT_EQ(list.rows.back().button->node->position.y, list.fRowY(MAHJONG_PLAYERS_SCREEN::ROOM - 2));
    EXPECT_LE(list.fRowY(MAHJONG_PLAYERS_SCREEN::ROOM - 1),
              fWindowHeight() / 2.0f - 139.0f + 6 * list.fRowSpacing() + 0.01f);
    for (const char* name : {"H", "I"}) {
        ASSERT_TRUE(list.fAddShown());
        fAdd(name);
        fBoxGone();
    }
    ASSERT_EQ(list.rows.size(), 9u);
    EXPECT_EQ(fFileNames(), (std::vector<std::u16string>{u"Ann", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I"}));
    fCapture("players_scrolled.png");

    // Back to the top, one row a click or a key (Up on the up arrow the mouse left the focus on);
    // the arrow at the end does nothing more.
    for (int i = 0; i < 2; ++i) fClick(*list.upButton);
    fKey(KEY_UP);
    EXPECT_EQ(list.first, 0);
    fKey(KEY_UP);
    EXPECT_EQ(list.first, 0);
    EXPECT_FALSE(list.fShown(MAHJONG_PLAYERS_SCREEN::ROOM)) << "the eighth row is out of view";
    EXPECT_FALSE(list.fAddShown());
    fCapture("players_top.png");
    // Down past the last row in view scrolls a row, and the keys land on the row that came in.
    m.focus.fFocus(list.rows[MAHJONG_PLAYERS_SCREEN::ROOM - 1].button.get());
    fKey(KEY_DOWN);
    EXPECT_EQ(list.first, 1);
    EXPECT_TRUE(m.focus.fFocused(list.rows[MAHJONG_PLAYERS_SCREEN::ROOM].button.get()));
    fClick(*list.downButton);
    EXPECT_EQ(list.first, 2);
    EXPECT_TRUE(list.fShown(8));
    EXPECT_FALSE(list.fShown(1));
    // A click where a row above the view would stand finds nothing: rows out of view do not answer.
    fClickAt(fWindowWidth() / 2.0f, list.fRowY(-1));
    EXPECT_EQ(list.selected, 0);
    fClick(*list.rows[8].button);
    EXPECT_EQ(list.selected, 8);
    fClick(*list.okButton);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == TITLE_SCREEN; }));
    EXPECT_EQ(m.player.name, u"I") << "the ninth player can be chosen";

    // Opened again, the view shows the current player's row.
    fClick(*fTitle().players);
    ASSERT_TRUE(fRunUntil([&] { return !list.boardSlide.active; }));
    EXPECT_EQ(list.selected, 8);
    EXPECT_TRUE(list.fShown(8));
}

TEST_F(PlayersScreenGl, OkOnTheCurrentPlayerKeepsTheProfile) {
    fOpenList();
    MAHJONG_GAME_MANAGER& m = fManager();
    MAHJONG_PLAYERS_SCREEN& list = fList();
    m.player.money = 777;  // not in the file: a reload would lose it
    ASSERT_EQ(list.selected, 0);
    fClick(*list.okButton);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == TITLE_SCREEN; }));
    EXPECT_EQ(m.player.money, 777) << "no reload for the same player";
    EXPECT_TRUE(harness->log.fHasLine("SAVE ACCESS"));
}

// A name stands in the middle of its plate: the band from its capitals' tops to its baseline is
// centred on the row, not drawn in the plate's upper half.
TEST_F(PlayersScreenGl, ANameIsCentredOnItsPlate) {
    fOpenList("NNN");
    MAHJONG_PLAYERS_SCREEN& list = fList();
    ASSERT_EQ(list.rows.size(), 1u);
    harness->fAt(harness->pass, [this] { harness->platform.fMouseMove(20, 400); });
    fRun(3);
    app->fpsLimit = 0;
    fRun(1);
    app->fpsLimit = framesPerSecond;
    KC_FRAME_PIXELS frame;
    ASSERT_TRUE(fReadFrame(frame));
    const int centreX = static_cast<int>(list.rows[0].button->node->position.x);
    const int rowY = static_cast<int>(list.rows[0].button->node->position.y);
    const int half = static_cast<int>(list.rows[0].button->shape.height / 2.0f);
    // The name's golden pixels, in a strip narrower than the name so that the plate's frame is left out.
    int top = -1, bottom = -1;
    for (int y = rowY - half + 4; y <= rowY + half - 4; ++y)
        for (int x = centreX - 12; x <= centreX + 12; ++x) {
            const uint32_t p = frame.fAt(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (r > 180 && g > 150 && r > b + 40) {
                if (top < 0) top = y;
                bottom = y;
            }
        }
    ASSERT_GE(top, 0) << "the name is drawn";
    EXPECT_NEAR((top + bottom) / 2.0f, static_cast<float>(rowY), 2.5f) << "ink from " << top << " to " << bottom;
}

}  // namespace
