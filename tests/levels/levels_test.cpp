// The career's levels and their checker: the source form and its level file, the placement rules,
// the deal proof with its fall-backs, the simulated players, and the shape of the career itself
// (every level present, named and distinct, growing from pack to pack).
#include <gtest/gtest.h>

#ifdef KOR_LEVELCHECK

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "tools/forge/levels/level_source.h"
#include "game/play/level_check.h"

using namespace LEVELCHECK;

namespace {

// A small well-made level: a 4 x 2 block with a 2 x 1 bridge on it, the special under the bridge.
const char* const GOOD_SOURCE =
    "# a test level\n"
    "name Test Block\n"
    "suits dots dragons\n"
    "specials 1\n"
    "task moves 3\n"
    "task time 1.40\n"
    "layer 0\n"
    "..............\n"
    "..o.o.o.o.\n"
    "..............\n"
    "..o.S.S.B.\n"
    "layer 1\n"
    "\n"
    "...o...o\n"
    "\n"
    "...o...o\n";

class Levels : public ::testing::Test {
protected:
    void SetUp() override { fUseGameMetrics(); }
    // The level file of a source, read by the game's reader into layout.
    void fLoad(const std::string& text, MAHJONG_LAYOUT& layout, pugi::xml_document& document) {
        FORGE::LEVEL_SOURCE source;
        std::string error;
        ASSERT_EQ(FORGE::fParseLevelSource(text, source, error), 0) << error;
        ASSERT_TRUE(document.load_string(FORGE::fLevelXml(source, 1).c_str()));
        KOR::KC_LOG_NULL quiet;
        KOR::KC_LOG_SINK* previous = KOR::fSetLogSink(&quiet);
        layout.fLoadLevelDocument(&document, "pk1lv1.xml");
        KOR::fSetLogSink(previous);
    }
    std::vector<std::string> fFaults(MAHJONG_LAYOUT& layout) {
        std::vector<std::string> faults;
        const int count = fCheckPlacement(layout, faults);
        EXPECT_EQ(count, static_cast<int>(faults.size()));
        return faults;
    }
    static bool fHas(const std::vector<std::string>& faults, const std::string& part) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(part) != std::string::npos; });
    }
};

TEST_F(Levels, SourceBecomesTheLevelFileTheGameReads) {
    MAHJONG_LAYOUT layout;
    pugi::xml_document document;
    fLoad(GOOD_SOURCE, layout, document);
    ASSERT_EQ(layout.chips.size(), 12u);
    EXPECT_EQ(layout.highestLevel, 1);
    EXPECT_EQ(layout.specsTotal, 1);
    EXPECT_EQ(layout.packId, 1);
    // Grid column 4, row 3 is the first special candidate: half-tile steps from the origin.
    const KOR::KC_VEC2 special = layout.fGridToScreen(4, 3);
    int specials = 0, bonuses = 0;
    for (const MAHJONG_CHIP* c : layout.chips) {
        specials += c->isspecial;
        bonuses += c->isbonus;
        EXPECT_FALSE(c->fixed);
        if (c->isspecial && c->pos.x == special.x && c->pos.y == special.y) { EXPECT_EQ(c->level, 0); }
    }
    EXPECT_EQ(specials, 2);
    EXPECT_EQ(bonuses, 1);
    const bool expected[SUIT_COUNT] = {false, true, false, true, false, false, false};
    for (int s = 0; s < SUIT_COUNT; ++s) EXPECT_EQ(layout.suits[s], expected[s]) << fSuitName(s);
    EXPECT_EQ(layout.task[0].kind, TASK_MOVES);
    EXPECT_EQ(layout.task[0].value, 3);
    EXPECT_EQ(layout.task[1].kind, TASK_TIME);
    EXPECT_EQ(layout.task[1].value, 100);  // 1.40 is one minute forty
    EXPECT_TRUE(fFaults(layout).empty());
    // The writing rules of the editor: declaration, tab indentation, the free-tile type.
    const std::string xml =
        FORGE::fLevelXml(FORGE::LEVEL_SOURCE{"x", {"dots"}, 0, {}, {{2, 1, 0, false, false}}, 1}, 2);
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tiles", 0), 0u) << xml;
    EXPECT_NE(xml.find("\n\t<tile posx=\"2\" posy=\"1\" level=\"0\" type=\"42\" />"), std::string::npos) << xml;
    EXPECT_NE(xml.find("Crane_room2.jpg"), std::string::npos);
}

TEST_F(Levels, BadSourcesNameTheirLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"name A\nsuits dots\nlayer 0\n.x.o\n", "line 4: unknown tile mark 'x'"},
        {"name A\nsuits dots\nlayer 1\n.o\n", "line 3: layers must be numbered"},
        {"name A\nsuits dots\nlayer 0\n.o\nlayer 0\n.o\n", "line 5: layers must be numbered"},
        {"name A\nsuits stones\nlayer 0\n.o\n", "line 2: unknown suit \"stones\""},
        {"name A\nsuits dots\ntask speed 3\nlayer 0\n.o\n", "line 3: a task is moves, time or money"},
        {"name A\nsuits dots\ntask moves 3x\nlayer 0\n.o\n", "line 3: a task needs a number"},
        {"name A\nsuits dots\nspecials -1\nlayer 0\n.o\n", "line 3: specials takes a count"},
        {"name A\nsuits dots\nlayer 0\n.o\nname B\n", "line 5: settings come before the first layer"},
        {"suits dots\nlayer 0\n.o\n", "the level has no name"},
        {"name A\nsuits dots\n", "the level has no tiles"},
    };
    for (const auto& c : cases) {
        FORGE::LEVEL_SOURCE level;
        std::string error;
        EXPECT_EQ(FORGE::fParseLevelSource(c.text, level, error), -1) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    int pack = 0, level = 0;
    EXPECT_TRUE(FORGE::fParseLevelName("pk3lv12.layout", pack, level));
    EXPECT_EQ(pack * 100 + level, 312);
    for (const char* name : {"pk3lv12.xml", "pk03lv1.layout", "pk3lv1.layout~", "level.layout", "pk0lv1.layout"})
        EXPECT_FALSE(FORGE::fParseLevelName(name, pack, level)) << name;
}

TEST_F(Levels, PlacementFaultsAreFound) {
    MAHJONG_LAYOUT layout;
    pugi::xml_document document;
    fLoad(GOOD_SOURCE, layout, document);
    using KIND = PLACEMENT_FAULT::KIND;
    const struct {
        float posx, posy;
        int level;
        const char* fault;
        KIND kind;
    } cases[] = {
        {3, 1, 0, "overlaps", KIND::OVERLAP},                            // half a tile across a tile of its level
        {14, 1, 1, "does not rest on the level below", KIND::FLOATING},  // a lone tile in the air
        {9, 1, 1, "does not rest on the level below", KIND::FLOATING},   // hangs half off the block's right end
        {2.5f, 5, 0, "off the half-tile grid", KIND::OFF_GRID},
        {0, 5, 0, "not inside the board area", KIND::OUTSIDE},    // the footprint crosses the left edge
        {31, 18, 0, "not inside the board area", KIND::OUTSIDE},  // crosses the bottom edge
    };
    for (const auto& c : cases) {
        MAHJONG_CHIP* extra = layout.fAddChip(c.posx, c.posy, c.level);
        std::vector<std::string> faults = fFaults(layout);
        EXPECT_TRUE(fHas(faults, c.fault)) << c.posx << "," << c.posy << " level " << c.level;
        // The editor marks the tile a fault names.
        std::vector<PLACEMENT_FAULT> marked;
        fCheckPlacement(layout, marked);
        EXPECT_TRUE(std::any_of(marked.begin(), marked.end(), [&](const PLACEMENT_FAULT& f) {
            return f.chip == extra && f.kind == c.kind;
        })) << c.fault;
        layout.fEraseChip(extra);
    }
    // Two more tiles on the ground keep the count even; one alone makes it odd.
    layout.fAddChip(16, 9, 0);
    EXPECT_TRUE(fHas(fFaults(layout), "odd number of dealable tiles: 13"));
    std::vector<PLACEMENT_FAULT> whole;
    fCheckPlacement(layout, whole);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole.front().kind, KIND::ODD_COUNT);
    EXPECT_EQ(whole.front().chip, nullptr) << "a fault of the whole level names no tile";
    layout.specsTotal = 3;
    EXPECT_TRUE(fHas(fFaults(layout), "specsTotal 3 but only 2 candidates"));
    for (MAHJONG_CHIP* c : layout.chips) c->isspecial = false;
    EXPECT_TRUE(fHas(fFaults(layout), "no special-tile candidate"));
}

TEST_F(Levels, DealsOfAWellMadeLevelNeedNoFallBack) {
    MAHJONG_LAYOUT layout;
    pugi::xml_document document;
    fLoad(GOOD_SOURCE, layout, document);
    DEAL_STATS stats;
    std::vector<std::string> faults;
    fCheckDeals(document, "pk1lv1.xml", 30, stats, faults);
    EXPECT_EQ(stats.deals, 30);
    EXPECT_EQ(stats.fallbacks, 0);
    EXPECT_TRUE(faults.empty()) << faults.front();
    // The special tile lies under a bridge tile: at least one pair digs it out, one more takes it.
    EXPECT_GE(*std::min_element(stats.movesForGold.begin(), stats.movesForGold.end()), 2);
}

TEST_F(Levels, FallBacksOfTheGeneratorAreCaught) {
    const struct {
        const char* source;
        const char* fault;
    } cases[] = {
        // A special tile under the only other tile: digging finds no pair for the tile on top.
        {"name Stack\nsuits dots\nspecials 1\nlayer 0\n\n..S\nlayer 1\n\n..o\n", "no free tile while digging"},
        // Three tiles in a row: one is left over, forced free and dropped.
        {"name Row\nsuits dots\nspecials 1\nlayer 0\n\n..S.o.o\n", "unresolved tiles left, a tile was dropped"},
        // A lone special tile and a stack of three: the middle of the stack is left with no partner
        // while the bottom is covered.
        {"name Lock\nsuits dots\nspecials 1\nlayer 0\n\n..S.....o\nlayer 1\n\n........o\nlayer 2\n\n........o\n",
         "unresolved tiles left"},
    };
    for (const auto& c : cases) {
        MAHJONG_LAYOUT layout;
        pugi::xml_document document;
        fLoad(c.source, layout, document);
        DEAL_STATS stats;
        std::vector<std::string> faults;
        fCheckDeals(document, "pk1lv1.xml", 5, stats, faults);
        EXPECT_EQ(stats.fallbacks, 5) << c.source;
        EXPECT_EQ(faults.size(), 3u) << "the first three failing seeds are named";
        EXPECT_TRUE(fHas(faults, c.fault)) << c.source << (faults.empty() ? "" : faults.front());
    }
}

TEST_F(Levels, CarefulPlayersDigStraightToTheSpecialTiles) {
    // A wide block with the special tiles buried in the middle of the ground row.
    std::string source = "name Dig\nsuits digits dots bamboo dragons winds\nspecials 2\nlayer 0\n";
    // Rows at posy 1, 3, ... 9: a blank line between grid rows.
    for (int row = 1; row <= 9; row += 2) {
        std::string line(32, '.');
        for (int x = 2; x <= 28; x += 2) line[x] = 'o';
        if (row == 5) line[14] = line[18] = 'S';
        source += "\n" + line + "\n";
    }
    source += "layer 1\n";
    for (int row = 1; row <= 9; row += 2) {
        std::string line(32, '.');
        for (int x = 10; x <= 20; x += 2) line[x] = 'o';
        source += "\n" + line + "\n";
    }
    MAHJONG_LAYOUT layout;
    pugi::xml_document document;
    fLoad(source, layout, document);
    ASSERT_TRUE(fFaults(layout).empty()) << fFaults(layout).front();
    MAHJONG_BALANCE balance;
    balance.scorePair = 20;
    balance.scorePairSpec = 60;
    balance.multiPair = 10;
    balance.multiStep = 30;
    balance.multiDecayTime = 4;
    balance.scoreEndLevel = 5;
    int carefulMoves = 0, carelessMoves = 0, won = 0;
    for (unsigned seed = 0; seed < 12; ++seed) {
        const GAME_RESULT careful = fPlayGame(document, "pk1lv1.xml", seed, PLAYER_CAREFUL, balance);
        const GAME_RESULT careless = fPlayGame(document, "pk1lv1.xml", seed, PLAYER_CARELESS, balance);
        won += careful.won;
        carefulMoves += careful.moves;
        carelessMoves += careless.moves;
        EXPECT_GT(careful.score, 0);
        EXPECT_FLOAT_EQ(careful.seconds, FALL_IN_SECONDS + CAREFUL_PACE * careful.moves + 3.0f * careful.shuffles);
    }
    EXPECT_GE(won, 11);
    EXPECT_LT(carefulMoves * 4, carelessMoves * 3) << "careful " << carefulMoves << ", careless " << carelessMoves;
}

TEST_F(Levels, TasksAreMetAsTheLevelEndCountsThem) {
    GAME_RESULT r;
    r.won = true;
    r.moves = 30;
    r.seconds = 150.4f;
    r.score = 900;
    EXPECT_TRUE(fMeetsTask(r, TASK_MOVES, 30));
    EXPECT_FALSE(fMeetsTask(r, TASK_MOVES, 29));
    EXPECT_TRUE(fMeetsTask(r, TASK_TIME, 150));  // rounded to the second
    EXPECT_FALSE(fMeetsTask(r, TASK_TIME, 149));
    EXPECT_TRUE(fMeetsTask(r, TASK_MONEY, 900));
    EXPECT_FALSE(fMeetsTask(r, TASK_MONEY, 901));
    r.won = false;
    EXPECT_FALSE(fMeetsTask(r, TASK_MOVES, 100));
    EXPECT_EQ(fQuantile({5, 1, 4, 2, 3}, 0.8), 4);
    EXPECT_EQ(fQuantile({5, 1, 4, 2, 3}, 0.5), 3);
    EXPECT_EQ(fQuantile({}, 0.5), 0);
}

TEST_F(Levels, TheCareerHasSixPacksOfTwentyDistinctNamedLevels) {
    std::vector<FORGE::LEVEL_FILE> files;
    std::string error;
    ASSERT_EQ(FORGE::fListLevelSources(std::string(KOR_SOURCE_DIR) + "/content/levels", files, error), 0) << error;
    ASSERT_EQ(files.size(), 120u);
    std::set<std::string> names;
    std::set<std::vector<int>> shapes;
    std::map<int, std::vector<size_t>> tiles;
    std::map<int, int> layers, specials;
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].pack, static_cast<int>(i / 20 + 1));
        EXPECT_EQ(files[i].level, static_cast<int>(i % 20 + 1));
        FORGE::LEVEL_SOURCE level;
        ASSERT_EQ(FORGE::fReadLevelSource(files[i].path, level, error), 0) << error;
        EXPECT_TRUE(names.insert(level.name).second) << "two levels named " << level.name;
        std::vector<int> shape;
        for (const FORGE::LEVEL_TILE& t : level.tiles) shape.insert(shape.end(), {t.posx, t.posy, t.level});
        EXPECT_TRUE(shapes.insert(shape).second) << level.name << " repeats a layout";
        EXPECT_EQ(level.tasks.size(), 2u) << level.name;
        tiles[files[i].pack].push_back(level.tiles.size());
        layers[files[i].pack] = std::max(layers[files[i].pack], level.layers);
        specials[files[i].pack] += level.specsTotal;
    }
    // Difficulty rises through each pack and from pack to pack.
    EXPECT_LE(tiles[1].front(), 40u);
    EXPECT_EQ(tiles[6].back(), 144u);
    for (int p = 1; p <= 6; ++p) {
        EXPECT_LT(tiles[p].front() + 20, tiles[p].back()) << "pack " << p;
        if (p > 1) {
            EXPECT_GT(tiles[p].front(), tiles[p - 1].front()) << "pack " << p;
            EXPECT_GE(layers[p], layers[p - 1]) << "pack " << p;
            EXPECT_GE(specials[p], specials[p - 1]) << "pack " << p;
        }
    }
}

}  // namespace

#else

TEST(Levels, NeedsTheLevelChecker) { GTEST_SKIP() << "the level checker (tools/levelcheck) is not part of this build"; }

#endif
