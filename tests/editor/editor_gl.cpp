// The level editor through the real game loop (--editor): strokes, levels, save and load, undo, the
// live check, the test report and playing the level; and levels played from a file (--level).
#include <pugixml.hpp>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/input.h"
#include "engine/core/key_codes.h"
#include "engine/core/utf.h"
#include "engine/gui/gui_textbox.h"
#include "engine/gui/push_button.h"
#include "engine/gui/toggle_button.h"
#include "engine/platform/files.h"
#include "engine/core/globals.h"
#include "engine/resources/resource_loader.h"
#include "game/board/chip.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/game_panel.h"
#include "game/editor/editor_menu.h"
#include "game/editor/level_editor.h"
#include "game/screens/editor_screen.h"
#include "game/screens/level_play.h"
#include "game/screens/message_box.h"
#include "game/screens/own_level_screen.h"
#include "tests/harness/game_gl_test.h"

namespace {

using KOR::KC_VEC2;

// Binary mode hands over the bytes as they lie on disk, which the save, load and save again
// comparison depends on. A file that cannot be opened gives an empty string and no error, so the
// palette test checks that the file exists before it reads it.
std::string fReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class EDITOR_TEST : public KOR::KC_GAME_GL_TEST {
protected:
    EDITOR_TEST() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}
    // The command line's request, in place before the game's init as the program has it.
    void fFillSlots() override {
        KC_GAME_GL_TEST::fFillSlots();
        gGame.request = startRequest;
    }
    MAHJONG_START_REQUEST startRequest;
    // Starts the game as --editor [name] would and runs it to the editor.
    void fStartEditor(const std::string& name = "") {
        gGame.request.editor = true;
        gGame.request.editorLevel = name;
        fRunStarted();
        ASSERT_EQ(fManager().currentScreen, EDITOR_SCREEN);
        ASSERT_NE(fEditor(), nullptr);
        fRun(2);
    }
    void fRunStarted() {
        for (int i = 0; i < 10 && gGame.loadingPercent < 20; ++i) fRun(1);
        fManager().player.fullScreen = false;
        for (int i = 0; i < 400 && !gGame.started; ++i) fRun(1, 100);
        ASSERT_TRUE(gGame.started);
    }
    MAHJONG_LEVEL_EDITOR* fEditor() {
        auto* screen = static_cast<MAHJONG_EDITOR_SCREEN*>(fManager().fScreen(EDITOR_SCREEN));
        return screen ? screen->editor.get() : nullptr;
    }
    MAHJONG_LAYOUT& fBoard() { return *fEditor()->layout; }
    MAHJONG_EDITOR_MENU& fMenu() { return *fEditor()->menu; }
    // The screen point of grid point (gx, gy) in half-tile steps from the board's origin, nudged
    // inside its cell so that it snaps back onto it.
    KC_VEC2 fPoint(int gx, int gy) {
        const KC_VEC2 p = fBoard().fGridToScreen(static_cast<float>(gx), static_cast<float>(gy));
        return {p.x + 3.0f, p.y + 3.0f};
    }
    // A stroke with a mouse button over the grid points, one point per update.
    void fStroke(const std::vector<std::pair<int, int>>& points, int button = 1) {
        const KC_VEC2 first = fPoint(points.front().first, points.front().second);
        harness->fAt(harness->pass, [this, first, button] {
            harness->platform.fMouseMove(static_cast<int>(first.x), static_cast<int>(first.y));
            harness->platform.fKeyDown(button);
        });
        fRun(1);
        for (size_t i = 1; i < points.size(); ++i) {
            const KC_VEC2 p = fPoint(points[i].first, points[i].second);
            harness->fAt(harness->pass,
                         [this, p] { harness->platform.fMouseMove(static_cast<int>(p.x), static_cast<int>(p.y)); });
            fRun(1);
        }
        harness->fAt(harness->pass, [this, button] { harness->platform.fKeyUp(button); });
        fRun(2);
    }
    void fCtrlKey(int key) {
        harness->fAt(harness->pass, [this] { harness->platform.fKeyDown(KOR::KEY_CTRL); });
        harness->fAt(harness->pass + 1, [this, key] { harness->platform.fKeyDown(key); });
        harness->fAt(harness->pass + 2, [this, key] { harness->platform.fKeyUp(key); });
        harness->fAt(harness->pass + 3, [this] { harness->platform.fKeyUp(KOR::KEY_CTRL); });
        fRun(5);
    }
    // The tiles at grid point (gx, gy), lowest first.
    std::vector<int> fLevelsAt(int gx, int gy) {
        const KC_VEC2 p = fBoard().fGridToScreen(static_cast<float>(gx), static_cast<float>(gy));
        std::vector<int> levels;
        for (const MAHJONG_CHIP* c : fBoard().chips)
            if (c->pos.x == p.x && c->pos.y == p.y) levels.push_back(c->level);
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    void fTypeInto(KOR::KC_GUI_TEXTBOX& box, const std::string& text) {
        fClickAt(box.node.position.x, box.node.position.y);
        fType(text);
        // A click on the menu's back takes the keyboard away from the box again.
        fClickAt(20.0f, 300.0f);
    }
    // A check box takes a press only once the pointer has come over it.
    void fClickBox(const KOR::KC_TOGGLE_BUTTON& box) {
        const int x = static_cast<int>(box.node.position.x), y = static_cast<int>(box.node.position.y);
        harness->fAt(harness->pass, [this, x, y] { harness->platform.fMouseMove(x, y); });
        fRun(1);
        fClickAt(box.node.position.x, box.node.position.y);
    }
    std::string fLevelsFolder() { return home.path + "/Documents/Quillwork/Amberfall/levels"; }
};

// A stroke adds at most one tile per stack, at the height its first point sets: the first drag
// lays level 0 on empty ground, and the same drag again lays level 1 on those three tiles, making
// six.
TEST_F(EDITOR_TEST, DragsPaintOneLevelAtATimeAndAHigherStackStopsThem) {
    fStartEditor();
    EXPECT_TRUE(harness->log.fHasLine("start editor menu constructor! "));
    fStroke({{2, 2}, {4, 2}, {6, 2}});
    ASSERT_EQ(fBoard().chips.size(), 3u);
    for (int x : {2, 4, 6}) EXPECT_EQ(fLevelsAt(x, 2), std::vector<int>{0}) << x;
    fStroke({{2, 2}, {4, 2}, {6, 2}});
    ASSERT_EQ(fBoard().chips.size(), 6u);
    for (int x : {2, 4, 6}) EXPECT_EQ(fLevelsAt(x, 2), (std::vector<int>{0, 1})) << x;
    EXPECT_EQ(fBoard().currentLevel, 1);

    // From a one-tile stack over the two-tile stacks and on to empty ground: only the start paints.
    fStroke({{10, 2}});
    // The stroke starts on a stack of one, so it paints level 1. The stack at (6, 2) already has
    // two tiles and (14, 2) has none, so neither offers the height the stroke began on.
    fStroke({{10, 2}, {6, 2}, {14, 2}});
    EXPECT_EQ(fLevelsAt(10, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(fLevelsAt(6, 2), (std::vector<int>{0, 1}));
    EXPECT_TRUE(fLevelsAt(14, 2).empty());
    fCapture("editor_in_progress.png");
}

// The stacks are 2, 2 and 1 tiles high. The erasing stroke begins on a level 1 tile and so takes
// level 1 tiles: the first two stacks drop to one, and the third keeps its level 0 tile.
TEST_F(EDITOR_TEST, RightDragErasesTheTopTilesOfItsStrokeLevel) {
    fStartEditor();
    fStroke({{2, 4}, {4, 4}, {6, 4}});
    fStroke({{2, 4}, {4, 4}});
    ASSERT_EQ(fBoard().chips.size(), 5u);
    fStroke({{2, 4}, {4, 4}, {6, 4}}, KOR::KEY_RIGHT_BUTTON);
    EXPECT_EQ(fLevelsAt(2, 4), std::vector<int>{0});
    EXPECT_EQ(fLevelsAt(4, 4), std::vector<int>{0});
    EXPECT_EQ(fLevelsAt(6, 4), std::vector<int>{0}) << "a lower stack is not part of the stroke";
}

TEST_F(EDITOR_TEST, LevelKeysStopAtTheirEnds) {
    fStartEditor();
    fKey(KOR::KEY_NUMPAD_MINUS);
    EXPECT_EQ(fBoard().currentLevel, 0);
    // Three separate strokes are needed for a stack of three, since one stroke adds a single tile
    // to a stack.
    fStroke({{2, 2}});
    fStroke({{2, 2}});
    fStroke({{2, 2}});
    ASSERT_EQ(fBoard().highestLevel, 2);
    ASSERT_EQ(fBoard().currentLevel, 2);
    fKey(KOR::KEY_NUMPAD_PLUS);
    EXPECT_EQ(fBoard().currentLevel, 2) << "no level above the highest";
    // Level 2 goes down to 1 by the menu's button and to 0 by the key, so both ways of changing
    // the level are tried.
    fClick(*fMenu().levelDown);
    fKey(KOR::KEY_NUMPAD_MINUS);
    EXPECT_EQ(fBoard().currentLevel, 0);
    fKey(KOR::KEY_NUMPAD_MINUS);
    EXPECT_EQ(fBoard().currentLevel, 0) << "no level below 0";
    // Painting on the level shown: the stack's level-0 tile is the top one seen.
    fStroke({{2, 2}});
    // Level 1 appears twice because the list counts tiles: the one already in the stack and the
    // one just laid on the level 0 tile. Painting also moves the current level to 1, so a single
    // step up then reaches 2.
    EXPECT_EQ(fLevelsAt(2, 2), (std::vector<int>{0, 1, 1, 2}));
    fClick(*fMenu().levelUp);
    EXPECT_EQ(fBoard().currentLevel, 2);
}

// The tile count tells which strokes are in force: 3 and 2 make 5, one undo leaves 3, a second
// leaves 0. Undo by single tile would show 4 after the first Ctrl+Z.
TEST_F(EDITOR_TEST, UndoAndRedoTakeWholeStrokes) {
    fStartEditor();
    fStroke({{2, 2}, {4, 2}, {6, 2}});
    fStroke({{2, 6}, {4, 6}});
    ASSERT_EQ(fBoard().chips.size(), 5u);
    fCtrlKey('Z');
    EXPECT_EQ(fBoard().chips.size(), 3u);
    fCtrlKey('Z');
    EXPECT_EQ(fBoard().chips.size(), 0u);
    fCtrlKey('Z');
    EXPECT_EQ(fBoard().chips.size(), 0u) << "nothing left to undo";
    fCtrlKey('Y');
    EXPECT_EQ(fBoard().chips.size(), 3u);
    // The two-tile stroke is still waiting to be redone at this moment. If the erasing stroke did
    // not drop it, the next Ctrl+Y would bring those tiles back and the count would not stay at 2.
    fStroke({{2, 2}}, KOR::KEY_RIGHT_BUTTON);
    EXPECT_EQ(fBoard().chips.size(), 2u);
    fCtrlKey('Y');
    EXPECT_EQ(fBoard().chips.size(), 2u) << "a new stroke ends the redo";
    fCtrlKey('Z');
    EXPECT_EQ(fBoard().chips.size(), 3u) << "an erasing stroke is undone too";
}

TEST_F(EDITOR_TEST, TheLiveCheckMarksAnOddCountAndAFloatingTile) {
    fStartEditor();
    fStroke({{10, 4}});
    // Reads the editor's fault list anew on each call, so the same question can be asked before
    // and after a stroke or an undo.
    auto has = [this](LEVELCHECK::PLACEMENT_FAULT::KIND kind) {
        for (const auto& f : fEditor()->faults)
            if (f.kind == kind) return true;
        return false;
    };
    EXPECT_TRUE(has(LEVELCHECK::PLACEMENT_FAULT::ODD_COUNT));
    // Half a tile to the right of the tile lies on it only by half: the new tile floats.
    fStroke({{11, 4}});
    // Tiles are two grid steps wide, so one at 11 overlaps the one at 10 and is placed on level 1.
    // With two tiles the count is even again, which clears the first fault while the second
    // appears.
    ASSERT_EQ(fLevelsAt(11, 4), std::vector<int>{1});
    EXPECT_FALSE(has(LEVELCHECK::PLACEMENT_FAULT::ODD_COUNT));
    EXPECT_TRUE(has(LEVELCHECK::PLACEMENT_FAULT::FLOATING));
    ASSERT_EQ(fEditor()->marked.size(), 1u);
    EXPECT_EQ(fEditor()->marked.front()->level, 1);
    harness->fAt(harness->pass, [this] { harness->platform.fMouseMove(600, 500); });
    fRun(1);
    fCapture("editor_fault_marked.png");
    fCtrlKey('Z');
    EXPECT_FALSE(has(LEVELCHECK::PLACEMENT_FAULT::FLOATING));
    EXPECT_TRUE(fEditor()->marked.empty());
}

TEST_F(EDITOR_TEST, PaletteToolsAndBoxesAreSavedAndLoadedBackByteForByte) {
    fStartEditor();
    fClick(*fMenu().paletteButton);
    ASSERT_TRUE(fMenu().paletteOpen);
    fCapture("editor_palette_open.png");
    // The click position comes from the menu's own function, so the test follows the palette if
    // its entries move.
    const KC_VEC2 dragon = MAHJONG_EDITOR_MENU::fEntryCentre(27);
    fClickAt(dragon.x, dragon.y);
    EXPECT_FALSE(fMenu().paletteOpen);
    EXPECT_EQ(fMenu().selectedEntry, 27);
    EXPECT_TRUE(harness->log.fHasLine(" tile # 27"));
    fStroke({{2, 2}, {4, 2}});
    fClick(*fMenu().paletteButton);
    // Going back to the free entry ends the choice of tile 27. Otherwise the four tiles painted
    // next would be fixed as well, and the file would hold six fixed tiles instead of two.
    const KC_VEC2 free = MAHJONG_EDITOR_MENU::fEntryCentre(MAHJONG_LAYOUT::FREE_TILE);
    fClickAt(free.x, free.y);
    fKey('3');
    fStroke({{6, 2}, {8, 2}});
    fKey('1');
    fStroke({{6, 6}, {8, 6}});
    fClickBox(*fMenu().suitBoxes[SUIT_WINDS]);
    fTypeInto(*fMenu().taskBoxes[0], "2.30");
    fClickBox(*fMenu().kindBoxes[0][MAHJONG_EDITOR_MENU::KIND_TIME]);
    fTypeInto(*fMenu().countBox, "2");
    fTypeInto(*fMenu().nameBox, "mine");
    fClick(*fMenu().save);
    const std::string path = fLevelsFolder() + "/mine.xml";
    // As these tests use it, a path kind of 1 stands for a file that is there and 0 for nothing at
    // that path.
    ASSERT_EQ(KOR::fPlatformPathKind(path), 1) << "saved beside player.xml";
    const std::string saved = fReadAll(path);

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(saved.c_str()));
    EXPECT_EQ(document.child("tiles").attribute("specsTotal").as_int(), 2);
    EXPECT_EQ(std::string(document.child("extratask1").attribute("type").value()), "time");
    // In pugixml, empty() on an attribute means that it is absent, not that its value is blank.
    // The counts below use the same test, adding 1 for each tile that carries the attribute
    // whatever its value.
    EXPECT_TRUE(document.child("suits").attribute("winds").empty());
    int fixed = 0, special = 0, bonus = 0;
    for (pugi::xml_node tile : document.child("tiles").children("tile")) {
        fixed += !tile.attribute("fixed").empty();
        special += !tile.attribute("isspecial").empty();
        bonus += !tile.attribute("isbonus").empty();
        EXPECT_EQ(tile.attribute("posx").as_double(), std::floor(tile.attribute("posx").as_double()))
            << "on the board's grid";
    }
    EXPECT_EQ(fixed, 2);
    EXPECT_EQ(special, 2);
    EXPECT_EQ(bonus, 2);

    fClick(*fMenu().clear);
    ASSERT_TRUE(fBoard().chips.empty());
    // The box is clicked a second time after the save, so the menu need not agree with the file
    // any more; the second save matches only if the load brings the settings back along with the
    // tiles.
    fClickBox(*fMenu().suitBoxes[SUIT_WINDS]);
    fClick(*fMenu().load);
    EXPECT_EQ(fBoard().chips.size(), 6u);
    fClick(*fMenu().save);
    EXPECT_EQ(fReadAll(path), saved) << "a level loaded and saved again is the same file";
    // The whole load is one undo step, so a single Ctrl+Z goes from six tiles back to the cleared
    // board.
    fCtrlKey('Z');
    EXPECT_TRUE(fBoard().chips.empty()) << "a load is taken back too";
}

TEST_F(EDITOR_TEST, ACareerLevelOpensAsAStartAndIsSavedUnderTheDesignersName) {
    fStartEditor("pk3lv7");
    const size_t tiles = fBoard().chips.size();
    ASSERT_GT(tiles, 0u);
    // The career level's parsed file was read into the board, not kept.
    const KOR::KC_RESOURCE* file = KOR::gLoader->fFindResource("pk3lv7.xml");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->subscribers, 0);
    EXPECT_EQ(fMenu().fName(), "pk3lv7");
    fClick(*fMenu().clear);
    fCtrlKey('Z');
    ASSERT_EQ(fBoard().chips.size(), tiles) << "even clear is undone";
    // The name box's text names the file; a name that would leave the folder saves nothing.
    fMenu().fSetName("../escape");
    fClick(*fMenu().save);
    EXPECT_EQ(KOR::fPlatformPathKind(home.path + "/Documents/Quillwork/Amberfall/escape.xml"), 0);
    EXPECT_NE(fEditor()->status.find("Not saved"), std::string::npos);
    fMenu().fSetName("my pond");
    fClick(*fMenu().save);
    ASSERT_EQ(KOR::fPlatformPathKind(fLevelsFolder() + "/my pond.xml"), 1);
    fMenu().fSetName("nothing here");
    fClick(*fMenu().load);
    EXPECT_TRUE(harness->log.fHasLine("File doesn't exist " + fLevelsFolder() + "/nothing here.xml"));
    EXPECT_EQ(fBoard().chips.size(), tiles) << "a failed load keeps the board";
}

TEST_F(EDITOR_TEST, F5ReportsTheDealsAndF6PlaysTheLevelUntilEscape) {
    fStartEditor();
    fKey('3');
    fStroke({{2, 2}, {4, 2}});
    fKey('2');
    fStroke({{6, 2}, {8, 2}, {10, 2}, {12, 2}});
    ASSERT_TRUE(fEditor()->faults.empty()) << fEditor()->faults.front().text;
    const KOR::KC_RESOURCE* balance = KOR::gLoader->fFindResource("balance.xml");
    ASSERT_NE(balance, nullptr);
    const int balanceHolders = balance->subscribers;
    fKey(KOR::KEY_F5);
    ASSERT_TRUE(fEditor()->reportShown);
    EXPECT_EQ(balance->subscribers, balanceHolders) << "the test reads the balance, it does not keep it";
    bool deals = false, suggestion = false;
    for (const std::string& line : fEditor()->report) {
        deals = deals || line == "Deals: 50 of 50 dealt without a fall-back";
        suggestion = suggestion || line.rfind("Suggested tasks: moves ", 0) == 0;
    }
    EXPECT_TRUE(deals);
    EXPECT_TRUE(suggestion);
    fCapture("editor_test_report.png");
    fKey(KOR::KEY_F5);
    EXPECT_FALSE(fEditor()->reportShown);

    const MAHJONG_LEVEL_EDITOR::TILES before = fEditor()->fTiles();
    fKey(KOR::KEY_F6);
    ASSERT_EQ(fManager().currentScreen, OWN_LEVEL_SCREEN);
    auto* own = static_cast<MAHJONG_OWN_LEVEL_SCREEN*>(fManager().fScreen(OWN_LEVEL_SCREEN));
    ASSERT_TRUE(own->play);
    EXPECT_EQ(own->play->layout->chips.size(), 6u);
    EXPECT_FALSE(own->play->layout->careerLevel);
    fRun(20);
    fCapture("editor_play.png");
    fKey(ESCAPE);
    ASSERT_EQ(fManager().currentScreen, EDITOR_SCREEN);
    EXPECT_TRUE(fEditor()->fTiles() == before) << "the level comes back unchanged";
    EXPECT_TRUE(app->running) << "the Escape that left the play does not end the editor";
}

// --level FILE
class LEVEL_FILE_TEST : public EDITOR_TEST {
protected:
    // Takes the place of fStartEditor for this fixture: the start must lead to the own level
    // screen, which is also where a file that cannot be played is reported.
    void fStartLevel(const std::string& path) {
        gGame.request.levelFile = path;
        fRunStarted();
        ASSERT_EQ(fManager().currentScreen, OWN_LEVEL_SCREEN);
        fRun(2);
    }
    MAHJONG_OWN_LEVEL_SCREEN& fOwn() {
        return *static_cast<MAHJONG_OWN_LEVEL_SCREEN*>(fManager().fScreen(OWN_LEVEL_SCREEN));
    }
    // A member of the fixture, so it lives as long as the test object and keeps its files when a
    // test calls TearDown and SetUp itself.
    KOR::KC_TEMP_FOLDER files;
};

// --editor and --level skip the splashes, the clip and the title: the screen asked for opens as
// soon as the loading steps have run.
TEST_F(LEVEL_FILE_TEST, TheEditorAndALevelOpenAsSoonAsTheGameHasLoaded) {
    const std::string path = files.path + "/pair.xml";
    std::ofstream(path) << "<tiles><tile posx=\"10\" posy=\"6\" level=\"0\" isspecial=\"true\"/>"
                           "<tile posx=\"14\" posy=\"6\" level=\"0\" isspecial=\"true\"/></tiles>";
    for (const bool editor : {true, false}) {
        SCOPED_TRACE(editor ? "--editor" : "--level");
        startRequest.editor = editor;
        startRequest.levelFile = editor ? "" : path;
        fRestartProgram();
        ASSERT_TRUE(fRunUntil([] { return gGame.started; }, 40));
        EXPECT_LE(harness->pass, 12) << "updates of 40 ms before the screen asked for";
        EXPECT_EQ(fManager().currentScreen, editor ? EDITOR_SCREEN : OWN_LEVEL_SCREEN);
        EXPECT_TRUE(harness->log.fHasLine(editor ? "Level editor ready" : "Level " + path + " (outside the career)"));
        for (const char* picture : {"spl1.jpg", "spl2.jpg", "intro.ogv"})
            EXPECT_EQ(harness->log.text.find(picture), std::string::npos) << picture << " is not even loaded";
    }
}

TEST_F(LEVEL_FILE_TEST, AMissingOrDamagedFileIsToldOnScreenAndInTheLog) {
    // Three different failures: no file, text cut off in the middle of an attribute, and
    // well-formed XML without a single tile. The reason is a part of the message, not the whole of
    // it.
    struct CASE {
        const char* file;
        const char* content;  // null: no file at all
        const char* reason;
    } cases[] = {
        {"missing.xml", nullptr, "the file does not exist"},
        {"damaged.xml", "<tiles><tile posx=\"1\" posy=", "the file is damaged"},
        {"empty.xml", "<tiles/>", "tiles to deal"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = files.path + "/" + c.file;
        // The stream is a temporary and closes at the end of this statement, so the content is on
        // disk before the game starts. The tests below write their levels the same way.
        if (c.content) std::ofstream(path) << c.content;
        // The framework has already called SetUp for the first case. The later ones need a fresh
        // game, because the level file is requested at the start; the framework's own TearDown
        // then ends the last one.
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        fStartLevel(path);
        ASSERT_TRUE(fManager().messageBox->fVisible());
        std::string shown = KOR::fToUtf8(fManager().messageBox->text);
        // The message may be broken into lines anywhere between words, so line breaks become
        // spaces before the reason is searched for.
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        EXPECT_NE(shown.find(c.file), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
        // The leading line break demands that the message begins a line of the log. The search
        // stops before the reason, which the box has already shown.
        EXPECT_NE(harness->log.text.find("\nLevel file " + path + " cannot be played: "), std::string::npos);
        if (&c == &cases[1]) {
            fRun(30);  // the box has slid in
            fCapture("level_file_damaged.png");
        }
        fKey(ENTER);
        fRun(4);
        EXPECT_EQ(fManager().currentScreen, TITLE_SCREEN) << "OK leads to the title";
    }
}

TEST_F(LEVEL_FILE_TEST, AValidFileIsPlayedWithoutPayingIntoTheProfile) {
    // Two special tiles side by side: one pair wins the level.
    const std::string path = files.path + "/duo.xml";
    // Both tiles have type 0 and nothing lies on or beside them, so they can be taken at once as a
    // pair, and with them the last special tile is gone.
    std::ofstream(path) << "<tiles><tile posx=\"10\" posy=\"6\" level=\"0\" type=\"0\" isspecial=\"true\"/>"
                           "<tile posx=\"14\" posy=\"6\" level=\"0\" type=\"0\" isspecial=\"true\"/></tiles>";
    const int money = fManager().player.money;
    fStartLevel(path);
    ASSERT_FALSE(fManager().messageBox->fVisible());
    MAHJONG_LAYOUT& board = *fOwn().play->layout;
    ASSERT_EQ(board.chips.size(), 2u);
    ASSERT_TRUE(fRunUntil([&board] { return !board.fallIn.active; }));
    // Leaving the window pauses the level, as in the career.
    harness->fAt(harness->pass, [this] { harness->platform.fFocus(false); });
    fRun(2);
    EXPECT_TRUE(fOwn().play->panel->pauseMenuOpen);
    harness->fAt(harness->pass, [this] { harness->platform.fFocus(true); });
    fRun(2);
    // Must hold before the clicks below, which would otherwise meet the open pause menu instead of
    // the tiles.
    ASSERT_FALSE(fOwn().play->panel->pauseMenuOpen);
    // Both positions are read before the first click, while the board still holds the two tiles as
    // they landed.
    const KC_VEC2 a = board.chips[0]->fFacePosition(gTileMetrics), b = board.chips[1]->fFacePosition(gTileMetrics);
    fClickAt(a.x, a.y);
    fClickAt(b.x, b.y);
    ASSERT_TRUE(fRunUntil([this] { return fManager().messageBox->fVisible(); }));
    EXPECT_EQ(KOR::fToUtf8(fManager().messageBox->text), KOR::fToUtf8(fManager().fText("level_end")));
    EXPECT_EQ(fManager().player.money, money) << "nothing is paid outside the career";
    // For whole numbers this means at least as much as the profile has. The level is played on the
    // guest, so any pay goes there and the profile's money stays as it was.
    EXPECT_GT(fOwn().guest.money, money - 1);
    for (const auto& pack : fManager().player.levels)
        for (int stars : pack) EXPECT_LT(stars, 1);
}

TEST_F(LEVEL_FILE_TEST, ReplayAndMainMenuAskFirst) {
    // Four tiles apart from each other, all free; the two special ones win the level.
    const std::string path = files.path + "/four.xml";
    std::ofstream(path)
        << "<tiles><tile posx=\"10\" posy=\"6\" level=\"0\" isspecial=\"true\"/>"
           "<tile posx=\"20\" posy=\"6\" level=\"0\" isspecial=\"true\"/>"
           "<tile posx=\"10\" posy=\"16\" level=\"0\"/><tile posx=\"20\" posy=\"16\" level=\"0\"/></tiles>";
    fStartLevel(path);
    STORE_MESSAGE_BOX& box = *fManager().messageBox;
    ASSERT_FALSE(box.fVisible());
    MAHJONG_LEVEL_PLAY& play = *fOwn().play;
    MAHJONG_LAYOUT& board = *play.layout;
    ASSERT_EQ(board.chips.size(), 4u);
    ASSERT_TRUE(fRunUntil([&board] { return !board.fallIn.active; }));
    // A pair as dealt that leaves a special tile on the board, so the level goes on.
    const std::vector<MAHJONG_CHIP*>& order = board.dealOrder;
    MAHJONG_CHIP *a = nullptr, *b = nullptr;
    // The deal order holds partners next to each other, hence the step of 2. If the first pair is
    // both specials, the second, plain pair is taken; otherwise the first pair has at most one
    // special. Either way a special tile stays, and as there are only two, a suitable pair exists.
    for (size_t i = 0; i + 1 < order.size() && !a; i += 2)
        if (!(order[i]->isspecial && order[i + 1]->isspecial)) a = order[i], b = order[i + 1];
    ASSERT_NE(a, nullptr);
    fClickChip(a);
    fClickChip(b);
    ASSERT_TRUE(fRunUntil([&board] { return board.movesMade == 1 && board.chips.size() == 2u; }));

    // Replay asks restartlevel: Escape keeps the level as it is, OK deals it again.
    const auto ask = [&](std::unique_ptr<KOR::KC_PUSH_BUTTON> MAHJONG_GAME_PANEL::*button, const char* key) {
        fClick(*play.panel->menuButton);
        ASSERT_TRUE(play.panel->pauseMenuOpen);
        fClick(*(play.panel.get()->*button));
        ASSERT_TRUE(box.fVisible());
        EXPECT_EQ(KOR::fToUtf8(box.text), KOR::fToUtf8(fManager().fText(key)));
        fRun(30);  // the box has slid in
    };
    // An assertion that fails inside the helper leaves only the helper. The wrapper carries the
    // failure over to the test, which would otherwise go on without a box to answer.
    ASSERT_NO_FATAL_FAILURE(ask(&MAHJONG_GAME_PANEL::replayButton, "restartlevel"));
    fKey(ESCAPE);
    ASSERT_TRUE(fRunUntil([&box] { return !box.fVisible(); }));
    EXPECT_EQ(board.movesMade, 1);
    EXPECT_EQ(board.chips.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(ask(&MAHJONG_GAME_PANEL::replayButton, "restartlevel"));
    fKey(ENTER);
    // Waits for both the box to go and the new tiles to land. The checks after it read through the
    // references taken before the replay, so they count on the level being dealt into the same
    // layout object.
    ASSERT_TRUE(fRunUntil([&] { return !box.fVisible() && !board.fallIn.active; }));
    EXPECT_EQ(fManager().currentScreen, OWN_LEVEL_SCREEN);
    EXPECT_EQ(board.movesMade, 0) << "dealt afresh";
    EXPECT_EQ(board.chips.size(), 4u);

    // Main menu asks want2quit; OK leads to the title.
    ASSERT_NO_FATAL_FAILURE(ask(&MAHJONG_GAME_PANEL::mainMenuButton, "want2quit"));
    fKey(ENTER);
    // Waits on the manager alone, not on play or board, which belong to the screen being left.
    ASSERT_TRUE(fRunUntil([this] { return fManager().currentScreen == TITLE_SCREEN && fStill(); }));
    EXPECT_TRUE(app->running);
}

// Every key the board answers to, pressed while a text box has the keyboard: the text changes, the
// board, the tool and the level shown do not; with the keyboard given back the same keys act on
// the board again.
TEST_F(EDITOR_TEST, KeysGoToTheFocusedTextBoxAndOtherwiseToTheBoard) {
    fStartEditor();
    fStroke({{10, 4}, {12, 4}});
    fStroke({{10, 4}});
    ASSERT_EQ(fBoard().currentLevel, 1);
    const MAHJONG_LEVEL_EDITOR::TILES before = fEditor()->fTiles();
    KOR::KC_GUI_TEXTBOX& box = *fMenu().nameBox;
    fClickAt(box.node.position.x, box.node.position.y);
    ASSERT_TRUE(box.hot);
    fType("ab");
    struct KEY {
        int code;
        const char* typed;  // what the key types, or null
    } keys[] = {{'1', "1"}, {'3', "3"}, {KOR::KEY_NUMPAD_MINUS, "-"}, {KOR::KEY_NUMPAD_PLUS, "+"},
                {KOR::KEY_LEFT, nullptr}, {KOR::KEY_RIGHT, nullptr}, {KOR::KEY_UP, nullptr},
                {KOR::KEY_DOWN, nullptr}, {KOR::KEY_DELETE, nullptr}};
    for (const KEY& k : keys) {
        SCOPED_TRACE(k.code);
        const std::string text = fMenu().fName();
        if (k.typed) {
            harness->fAt(harness->pass, [this, k] {
                harness->platform.fKeyDown(k.code);
                harness->platform.fText(k.typed);
            });
            harness->fAt(harness->pass + 1, [this, k] { harness->platform.fKeyUp(k.code); });
            fRun(3);
            EXPECT_EQ(fMenu().fName().size(), text.size() + 1) << "the key types into the box";
        } else {
            fKey(k.code);
        }
        EXPECT_TRUE(fEditor()->fTiles() == before) << "the board stays as it was";
        EXPECT_EQ(fMenu().tool, MAHJONG_EDITOR_MENU::TOOL_NORMAL);
        EXPECT_EQ(fBoard().currentLevel, 1);
    }
    EXPECT_EQ(fMenu().fName(), "ab13-+") << "the caret went left and right again; Delete at the end erased nothing";
    fCtrlKey('Z');
    EXPECT_EQ(fMenu().fName(), "ab13-") << "Ctrl+Z takes back the typing";
    EXPECT_TRUE(fEditor()->fTiles() == before) << "and not the last stroke";
    fCtrlKey('Y');
    EXPECT_EQ(fMenu().fName(), "ab13-+");
    EXPECT_TRUE(fEditor()->fTiles() == before);

    fClickAt(20.0f, 300.0f);
    ASSERT_FALSE(box.hot);
    fKey('3');
    EXPECT_EQ(fMenu().tool, MAHJONG_EDITOR_MENU::TOOL_SPECIAL);
    fKey(KOR::KEY_NUMPAD_MINUS);
    EXPECT_EQ(fBoard().currentLevel, 0);
    fKey(KOR::KEY_RIGHT);
    EXPECT_FALSE(fEditor()->fTiles() == before) << "the arrows move the tiles";
    fCtrlKey('Z');
    EXPECT_TRUE(fEditor()->fTiles() == before);
}

// A level keeps its room: the editor shows the room a level names, saves the room it shows, and the
// level is played in it, from F6 and from --level.
TEST_F(EDITOR_TEST, ALevelKeepsItsRoomThroughTheEditorAndIntoPlay) {
    fStartEditor("pk3lv7");
    const std::string bamboo = "data/surfaces/bgnd/ Bamboo_room3.jpg", cherry = "data/surfaces/bgnd/ CherryTree_room.jpg";
    EXPECT_EQ(fMenu().room, 3) << "the career level's own room";
    fCapture("editor_bamboo_room.png");
    fMenu().fSetName("mine7");
    fClick(*fMenu().save);
    const std::string path = fLevelsFolder() + "/mine7.xml";
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file(path.c_str()));
    EXPECT_EQ(std::string(saved.child("tiles").attribute("background").value()), bamboo);

    // Another room, chosen by its picture in the bar, is what the next save writes.
    const KC_VEC2 corner = MAHJONG_EDITOR_MENU::fRoomCorner(5);
    harness->fAt(harness->pass, [this, corner] {
        harness->platform.fMouseMove(static_cast<int>(corner.x) + 10, static_cast<int>(corner.y) + 10);
    });
    fRun(1);
    fClickAt(corner.x + 10.0f, corner.y + 10.0f);
    EXPECT_EQ(fMenu().room, 5);
    EXPECT_EQ(fBoard().chips.size(), 60u) << "a click on a room paints nothing";
    fClick(*fMenu().save);
    ASSERT_TRUE(saved.load_file(path.c_str()));
    EXPECT_EQ(std::string(saved.child("tiles").attribute("background").value()), cherry);

    // Opened again, the level shows its room; F6 plays it there.
    fMenu().room = 1;
    fClick(*fMenu().load);
    EXPECT_EQ(fMenu().room, 5);
    fKey(KOR::KEY_F6);
    ASSERT_EQ(fManager().currentScreen, OWN_LEVEL_SCREEN);
    auto* own = static_cast<MAHJONG_OWN_LEVEL_SCREEN*>(fManager().fScreen(OWN_LEVEL_SCREEN));
    ASSERT_TRUE(own->play);
    EXPECT_EQ(own->play->pack, 5) << "the play screen's room is the level's";
    fKey(ESCAPE);
    ASSERT_EQ(fManager().currentScreen, EDITOR_SCREEN);

    // --level plays the file in its room too.
    TearDown();
    SetUp();
    gGame.request.levelFile = path;
    fRunStarted();
    ASSERT_EQ(fManager().currentScreen, OWN_LEVEL_SCREEN);
    own = static_cast<MAHJONG_OWN_LEVEL_SCREEN*>(fManager().fScreen(OWN_LEVEL_SCREEN));
    ASSERT_TRUE(own->play);
    EXPECT_EQ(own->play->pack, 5);
}

// The F5 report of a level no deal succeeds on says that it cannot be played and suggests nothing;
// a report's times are in the task boxes' minutes.seconds.
TEST_F(EDITOR_TEST, F5SaysALevelThatCannotBeDealtCannotBePlayedAndGivesTimesAsTheBoxesDo) {
    fStartEditor();
    fKey('3');
    fStroke({{2, 2}, {4, 2}, {6, 2}});
    ASSERT_EQ(fBoard().chips.size(), 3u) << "three tiles: one is always left over";
    fKey(KOR::KEY_F5);
    ASSERT_TRUE(fEditor()->reportShown);
    const std::vector<std::string>& report = fEditor()->report;
    auto has = [&report](const std::string& part) {
        return std::any_of(report.begin(), report.end(),
                           [&part](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("Deals: 0 of 50"));
    EXPECT_TRUE(has("cannot be played"));
    EXPECT_FALSE(has("Careful player")) << "no games are played on boards that were not dealt";
    EXPECT_FALSE(has("Suggested")) << "nothing is suggested";
    EXPECT_FALSE(fEditor()->playable);
    fCapture("editor_report_unplayable.png");
    fKey(KOR::KEY_F5);

    // A level that deals, with a time task of two minutes: the report says 2.00, as the box does.
    fStroke({{8, 2}});
    fTypeInto(*fMenu().taskBoxes[0], "2.00");
    fClickBox(*fMenu().kindBoxes[0][MAHJONG_EDITOR_MENU::KIND_TIME]);
    fKey(KOR::KEY_F5);
    EXPECT_TRUE(fEditor()->playable);
    EXPECT_TRUE(has("Careful player"));
    EXPECT_TRUE(has("Task 1 (time 2.00)")) << "not in seconds";
    EXPECT_FALSE(has("120"));
}

// The name box takes a long name whole, scrolling it; a click puts the caret where it lands; the
// name is the file's, in full; past the limit a character is refused where it can be seen.
TEST_F(EDITOR_TEST, TheNameBoxScrollsALongNameAndSavesItWhole) {
    fStartEditor();
    fStroke({{10, 4}, {12, 4}});
    KOR::KC_GUI_TEXTBOX& box = *fMenu().nameBox;
    fClickAt(box.node.position.x, box.node.position.y);
    const std::string name = "ThisIsAVeryLongLevelName";
    fType(name);
    EXPECT_EQ(fMenu().fName(), name) << "not cut at nine letters";
    EXPECT_GT(box.scroll, 0.0f) << "the text scrolls";
    EXPECT_LE(box.fBoundaryX(box.caret), box.fInnerRight()) << "with the caret in sight";
    // A click just right of the last letter's middle puts the caret after it, not before it.
    const float last = (box.fBoundaryX(static_cast<int>(name.size()) - 1) + box.fBoundaryX(static_cast<int>(name.size()))) / 2;
    fClickAt(last + 2.0f, box.node.position.y);
    EXPECT_EQ(box.caret, static_cast<int>(name.size()));
    // Home brings the start back into sight; a click there lands in the text as shown.
    fKey(KOR::KEY_HOME);
    EXPECT_FLOAT_EQ(box.scroll, 0.0f);
    fClickAt(box.fBoundaryX(5) + 1.0f, box.node.position.y);
    EXPECT_EQ(box.caret, 5);
    fType("X");
    EXPECT_EQ(fMenu().fName(), "ThisIXsAVeryLongLevelName") << "typed where the caret was put";
    fKey(KOR::KEY_END);
    fType(std::string(MAHJONG_EDITOR_MENU::NAME_LIMIT, 'z'));
    EXPECT_EQ(fMenu().fName().size(), static_cast<size_t>(MAHJONG_EDITOR_MENU::NAME_LIMIT));
    EXPECT_TRUE(box.refusal.fShown()) << "the limit is shown, not kept silently";
    fClickAt(20.0f, 300.0f);
    fClick(*fMenu().save);
    EXPECT_EQ(KOR::fPlatformPathKind(fLevelsFolder() + "/" + fMenu().fName() + ".xml"), 1) << "saved under the whole name";
}

// The first Escape over unsaved tiles warns in the status line and keeps the editor open. Saving
// settles the matter, so the Escape after it needs no second press.
TEST_F(EDITOR_TEST, EscapeOverUnsavedTilesAsksOnceMore) {
    fStartEditor();
    fStroke({{10, 4}, {12, 4}});
    fKey(ESCAPE);
    EXPECT_TRUE(app->running);
    EXPECT_NE(fEditor()->status.find("Escape again"), std::string::npos);
    fTypeInto(*fMenu().nameBox, "kept");
    fClick(*fMenu().save);
    fKey(ESCAPE);
    EXPECT_FALSE(app->running) << "saved tiles leave at once";
}

TEST_F(EDITOR_TEST, ASecondEscapeLeavesWithoutSaving) {
    fStartEditor();
    fStroke({{10, 4}});
    fKey(ESCAPE);
    ASSERT_TRUE(app->running);
    fKey(ESCAPE);
    EXPECT_FALSE(app->running);
    // The check is on the folder itself: without a save not even the levels folder is created.
    EXPECT_EQ(KOR::fPlatformPathKind(fLevelsFolder()), 0) << "nothing was written";
}

}  // namespace

// A box answered on one screen while the answer leads to another: the box closes there, nothing it
// covered reacts while it slides away, and the screen it leaves behind works once it has gone. The
// four ways a player finds in: a refused --level file and want2quit in a --level play (both lead to
// the title), and F6 on an unplayable or empty board in the editor (back to the editor).
TEST_F(LEVEL_FILE_TEST, ABoxAnsweredOnAScreenThatIsLeftClosesOnTheNext) {
    const std::string unwinnable = files.path + "/unwinnable.xml";
    std::ofstream(unwinnable) << "<tiles><tile posx=\"10\" posy=\"6\" level=\"0\"/>"
                                 "<tile posx=\"14\" posy=\"6\" level=\"0\"/></tiles>";
    const std::string playable = files.path + "/playable.xml";
    std::ofstream(playable)
        << "<tiles><tile posx=\"10\" posy=\"6\" level=\"0\" isspecial=\"true\"/>"
           "<tile posx=\"20\" posy=\"6\" level=\"0\" isspecial=\"true\"/>"
           "<tile posx=\"10\" posy=\"16\" level=\"0\"/><tile posx=\"20\" posy=\"16\" level=\"0\"/></tiles>";
    STORE_MESSAGE_BOX* box = nullptr;
    const auto settled = [&] { return box->fVisible() && !box->slide.active; };
    const auto okButton = [&] { fClick(*box->okButton); };
    const auto enter = [&] { fKey(ENTER); };
    struct WAY {
        const char* name;
        std::function<void()> toBox;   // starts the program and brings the box up
        std::function<void()> answer;  // OK
        int after;                     // the screen the answer leads to
    } ways[] = {
        {"a refused --level file, OK", [&] { fStartLevel(unwinnable); }, okButton, TITLE_SCREEN},
        {"Main menu in a --level play, OK",
         [&] {
             fStartLevel(playable);
             MAHJONG_LAYOUT& board = *fOwn().play->layout;
             ASSERT_TRUE(fRunUntil([&board] { return !board.fallIn.active; }));
             fKey(ESCAPE);
             ASSERT_TRUE(fOwn().play->panel->pauseMenuOpen);
             fClick(*fOwn().play->panel->mainMenuButton);
         },
         okButton, TITLE_SCREEN},
        {"F6 on an unwinnable board in the editor, OK",
         [&] {
             fStartEditor();
             fKey('2');
             fStroke({{2, 2}, {4, 2}});
             fKey(KOR::KEY_F6);
         },
         okButton, EDITOR_SCREEN},
        {"F6 on an empty board in the editor, Enter",
         [&] {
             fStartEditor();
             fKey(KOR::KEY_F6);
         },
         enter, EDITOR_SCREEN},
    };
    for (const WAY& way : ways) {
        SCOPED_TRACE(way.name);
        if (&way != &ways[0]) {
            TearDown();
            SetUp();
        }
        ASSERT_NO_FATAL_FAILURE(way.toBox());
        box = fManager().messageBox.get();
        ASSERT_TRUE(fRunUntil(settled));
        way.answer();
        EXPECT_EQ(fManager().currentScreen, way.after);
        if (way.after == EDITOR_SCREEN) {
            // A click while the box is still on its way out falls on the box, not on the board.
            const size_t tiles = fBoard().chips.size();
            ASSERT_TRUE(box->fVisible());
            fStroke({{20, 10}});
            EXPECT_EQ(fBoard().chips.size(), tiles) << "a click passed through the box";
        }
        if (!fRunUntil([&] { return !box->fVisible(); }, 100)) {
            ADD_FAILURE() << "the box stays after its answer";
            continue;
        }
        fRun(2);
        fCapture(std::string("box_left_") + (way.after == TITLE_SCREEN ? "title" : "editor") +
                 std::to_string(&way - ways) + ".png");
        if (way.after == TITLE_SCREEN) {
            ASSERT_TRUE(fRunUntil([&] { return !fTitle().panelSlide.active && fStill(); }));
            fClick(*fTitle().quit);
            EXPECT_TRUE(fBox().fVisible()) << "the title's buttons answer again";
            EXPECT_EQ(fBox().tag, MAHJONG_TITLE_SCREEN::QUIT_QUESTION);
        } else {
            const size_t tiles = fBoard().chips.size();
            fStroke({{20, 10}});
            EXPECT_EQ(fBoard().chips.size(), tiles + 1) << "the editor paints again";
        }
    }
}
