// Level files that cannot be played are refused by the game's load with a line naming the level and
// the reason, and leave the board empty; a sound level still loads. The files lie in a folder pack
// read through the resource loader, as the career's levels are.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "tests/harness/pack_fixture.h"

namespace {

using namespace KOR;

// n tiles side by side on one layer (n <= 16), every third one a special candidate.
std::string fRow(int n, int level = 0, bool specials = true) {
    std::string tiles;
    for (int i = 0; i < n; ++i)
        tiles += "<tile posx=\"" + std::to_string(2 * i) + "\" posy=\"4\" level=\"" + std::to_string(level) + "\"" +
                 (specials && i % 3 == 0 ? " isspecial=\"true\"" : "") + " type=\"-1\"/>";
    return tiles;
}

// n tiles on one layer filling the board area row by row and then piling up over it.
std::string fCrowd(int n) {
    std::string tiles;
    for (int i = 0; i < n; ++i)
        tiles += "<tile posx=\"" + std::to_string(2 * (i % 16)) + "\" posy=\"" + std::to_string(2 * ((i / 16) % 9)) +
                 "\" level=\"0\" isspecial=\"true\"/>";
    return tiles;
}

class LevelRefusal : public KC_SCRATCH_FOLDER {
protected:
    void SetUp() override {
        KC_SCRATCH_FOLDER::SetUp();
        saved = gLoader;
        gLoader = &loader;
        gTileMetrics = MAHJONG_TILE_METRICS();
        gTileMetrics.sizeX = 48;
        gTileMetrics.sizeY = 60;
        gTileMetrics.rows = 9;
        gTileMetrics.columns = 16;
    }
    void TearDown() override {
        gLoader = saved;
        KC_SCRATCH_FOLDER::TearDown();
    }
    // Writes the levels into the folder pack "levels" and registers it (a pack lists its files once).
    void fWritePack(const std::vector<std::pair<std::string, std::string>>& levels) {
        for (const auto& [name, bytes] : levels) fWriteBytes(fRes("levels/" + name), bytes);
        KC_LOG_CAPTURE quiet;
        ASSERT_EQ(loader.fAddPack("levels", nullptr), 1);
    }

    KC_RESOURCE_LOADER loader;
    KC_RESOURCE_LOADER* saved = nullptr;
};

TEST_F(LevelRefusal, UnplayableLevelsAreRefusedWithTheirReason) {
    const std::string good = "<tiles>" + fRow(12) + "</tiles>";
    struct CASE {
        const char* name;
        std::string bytes;
        const char* reason;  // part of the refusal line
    } cases[] = {
        {"pk1lv2.xml", good.substr(0, good.size() / 2), "does not read whole"},
        {"pk1lv3.xml", "<tiles>" + fRow(12, 0, false) + "</tiles>", "no special tile"},
        {"pk1lv4.xml", "<tiles>" + fRow(1) + "</tiles>", "no pair to take"},
        {"pk1lv5.xml", "<tiles/>", "no pair to take"},
        {"pk1lv6.xml", "<tiles>" + fCrowd(20000) + "</tiles>", "more tiles than the board area holds"},
        {"pk1lv7.xml", "<tiles>" + fRow(4) + fRow(4, MAHJONG_LAYOUT::MAX_LAYERS) + "</tiles>",
         "outside the board's layers"},
        {"pk1lv8.xml", "<tiles>" + fRow(4) + fRow(4, -1) + "</tiles>", "outside the board's layers"},
        {"pk1lv9.xml", "<tiles>" + fRow(4) + "<tile posx=\"1e30\" posy=\"0\" isspecial=\"1\"/></tiles>", "far outside"},
        {"pk1lv10.xml", "<tiles>" + fRow(4) + "<tile posx=\"nan\" posy=\"0\"/></tiles>", "far outside"},
        {"pk1lv11.xml", "\x01\xFFnot a level", "does not read whole"},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const CASE& c : cases) files.emplace_back(c.name, c.bytes);
    fWritePack(files);
    for (const CASE& c : cases) {
        MAHJONG_LAYOUT layout;
        layout.fAddChip(0, 0, 0);  // an earlier board must not survive a refused load
        KC_LOG_CAPTURE cap;
        EXPECT_EQ(layout.fLoadLevel(c.name), 0) << c.name;
        EXPECT_TRUE(layout.chips.empty()) << c.name;
        const std::string prefix = std::string("level ") + c.name + " refused: ";
        // The refusal is the load's last word.
        const std::string last = cap.text.substr(cap.text.rfind('\n') + 1);
        EXPECT_EQ(last.rfind(prefix, 0), 0u) << c.name << cap.text;
        EXPECT_NE(last.find(c.reason), std::string::npos) << c.name << cap.text;
    }
}

TEST_F(LevelRefusal, MissingLevelIsRefusedAndASoundOneLoads) {
    fWritePack({{"pk1lv1.xml", "<tiles>" + fRow(12, 0) + fRow(6, 1) + "</tiles>"}});
    MAHJONG_LAYOUT layout;
    KC_LOG_CAPTURE cap;
    ASSERT_EQ(layout.fLoadLevel("pk1lv1.xml"), 1);
    EXPECT_EQ(layout.chips.size(), 18u);
    EXPECT_EQ(layout.highestLevel, 1);
    EXPECT_TRUE(cap.fHasLine("LOADED FROM pk1lv1.xml total chips == 18"));

    EXPECT_EQ(layout.fLoadLevel("pk6lv21.xml"), 0);
    EXPECT_TRUE(layout.chips.empty());
    EXPECT_TRUE(cap.fHasLine("level pk6lv21.xml refused: it cannot be read")) << cap.text;
}

// The board keeps what it read: a level's parsed file, dealt or refused, is not held afterwards and
// goes at the next release, and the level loads again from its file.
TEST_F(LevelRefusal, ALevelsParsedFileIsNotKeptOnceRead) {
    const std::string good = "<tiles>" + fRow(12, 0) + fRow(6, 1) + "</tiles>";
    fWritePack({{"pk1lv1.xml", good}, {"pk1lv2.xml", good.substr(0, good.size() / 2)}});
    MAHJONG_LAYOUT layout;
    KC_LOG_CAPTURE cap;
    for (const char* name : {"pk1lv1.xml", "pk1lv2.xml"}) {
        layout.fLoadLevel(name);
        KC_RESOURCE* file = loader.fFindResource(name);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->subscribers, 0) << name;
        loader.fReleaseUnused();
        EXPECT_FALSE(file->loaded) << name;
    }
    ASSERT_EQ(layout.fLoadLevel("pk1lv1.xml"), 1);
    EXPECT_EQ(layout.chips.size(), 18u);
    EXPECT_EQ(cap.fCountLine("LOADED FROM pk1lv1.xml total chips == 18"), 2);
}

TEST_F(LevelRefusal, FullLayersAreAcceptedUpToTheBoardArea) {
    // 144 tiles is one full layer of the 16 x 9 board area: the largest layer a level may have.
    fWritePack(
        {{"pk2lv1.xml", "<tiles>" + fCrowd(144) + "</tiles>"}, {"pk2lv2.xml", "<tiles>" + fCrowd(145) + "</tiles>"}});
    MAHJONG_LAYOUT layout;
    KC_LOG_CAPTURE cap;
    EXPECT_EQ(layout.fLoadLevel("pk2lv1.xml"), 1) << cap.text;
    EXPECT_EQ(layout.chips.size(), 144u);
    EXPECT_EQ(layout.fLoadLevel("pk2lv2.xml"), 0);
}

TEST(LevelTasks, HugeTaskValuesSaturateInsteadOfOverflowing) {
    struct CASE {
        const char* type;
        const char* val;
        int kind;
        int value;
    } cases[] = {
        {"money", "1e30", TASK_MONEY, 2147483647}, {"moves", "-1e30", TASK_MOVES, -2147483647 - 1},
        {"time", "1e30", TASK_TIME, 2147483647},   {"time", "nan", TASK_TIME, 0},
        {"time", "2.30", TASK_TIME, 150},          {"moves", "12.9", TASK_MOVES, 12},
    };
    for (const CASE& c : cases) {
        pugi::xml_document document;
        const std::string xml = std::string("<tiles><tile isspecial=\"\"/></tiles><extratask1 type=\"") + c.type +
                                "\" val=\"" + c.val + "\"/>";
        ASSERT_TRUE(document.load_string(xml.c_str()));
        MAHJONG_LAYOUT layout;
        KC_LOG_CAPTURE quiet;
        layout.fLoadLevelDocument(&document, "pk1lv1.xml");
        EXPECT_EQ(layout.task[0].kind, c.kind) << c.type << " " << c.val;
        EXPECT_EQ(layout.task[0].value, c.value) << c.type << " " << c.val;
    }
}

}  // namespace
