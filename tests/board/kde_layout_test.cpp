// KDE mahjongg layouts: both versions read from our own fixtures to the tiles they draw, centred on
// the board with the top layer's tiles as special candidates; every malformed file is refused in
// words; the editor's and free play's names find a layout beside our own files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "game/board/kde_layout.h"
#include "tests/board/board_layouts.h"
#include "tests/harness/temp_folder.h"

namespace {

struct TILE {
    int posx, posy, level;
    bool special;
    bool operator<(const TILE& o) const { return std::tie(level, posy, posx) < std::tie(o.level, o.posy, o.posx); }
    bool operator==(const TILE& o) const = default;
};

std::string fFixture(const char* name) { return std::string(KOR_SOURCE_DIR) + "/tests/board/fixtures/" + name; }

// The board a level document loads to, as grid tiles in a fixed order.
std::vector<TILE> fTilesOf(const pugi::xml_document& document) {
    MAHJONG_LAYOUT board;
    EXPECT_EQ(board.fLoadLevelDocument(&document, "layout"), 1);
    std::vector<TILE> tiles;
    for (const MAHJONG_CHIP* chip : board.chips) {
        const KOR::KC_VEC2 grid = board.fScreenToGrid(chip->pos);
        EXPECT_EQ(chip->type, MAHJONG_LAYOUT::FREE_TILE) << "the deal gives every face";
        tiles.push_back({static_cast<int>(std::lround(grid.x)), static_cast<int>(std::lround(grid.y)), chip->level,
                         chip->isspecial});
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

class KdeLayouts : public ::testing::Test {
protected:
    void SetUp() override { board_test::fUseTestMetrics(); }  // a board of 20 x 12 tiles: 40 x 24 half tiles
    KOR::KC_LOG_CAPTURE quiet;
};

TEST_F(KdeLayouts, EachVersionReadsToTheTilesItDrawsCentredOnTheBoard) {
    struct CASE {
        const char* file;
        int specsTotal;
        std::vector<TILE> tiles;
    };
    // Centres in half tiles, moved so the layout's middle is the board's (40 x 24 half tiles).
    const CASE cases[] = {
        {"pavilion_v10.layout",
         2,
         {{18, 11, 0, false},
          {20, 11, 0, false},
          {22, 11, 0, false},
          {14, 12, 0, false},
          {26, 12, 0, false},
          {18, 13, 0, false},
          {20, 13, 0, false},
          {22, 13, 0, false},
          {19, 11, 1, true},
          {21, 11, 1, true}}},
        {"stairs_v11.layout",
         1,
         {{16, 10, 0, false},
          {18, 10, 0, false},
          {20, 10, 0, false},
          {22, 10, 0, false},
          {24, 10, 0, false},
          {17, 13, 0, false},
          {19, 13, 0, false},
          {21, 13, 0, false},
          {23, 13, 0, false},
          {17, 10, 1, false},
          {21, 10, 1, false},
          {19, 10, 2, true}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file);
        pugi::xml_document document;
        std::string why;
        ASSERT_EQ(fReadLevelFile(fFixture(c.file), document, why), 1) << why;
        EXPECT_EQ(document.child("tiles").attribute("specsTotal").as_int(), c.specsTotal);
        std::vector<TILE> expected = c.tiles;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(fTilesOf(document), expected);
    }
}

TEST_F(KdeLayouts, ATopLayerOfManyTilesMakesAFewOfThemSpecial) {
    // Six tiles on one layer: all are candidates, KDE_SPECIALS of them special in a deal.
    const std::string text = "kmahjongg-layout-v1.1\nw12\nh2\nd1\n121212121212\n434343434343\n";
    pugi::xml_document document;
    std::string why;
    ASSERT_EQ(fReadKdeLayout(text, document, why), 1) << why;
    EXPECT_EQ(document.child("tiles").attribute("specsTotal").as_int(), KDE_SPECIALS);
    int candidates = 0;
    for (pugi::xml_node tile : document.child("tiles").children("tile"))
        candidates += !tile.attribute("isspecial").empty();
    EXPECT_EQ(candidates, 6);
}

TEST_F(KdeLayouts, MalformedLayoutsAreRefusedInWords) {
    const std::string v11 = "kmahjongg-layout-v1.1\n";
    const std::string tile = "12..\n43..\n";  // one tile on a 4 x 2 layer
    struct CASE {
        std::string text, says;
    } cases[] = {
        {"kmahjongg-layout-v2.0\n", "not a KDE mahjongg layout"},
        {v11 + "h2\nd1\n" + tile, "width"},
        {v11 + "w4\nd1\n" + tile, "height"},
        {v11 + "w4\nh2\n" + tile, "depth"},
        {v11 + "w4\nh2\n", "names no width, height and depth"},
        {v11 + "w0\nh2\nd1\n" + tile, "width of \"0\""},
        {v11 + "w4\nh2\nd11\n" + tile, "depth of \"11\", not 1..10"},
        {v11 + "w999\nh2\nd1\n", "width of \"999\", not 2..200"},
        {v11 + "wide\nh2\nd1\n", "width"},
        {v11 + "w4\nh2\nd1\n12...\n43..\n", "5 characters long; the layout's rows are 4"},
        {v11 + "w4\nh2\nd2\n" + tile, "ends after 2 rows; its 2 layers of 2 need 4"},
        {v11 + "w4\nh2\nd1\n" + tile + "....\n", "more rows than its 1 layers of 2 hold"},
        {v11 + "w4\nh2\nd1\n...1\n....\n", "cut off by the edge"},
        {v11 + "w4\nh2\nd1\n1...\n....\n1...\n....\n", "more rows"},
        {v11 + "w6\nh2\nd1\n11....\n......\n", "row 1, column 2: a tile overlaps another"},
        {v11 + "w6\nh2\nd1\n111...\n......\n", "overlaps another"},
        {v11 + "w4\nh2\nd1\n....\n....\n", "holds no tile"},
        {v11 + "w48\nh2\nd1\n12" + std::string(44, '.') + "12\n43" + std::string(44, '.') + "43\n",
         "24 x 1 tiles across; the board holds 20 x 12"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        pugi::xml_document document;
        std::string why;
        EXPECT_EQ(fReadKdeLayout(c.text, document, why), 0);
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_FALSE(document.first_child()) << "a refused layout leaves nothing to play";
    }
}

TEST_F(KdeLayouts, AFileOfEitherKindIsFoundAndReadByItsContent) {
    KOR::KC_TEMP_FOLDER folder;
    const std::string layout = "kmahjongg-layout-v1.1\nw4\nh2\nd1\n12..\n43..\n";
    std::ofstream(folder.path + "/turtle.layout") << layout;
    std::ofstream(folder.path + "/both.layout") << layout;
    std::ofstream(folder.path + "/both.xml") << "<tiles><tile posx=\"1\" posy=\"1\" level=\"0\"/></tiles>";
    struct CASE {
        const char* name;
        const char* file;
    } cases[] = {
        {"turtle", "/turtle.layout"},         // only the layout exists
        {"turtle.layout", "/turtle.layout"},  // asked for by its suffix
        {"both", "/both.xml"},                // our own file first
        {"both.layout", "/both.layout"},
        {"missing", "/missing.xml"},  // nothing exists: the editor's own name
    };
    for (const CASE& c : cases) {
        std::string path;
        ASSERT_TRUE(fFindLevelFile(folder.path, c.name, path)) << c.name;
        EXPECT_EQ(path, folder.path + c.file) << c.name;
    }
    std::string path;
    EXPECT_FALSE(fFindLevelFile(folder.path, "../turtle.layout", path)) << "a name may not leave the folder";

    // The reader tells the kinds apart by what the file holds, not by its name.
    std::ofstream(folder.path + "/renamed.xml") << layout;
    pugi::xml_document document;
    std::string why;
    ASSERT_EQ(fReadLevelFile(folder.path + "/renamed.xml", document, why), 1) << why;
    EXPECT_EQ(fTilesOf(document).size(), 1u);
    std::ofstream(folder.path + "/broken.layout") << "kmahjongg-layout-v1.1\nw4\n";
    EXPECT_EQ(fReadLevelFile(folder.path + "/broken.layout", document, why), 0);
    EXPECT_NE(why.find("KDE layout"), std::string::npos) << why;
}

}  // namespace
