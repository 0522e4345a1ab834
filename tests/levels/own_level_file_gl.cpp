// Level files from anywhere (--level FILE) held to the level checker's rules before they are dealt:
// tiles outside the board area refuse the level with the checker's words, and what is odd about a
// level played all the same (an odd number of tiles, more special tiles asked for than marked,
// children of tiles of another name) is told on screen first.
#include <algorithm>
#include <fstream>
#include <string>

#include "engine/core/utf.h"
#include "game/board/chip.h"
#include "game/board/layout.h"
#include "game/board/tile_types.h"
#include "game/screens/level_play.h"
#include "game/screens/message_box.h"
#include "game/screens/own_level_checks.h"
#include "game/screens/own_level_screen.h"
#include "tests/harness/game_gl_test.h"

namespace {

class OwnLevelFileGl : public KOR::KC_GAME_GL_TEST {
protected:
    OwnLevelFileGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}
    // A fresh start of the game on the level file, as --level starts it.
    void fStartLevel(const std::string& file, const std::string& content) {
        TearDown();
        SetUp();
        const std::string path = files.path + "/" + file;
        std::ofstream(path) << content;
        gGame.request.levelFile = path;
        for (int i = 0; i < 10 && gGame.loadingPercent < 20; ++i) fRun(1);
        fManager().player.fullScreen = false;
        for (int i = 0; i < 400 && !gGame.started; ++i) fRun(1, 100);
        ASSERT_TRUE(gGame.started);
        ASSERT_EQ(fManager().currentScreen, OWN_LEVEL_SCREEN);
        fRun(2);
    }
    MAHJONG_OWN_LEVEL_SCREEN& fOwn() {
        return *static_cast<MAHJONG_OWN_LEVEL_SCREEN*>(fManager().fScreen(OWN_LEVEL_SCREEN));
    }
    // The box's text on one line.
    std::string fShown() {
        std::string shown = KOR::fToUtf8(fManager().messageBox->text);
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        return shown;
    }
    static std::string fTile(int posx, int posy, bool special = false) {
        return "<tile posx=\"" + std::to_string(posx) + "\" posy=\"" + std::to_string(posy) + "\" level=\"0\"" +
               (special ? " isspecial=\"true\"" : "") + "/>";
    }
    KOR::KC_TEMP_FOLDER files;
};

TEST_F(OwnLevelFileGl, TilesOutsideTheBoardRefuseTheLevelWithTheCheckersWords) {
    // Once such tiles were drawn outside the frame, could not be clicked, and fell in over the panel.
    std::string wide = "<tiles>";
    for (int posx = 1; posx <= 35; posx += 2) wide += fTile(posx, 9, posx < 5);
    wide += "</tiles>";
    const std::string deep =
        "<tiles>" + fTile(9, 9, true) + fTile(13, 9, true) + fTile(9, 40) + fTile(13, 40) + "</tiles>";
    struct CASE {
        const char* file;
        std::string content;
        const char* shown;
    } cases[] = {
        {"wide.xml", wide, ", 9) level 0 is not inside the board area (and 1 more outside it)"},
        {"deep.xml", deep, ", 40) level 0 is not inside the board area (and 1 more outside it)"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_NO_FATAL_FAILURE(fStartLevel(c.file, c.content));
        STORE_MESSAGE_BOX& box = *fManager().messageBox;
        ASSERT_TRUE(box.fVisible());
        EXPECT_EQ(box.text.rfind(fManager().fText("level_file_bad"), 0), 0u) << fShown();
        std::string shown = fShown();
        shown.erase(std::remove(shown.begin(), shown.end(), ' '), shown.end());
        std::string expected = c.shown;
        expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
        EXPECT_NE(shown.find(expected), std::string::npos) << fShown();
        EXPECT_TRUE(fOwn().play->layout->chips.empty()) << "nothing is dealt";
        EXPECT_TRUE(harness->log.text.find(c.shown) != std::string::npos) << harness->log.text;
        if (&c == &cases[0]) {
            fRun(30);
            fCapture("own_level_outside.png");
        }
        fKey(ENTER);
        fRun(4);
        EXPECT_EQ(fManager().currentScreen, TITLE_SCREEN) << "OK leads to the title";
    }
}

TEST_F(OwnLevelFileGl, WhatIsOddAboutALevelPlayedAllTheSameIsToldFirst) {
    struct CASE {
        const char* file;
        std::string content;
        const char* warning;
    } cases[] = {
        {"odd.xml", "<tiles>" + fTile(9, 9, true) + fTile(13, 9, true) + fTile(17, 9) + "</tiles>",
         "odd number of dealable tiles: 3: one tile is left out of the deal"},
        {"many.xml",
         "<tiles specsTotal=\"1000000\">" + fTile(9, 9, true) + fTile(13, 9, true) + fTile(17, 9) + fTile(21, 9) +
             "</tiles>",
         "specsTotal 1000000 but only 2 candidates: 2 special tiles are dealt"},
        {"other.xml",
         "<tiles>" + fTile(9, 9, true) + fTile(13, 9, true) +
             "<stone posx=\"17\" posy=\"9\" level=\"0\"/><stone posx=\"21\" posy=\"9\" level=\"0\"/></tiles>",
         "2 children of tiles not named tile, read as a tile all the same"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_NO_FATAL_FAILURE(fStartLevel(c.file, c.content));
        STORE_MESSAGE_BOX& box = *fManager().messageBox;
        ASSERT_TRUE(box.fVisible()) << "said before the level is played";
        EXPECT_EQ(box.tag, LEVEL_WARNING_NOTICE);
        EXPECT_EQ(box.text.rfind(fManager().fText("level_file_odd"), 0), 0u) << fShown();
        EXPECT_NE(fShown().find(c.warning), std::string::npos) << fShown();
        EXPECT_TRUE(harness->log.text.find(std::string("is played as read: ") + c.warning) != std::string::npos);
        MAHJONG_LAYOUT& board = *fOwn().play->layout;
        // Every tile was given a face of the tile set (a face beyond it drew the whole sheet).
        for (const MAHJONG_CHIP* chip : board.chips) {
            EXPECT_GE(chip->type, 0);
            EXPECT_LT(chip->type, TILE_TYPES);
        }
        const size_t dealt = board.chips.size();
        if (&c == &cases[1]) {
            fRun(30);
            fCapture("own_level_warning.png");
        }
        fKey(ENTER);
        ASSERT_TRUE(fRunUntil([&box] { return !box.fVisible(); }, 120));
        EXPECT_EQ(fManager().currentScreen, OWN_LEVEL_SCREEN) << "OK plays the level";
        EXPECT_EQ(board.chips.size(), dealt) << "as dealt, not dealt again";
        EXPECT_GE(dealt, 2u);
    }
}

}  // namespace
