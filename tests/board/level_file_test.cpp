// Level files: reading rules, writing, the round trip, names and the editor's save path.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/files.h"
#include "tests/board/board_layouts.h"
#include "tests/harness/temp_folder.h"

namespace {

// These tests drive level files through loading, saving, naming and refusal, mostly by building a
// board or parsing a short XML string and then comparing fields and log lines. The fixture sets
// the test tile metrics and points the global generator at its own seeded member before each test,
// so positions and deals repeat from run to run. Tests that write to disk work in a temporary
// folder, and log captures must be alive before the call whose lines they check. Name rules and
// refusals of files on disk need no board, so they run outside the fixture.
class LevelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        board_test::fUseTestMetrics();
        random.fSetSeed(7);
        KOR::gRandom = &random;
    }
    // Parses a string and returns the board it loads to. Neither the parse result nor the load
    // result is checked here, so a typing slip in a test's XML shows up only in that test's
    // expectations. The default path matters: its pk2 gives pack 2, and it appears in logged
    // messages.
    static std::unique_ptr<MAHJONG_LAYOUT> fLoad(const char* xml, const std::string& path = "XML/levels/pk2lv5.xml") {
        pugi::xml_document document;
        document.load_string(xml);
        auto layout = std::make_unique<MAHJONG_LAYOUT>();
        layout->fLoadLevelDocument(&document, path);
        return layout;
    }
    KOR::KC_RANDOM random{7};
};

// Compares a board in memory with the same board saved, parsed and loaded again. The table mixes a
// negative column, a half-integer column, a type of -1 and different flag combinations, so a field
// that is dropped or rounded shows up as a difference.
TEST_F(LevelFiles, SaveAndReloadKeepsEveryField) {
    MAHJONG_LAYOUT board;
    struct TILE {
        float posx, posy;
        int level, type;
        bool fixed, isbonus, isspecial;
    } tiles[] = {{0, 0, 0, 3, false, false, false},   {2, 0, 0, 17, true, false, false},
                 {1, 1, 1, 35, true, true, false},    {4, 3, 0, -1, false, false, true},
                 {5, 3, 1, 40, false, true, true},    {-2, 7, 0, 29, false, false, true},
                 {3.5f, 2, 2, 0, false, false, false}};
    for (const TILE& t : tiles) {
        MAHJONG_CHIP* chip = board.fAddChip(t.posx, t.posy, t.level, t.isbonus, t.isspecial);
        chip->type = t.type;
        chip->fixed = t.fixed;
    }
    // Sorting comes before the save because the reloaded chips are compared with these index by
    // index; another order would pair different tiles.
    board.fSortChips(1, true);
    board.targetMoves = 33;
    board.suits[SUIT_DOTS] = board.suits[SUIT_SEASONS] = false;
    MAHJONG_LEVEL_EXTRAS extras;
    extras.specsTotal = "2";
    extras.task[0] = {"2.30", false, true, false};
    extras.task[1] = {"12", true, false, true};  // moves wins over money

    KOR::KC_TEMP_FOLDER folder;
    const std::string path = folder.path + "/pk4lv7.xml";
    KOR::KC_LOG_CAPTURE cap;
    ASSERT_TRUE(board.fSaveLevel(path, extras));
    EXPECT_TRUE(cap.fHasLine("SAVED TO " + path));

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path.c_str()));
    const pugi::xml_node root = document.child("tiles");
    EXPECT_EQ(root.attribute("targetmoves").as_int(), 33);
    // No background was set on this board, so this is what a save writes by default. The space
    // after the slash is part of the expected text.
    EXPECT_STREQ(root.attribute("background").value(), "data/surfaces/bgnd/ Lotus_room.jpg");
    // Attribute order of a tile: posx, posy, level, fixed, type, isbonus, isspecial.
    std::string names;
    // Type 35 belongs to one tile in the table, fixed and bonus but not special. The missing
    // isspecial in the expected names shows that an unset flag is left out rather than written as
    // false, which matters because a flag counts by presence when read.
    for (pugi::xml_attribute a : root.find_child_by_attribute("tile", "type", "35").attributes())
        names += a.name() + std::string(" ");
    EXPECT_EQ(names, "posx posy level fixed type isbonus ");
    // The task elements are siblings of tiles at the top of the document, not children of it.
    EXPECT_STREQ(document.child("extratask2").attribute("type").value(), "moves");

    MAHJONG_LAYOUT reloaded;
    reloaded.fLoadLevelDocument(&document, path);
    ASSERT_EQ(reloaded.chips.size(), board.chips.size());
    for (size_t i = 0; i < board.chips.size(); ++i) {
        const MAHJONG_CHIP* a = board.chips[i];
        const MAHJONG_CHIP* b = reloaded.chips[i];
        EXPECT_FLOAT_EQ(a->pos.x, b->pos.x) << i;
        EXPECT_FLOAT_EQ(a->pos.y, b->pos.y) << i;
        EXPECT_EQ(a->level, b->level) << i;
        EXPECT_EQ(a->type, b->type) << i;
        EXPECT_EQ(a->fixed, b->fixed) << i;
        EXPECT_EQ(a->isbonus, b->isbonus) << i;
        EXPECT_EQ(a->isspecial, b->isspecial) << i;
    }
    // The pack comes from the file name, pk4lv7, and not from anything stored in the document.
    EXPECT_EQ(reloaded.packId, 4);
    EXPECT_EQ(reloaded.specsTotal, 2);
    // The tile at column 3.5 lies on level 2, the highest in the table.
    EXPECT_EQ(reloaded.highestLevel, 2);
    EXPECT_EQ(reloaded.currentLevel, 2);
    EXPECT_TRUE(std::equal(std::begin(board.suits), std::end(board.suits), std::begin(reloaded.suits)));
    EXPECT_EQ(reloaded.task[0].kind, TASK_TIME);
    // The number before the dot is minutes and the two digits after it are seconds: 2.30 gives 2 *
    // 60 + 30 = 150.
    EXPECT_EQ(reloaded.task[0].value, 150);
    EXPECT_EQ(reloaded.task[1].kind, TASK_MOVES);
    EXPECT_EQ(reloaded.task[1].value, 12);
    EXPECT_TRUE(cap.fHasLine("LOADED FROM " + path + " total chips == 7"));
}

// A time's fraction is read as hundredths, not as a bare digit count: 2.5 means 2 minutes 50
// seconds, 170, while 1.05 gives 65. Moves and money drop the fraction, so 41.9 becomes 41. Type
// names are case-sensitive, so "Time" gives no task, but an unreadable value keeps its kind and
// reads as 0.
TEST_F(LevelFiles, TaskValues) {
    struct CASE {
        const char* val;
        const char* type;
        int kind, value;
    } cases[] = {{"2.30", "time", TASK_TIME, 150},  {"1.05", "time", TASK_TIME, 65},
                 {"2.5", "time", TASK_TIME, 170},   {"0", "moves", TASK_MOVES, 0},
                 {"41.9", "moves", TASK_MOVES, 41}, {"250.7", "money", TASK_MONEY, 250},
                 {"3", "Time", TASK_NONE, 0},       {"abc", "money", TASK_MONEY, 0}};
    for (const CASE& c : cases) {
        const std::string xml = std::string("<tiles/><extratask1 val='") + c.val + "' type='" + c.type + "'/>";
        auto layout = fLoad(xml.c_str());
        EXPECT_EQ(layout->task[0].kind, c.kind) << c.val << " " << c.type;
        EXPECT_EQ(layout->task[0].value, c.value) << c.val << " " << c.type;
        EXPECT_EQ(layout->task[1].kind, TASK_NONE);
    }
}

TEST_F(LevelFiles, FlagsCountByPresenceAndSuits) {
    auto layout = fLoad(
        "<tiles specsTotal='3'><tile posx='1' posy='2' level='0' isspecial='false' isbonus='false' "
        "type='7'/><anything posx='x' level='1'/></tiles>");
    ASSERT_EQ(layout->chips.size(), 2u);
    // The two tiles are told apart by level, so the test does not depend on the order in which
    // loading leaves them.
    const MAHJONG_CHIP* first = layout->chips[0]->level == 0 ? layout->chips[0] : layout->chips[1];
    const MAHJONG_CHIP* second = first == layout->chips[0] ? layout->chips[1] : layout->chips[0];
    // Both attributes say 'false' in the XML and still switch the flags on; leaving the attribute
    // out, as with fixed, is what keeps a flag off.
    EXPECT_TRUE(first->isspecial && first->isbonus);
    EXPECT_FALSE(first->fixed);
    EXPECT_EQ(first->type, 7);
    EXPECT_FLOAT_EQ(second->pos.x, layout->origin.x) << "a malformed number reads as 0";
    EXPECT_EQ(layout->specsTotal, 3);
    EXPECT_EQ(layout->packId, 2);
    for (bool allowed : layout->suits) EXPECT_TRUE(allowed) << "no suits element allows every suit";

    // Once a suits element exists, only the suits it names are allowed, and again the value is
    // ignored: both '' and 'false' allow the suit.
    layout = fLoad("<tiles/><suits dragons='' winds='false'/>");
    for (int s = 0; s < SUIT_COUNT; ++s) EXPECT_EQ(layout->suits[s], s == SUIT_DRAGONS || s == SUIT_WINDS) << s;
}

TEST_F(LevelFiles, NoSuitAllowedDealsEverySuit) {
    KOR::KC_LOG_CAPTURE cap;
    auto layout =
        fLoad("<tiles><tile posx='0' posy='0' level='0'/><tile posx='4' posy='0' level='0'/></tiles><suits/>");
    EXPECT_TRUE(cap.fHasLine("level allows no suit: every suit will be dealt"));
    // The flags stay as the file gave them. Dealing every suit is a fallback at deal time, so a
    // later reader of suits still sees that none is allowed.
    for (bool allowed : layout->suits) EXPECT_FALSE(allowed);
    layout->fAlternBuildPath(false);
    ASSERT_EQ(layout->chips.size(), 2u);
    // Both tiles arrive without a type, so a face of 0 or more proves that the deal ran; with just
    // two tiles, they must form a pair.
    EXPECT_GE(layout->chips[0]->type, 0);
    EXPECT_TRUE(typesMatch(layout->chips[0]->type, layout->chips[1]->type));
}

TEST_F(LevelFiles, AFixedFaceTheTileSetLacksIsDealtAndStrayElementsAreNamed) {
    KOR::KC_LOG_CAPTURE log;
    const auto board = fLoad(
        "<tiles><tile posx=\"2\" posy=\"2\" level=\"0\" isspecial=\"\"/>"
        "<tile posx=\"6\" posy=\"2\" level=\"0\" isspecial=\"\"/><tile posx=\"10\" posy=\"2\" level=\"0\" fixed=\"\" "
        "type=\"999\"/><stone posx=\"14\" posy=\"2\" level=\"0\"/></tiles>");
    ASSERT_EQ(board->chips.size(), 4u) << "every child of tiles is a tile, whatever its name";
    // The tile of type 999 loses its fixed flag, so the deal is free to give it a face.
    EXPECT_EQ(std::count_if(board->chips.begin(), board->chips.end(), [](const MAHJONG_CHIP* c) { return c->fixed; }), 0)
        << "a fixed face the tile set lacks is dealt instead";
    for (const char* line :
         {"level XML/levels/pk2lv5.xml: a fixed tile has type 999, not 0..41: it is dealt instead",
          "level XML/levels/pk2lv5.xml: 1 children of tiles are not tile elements; they are read as tiles"})
        EXPECT_TRUE(log.fHasLine(line)) << line << "\n" << log.text;
}

// A null document and an empty one behave alike: the chips stay, but the suits and tasks go back
// to their defaults. Both loads still log the total, hence the count of 2 at the end.
TEST_F(LevelFiles, MissingDocumentKeepsTheBoard) {
    MAHJONG_LAYOUT layout;
    layout.fAddChip(0, 0, 0)->type = 4;
    layout.suits[SUIT_BAMBOO] = false;
    layout.task[0] = {TASK_MONEY, 500};
    KOR::KC_LOG_CAPTURE cap;
    layout.fLoadLevelDocument(nullptr, "pk9lv1.xml");
    pugi::xml_document empty;
    layout.fLoadLevelDocument(&empty, "pk9lv1.xml");
    ASSERT_EQ(layout.chips.size(), 1u);
    EXPECT_EQ(layout.chips[0]->type, 4);
    EXPECT_TRUE(layout.suits[SUIT_BAMBOO]);
    EXPECT_EQ(layout.task[0].kind, TASK_NONE);
    EXPECT_EQ(cap.fCountLine("LOADED FROM pk9lv1.xml total chips == 1"), 2);
}

TEST(LevelNames, PackIdFromName) {
    EXPECT_EQ(fPackIdFromName("XML/levels/pk12lv3.xml"), 12);
    EXPECT_EQ(fPackIdFromName("pk3lv1.xml"), 3);
    EXPECT_EQ(fPackIdFromName("a/b/pk6lv20.xml"), 6);
    EXPECT_EQ(fPackIdFromName("XML/levels/default.xml"), 0);
    // A prefix with no digits after it gives 0, the same as a name with no pack at all.
    EXPECT_EQ(fPackIdFromName("pk"), 0);
}

TEST(LevelNames, EditorNamesStayInTheLevelsFolder) {
    const std::string folder = "/home/d/Documents/Quillwork/Amberfall/levels";
    std::string path = "unchanged";
    EXPECT_TRUE(fLevelFilePath(folder, "", path));
    EXPECT_EQ(path, folder + "/default.xml");
    EXPECT_TRUE(fLevelFilePath(folder, "pk1lv2", path));
    EXPECT_EQ(path, folder + "/pk1lv2.xml");
    EXPECT_TRUE(fLevelFilePath(folder, "lotus pond v2", path));
    EXPECT_EQ(path, folder + "/lotus pond v2.xml");
    // One character over the limit, the shortest name refused for its length alone.
    const std::string tooLong(MAX_LEVEL_NAME + 1, 'a');
    const std::string refused[] = {"../player", "..",      "a/b",  "a\\b",      "/etc/passwd",
                                   "C:evil",    ".hidden", "x..y", "tab\there", tooLong};
    KOR::KC_LOG_CAPTURE cap;
    for (const std::string& name : refused) {
        // Reset for each name, so the check below proves that a refusal leaves the caller's path
        // untouched.
        path = "unchanged";
        EXPECT_FALSE(fLevelFilePath(folder, name, path)) << name;
        EXPECT_EQ(path, "unchanged") << name;
    }
    EXPECT_TRUE(cap.fHasLine("level name refused (it must not leave " + folder + "): ../player"));
}

TEST_F(LevelFiles, NamedSaveWritesOnlyInsideTheLevelsFolder) {
    KOR::KC_TEMP_FOLDER folder;
    const std::string levels = folder.path + "/work/Quillwork/levels";
    MAHJONG_LAYOUT layout;
    layout.fAddChip(0, 0, 0)->type = 1;
    MAHJONG_LEVEL_EXTRAS extras;
    EXPECT_TRUE(layout.fSaveLevelNamed(levels, "mine", extras))
        << "the levels folder and those above it are made by the first save";
    // An empty name is not an error; it saves as default.xml, which is checked below.
    EXPECT_TRUE(layout.fSaveLevelNamed(levels, "", extras));
    EXPECT_FALSE(layout.fSaveLevelNamed(levels, "../../escape", extras));
    EXPECT_FALSE(layout.fSaveLevelNamed(levels, "/tmp/escape", extras));
    EXPECT_EQ(KOR::fPlatformPathKind(levels + "/mine.xml"), 1);
    EXPECT_EQ(KOR::fPlatformPathKind(levels + "/default.xml"), 1);
    EXPECT_EQ(KOR::fPlatformPathKind(folder.path + "/escape.xml"), 0);
}

TEST_F(LevelFiles, UnwritableSaveIsLoggedAndReported) {
    MAHJONG_LAYOUT layout;
    KOR::KC_TEMP_FOLDER folder;
    // The subfolder is never made, and fSaveLevel does not make it, unlike the named save, so the
    // write has to fail.
    const std::string path = folder.path + "/missing/pk1lv1.xml";
    KOR::KC_LOG_CAPTURE cap;
    EXPECT_FALSE(layout.fSaveLevel(path, MAHJONG_LEVEL_EXTRAS()));
    // This line is logged even when the write fails, so the return value and the second message
    // are what tell success from failure.
    EXPECT_TRUE(cap.fHasLine("SAVED TO " + path));
    EXPECT_TRUE(cap.fHasLine("level file could not be written: " + path));
}

TEST_F(LevelFiles, SortPutsLowerLevelsFirstAndPaintsFromTheUpperRight) {
    MAHJONG_LAYOUT layout;
    MAHJONG_CHIP* top = layout.fAddChip(2, 0, 1);
    MAHJONG_CHIP* lowerLeft = layout.fAddChip(0, 2, 0);
    MAHJONG_CHIP* upperRight = layout.fAddChip(4, 0, 0);
    MAHJONG_CHIP* middle = layout.fAddChip(2, 0, 0);
    // The first argument gives the direction by level, and without the second flag tiles of one
    // level keep their earlier order. The chips were added as top, lowerLeft, upperRight, middle,
    // so only top moves, to the end.
    layout.fSortChips(1, false);
    EXPECT_EQ(layout.chips, (std::vector<MAHJONG_CHIP*>{lowerLeft, upperRight, middle, top})) << "stable by level";
    layout.fSortChips(-1, false);
    EXPECT_EQ(layout.chips, (std::vector<MAHJONG_CHIP*>{top, lowerLeft, upperRight, middle}));
    // The flag also orders tiles within a level: those at (4, 0), (2, 0) and (0, 2) come in that
    // order, ahead of the tile on level 1.
    layout.fSortChips(1, true);
    EXPECT_EQ(layout.chips, (std::vector<MAHJONG_CHIP*>{upperRight, middle, lowerLeft, top}));
}

TEST(LevelFileOnDisk, EveryWayAFileFailsIsNamedAndLeavesNothingRead) {
    KOR::KC_TEMP_FOLDER folder;
    const std::string big(MAX_LEVEL_FILE_BYTES + 1, ' ');
    struct CASE {
        const char* name;
        const char* content;  // null: no file; "/": a folder; "|": a FIFO
        const std::string* bigContent;
        const char* reason;  // "" when it reads
    } cases[] = {
        {"missing.xml", nullptr, nullptr, "the file does not exist"},
        {"folder.xml", "/", nullptr, "it is a folder, not a file"},
        {"fifo.xml", "|", nullptr, "it is not a regular file"},
        {"cut.xml", "<tiles><tile posx=\"1\" pos", nullptr, "the file is damaged: "},
        {"other.xml", "<player name=\"x\"/>", nullptr, "the file is not a level"},
        {"huge.xml", nullptr, &big, "the file is too large for a level"},
        {"good.xml", "<tiles><tile posx=\"2\" posy=\"2\" level=\"0\"/></tiles>", nullptr, ""},
    };
    for (const CASE& c : cases) {
        const std::string path = folder.path + "/" + c.name;
        if (c.content && std::string(c.content) == "/")
            ASSERT_TRUE(KOR::fPlatformMakeFolder(path));
        else if (c.content && std::string(c.content) == "|")
            ASSERT_TRUE(KOR::fMakeFifo(path));
        else if (c.content || c.bigContent) {
            const std::string text = c.content ? c.content : *c.bigContent;
            ASSERT_TRUE(KOR::fPlatformWriteFileAtomic(path, text.data(), text.size()));
        }
        pugi::xml_document document;
        // The document starts out filled, so finding it empty after a refusal proves that the
        // reader cleared it.
        document.load_string("<left>over</left>");
        std::string why;
        // Neither a success nor a refusal gives -1, so a read that never finished cannot pass for
        // either.
        int read = -1;
        // A FIFO named on the command line once held the start-up for ever.
        EXPECT_TRUE(KOR::fReturnsWithoutWaiting(path, [&] { read = fReadLevelFile(path, document, why); })) << c.name;
        EXPECT_EQ(read, *c.reason ? 0 : 1) << c.name;
        // Tests for a prefix, since the damaged-file reason goes on with more detail after its
        // colon. The empty reason of the good file matches whatever text is there.
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << c.name << ": " << why;
        EXPECT_EQ(static_cast<bool>(document.child("tiles")), !*c.reason) << c.name;
        if (*c.reason) {
            EXPECT_FALSE(document.first_child()) << c.name << ": a refused file leaves an empty document";
        }
    }
}

}  // namespace
