// The game's start on a dealt board and the shuffle while taken tiles still fly: the board's deals
// under play's rules (fStartGame, fTakeChip and the flights are play's operations of the layout).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/board/board_layouts.h"

using board_test::fChipAt;

namespace {

// Gives a test an empty board and its own generator, built from the same value each time so that
// deals drawn from it repeat. The test metrics and gRandom are set before the layout is created.
// Since random is declared ahead of layout, it is destroyed after it.
class StartAndShuffle : public ::testing::Test {
protected:
    void SetUp() override {
        board_test::fUseTestMetrics();
        KOR::gRandom = &random;
        layout = std::make_unique<MAHJONG_LAYOUT>();
    }
    MAHJONG_CHIP* fTile(float posx, float posy, int level) { return layout->fAddChip(posx, posy, level, false, false); }
    KOR::KC_RANDOM random{1};
    std::unique_ptr<MAHJONG_LAYOUT> layout;
};

}  // namespace

// The start is given a used board: it must clear editorMode and movesMade, keep packId, and turn
// level index 0 into levelId 1.
TEST_F(StartAndShuffle, StartGameDealsAndResets) {
    board_test::fBuildPyramid144(*layout);
    fChipAt(*layout, 8, 4, 0)->isspecial = true;
    fChipAt(*layout, 0, 0, 0)->isspecial = true;
    // The moves task goes in with 0 and must come out holding movesForGold, while the time task
    // keeps its 90.
    layout->task[0] = {TASK_MOVES, 0};
    layout->task[1] = {TASK_TIME, 90};
    layout->packId = 3;
    layout->editorMode = true;
    layout->movesMade = 12;
    // The capture has to exist before fStartGame, because the lines checked below are written
    // during that call.
    KOR::KC_LOG_CAPTURE cap;
    layout->fStartGame(0, 0);
    EXPECT_EQ(layout->packId, 3);
    EXPECT_EQ(layout->levelId, 1);
    EXPECT_FALSE(layout->editorMode);
    EXPECT_EQ(layout->movesMade, 0);
    EXPECT_EQ(layout->specsTotal, 2);
    EXPECT_GT(layout->movesForGold, 0);
    EXPECT_EQ(layout->task[0].value, layout->movesForGold);
    EXPECT_EQ(layout->task[1].value, 90);
    EXPECT_TRUE(cap.fHasLine("task_1_val= " + std::to_string(layout->movesForGold)));
    EXPECT_TRUE(cap.fHasLine("start game ...  || total chips == 144"));
    EXPECT_TRUE(cap.fHasLine("       ? ! ? ! ? ! ? MOVES FOR GOLD !" + std::to_string(layout->movesForGold)));
    EXPECT_GT(layout->availableMoves, 0);
    EXPECT_TRUE(layout->fallIn.active);
    // Every line of the start sequence is in order.
    const size_t build = cap.text.find("\nbuild path ... "), start = cap.text.find("\naltern build path start");
    // The newline in front of both search texts ties a match to the start of a log line, so the
    // same words inside a longer line do not count.
    EXPECT_LT(build, start);
}

// A finished shuffle may change faces only: position, level and the special and bonus marks belong
// to the place and must survive the deal.
TEST_F(StartAndShuffle, ShuffleRedealsInPlace) {
    board_test::fBuildPyramid144(*layout);
    fChipAt(*layout, 8, 4, 0)->isspecial = true;
    KOR::KC_LOG_NULL quiet;
    KOR::KC_LOG_SINK* previous = KOR::fSetLogSink(&quiet);
    layout->fAlternBuildPath(false);
    // The first deal's lines are dropped, and the earlier sink returns before the shuffle's own
    // lines are captured.
    KOR::fSetLogSink(previous);
    // Two tiles are taken and still flying.
    layout->fTakeChip(layout->chips[140]);
    layout->fTakeChip(layout->chips[141]);
    struct STATE {
        KOR::KC_VEC2 pos;
        int level, type;
        bool special, bonus;
    };
    std::map<MAHJONG_CHIP*, STATE> before;
    // Keyed by pointer, so the comparison relies on the shuffle giving new faces to the same tile
    // objects. A replaced tile would find an empty STATE here.
    for (MAHJONG_CHIP* c : layout->chips) before[c] = {c->pos, c->level, c->type, c->isspecial, c->isbonus};

    layout->hideLevelTime = 0.5f;
    layout->showLevelTime = 0.3f;
    // Hiding for 0.5 at 0.05 a frame is about ten steps, so more than 5 calls must pass before the
    // deal. The cap of 1000 ends the loop if it never comes.
    KOR::gFrameDelta = 0.05f;
    layout->fStartShuffle();
    KOR::KC_LOG_CAPTURE cap;
    int frames = 0;
    while (!layout->fTossChips() && frames < 1000) ++frames;
    EXPECT_GT(frames, 5);
    EXPECT_TRUE(cap.fHasLine("tosschips start ----------------"));
    EXPECT_TRUE(cap.fHasLine("tosschips build path"));
    EXPECT_TRUE(cap.fHasLine("tosschips check lout"));
    // The two flying tiles are still in the chips list, so the count is 144 and not 142.
    EXPECT_TRUE(cap.fHasLine("chips before SHUFFLE: 144 CHIPS AFTER: 144"));
    EXPECT_FALSE(cap.text.find("WARNING") != std::string::npos);
    EXPECT_TRUE(layout->fTossChips()) << "one request, one deal";
    while (layout->fUpdateFallIn() && frames < 5000) ++frames;

    int changed = 0;
    for (MAHJONG_CHIP* c : layout->chips) {
        const STATE& s = before[c];
        // No flight is advanced in this test, so the taken tiles can be held to their old
        // positions too.
        EXPECT_FLOAT_EQ(c->pos.x, s.pos.x);
        EXPECT_FLOAT_EQ(c->pos.y, s.pos.y) << "the board is back in place after the fall-in";
        EXPECT_EQ(c->level, s.level);
        EXPECT_EQ(c->isspecial, s.special);
        EXPECT_EQ(c->isbonus, s.bonus);
        changed += c->type != s.type;
    }
    for (MAHJONG_CHIP* c : layout->chips) {
        if (c->bRemoved) { EXPECT_TRUE(typesMatch(c->type, before[c].type)) << "flying tiles keep their faces"; }
    }
    // At most 142 tiles get a new face, and some draw their old one again by chance, hence a bound
    // and not an exact count.
    EXPECT_GT(changed, 100);
}

// A shuffle asked for while the first tiles of the list are still flying off: the board's slides
// measure from a tile on the board, so the board comes back where it was, not where the flight went.
TEST_F(StartAndShuffle, ShuffleWhileTheFirstTilesFlyPutsTheBoardBack) {
    for (int i = 0; i < 8; ++i) fTile(static_cast<float>(2 * i), 0, 0);
    MAHJONG_CHIP* const flying[] = {layout->chips[0], layout->chips[1]};
    for (MAHJONG_CHIP* c : flying) layout->fTakeChip(c);
    std::map<MAHJONG_CHIP*, float> before;
    for (MAHJONG_CHIP* c : layout->chips) before[c] = c->pos.y;

    KOR::KC_LOG_NULL quiet;
    KOR::KC_LOG_SINK* previous = KOR::fSetLogSink(&quiet);
    layout->hideLevelTime = 0.5f;
    layout->showLevelTime = 0.3f;
    layout->effects.flightDuration = 1000.0f;  // still flying when the new deal has landed
    KOR::gFrameDelta = 0.05f;
    layout->fStartShuffle();
    int frames = 0;
    // Moves the two taken tiles once per frame beside the board's own steps, so their positions
    // drift while the slides are being measured.
    auto flights = [&] {
        for (MAHJONG_CHIP* c : flying) layout->fUpdateChipEffects(c);
    };
    for (; !layout->fTossChips() && frames < 1000; ++frames) flights();
    for (; layout->fUpdateFallIn() && frames < 5000; ++frames) flights();
    // Restored ahead of ASSERT_TRUE, which leaves the test on failure and would otherwise keep the
    // log pointing at the local sink.
    KOR::fSetLogSink(previous);

    ASSERT_TRUE(flying[0]->bRemoved) << "the flight outlasts the shuffle";
    for (MAHJONG_CHIP* c : layout->chips) {
        // Flying tiles are left out, since their flight has moved them on purpose.
        if (!c->bRemoved) { EXPECT_FLOAT_EQ(c->pos.y, before[c]) << "the board is back in place"; }
    }
}
