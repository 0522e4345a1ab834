// A level played end to end through the real engine: the application's frame loop with the GL
// backend, the virtual clock and scripted mouse clicks on the tiles' screen positions, the forged
// resources, and the game's own level driver with its board, rules, effects, panel and profile. One run clears the special tiles in the deal
// order and wins; another takes the only pair and runs out of moves; a third is stuck and saved by
// the shuffle. Frames are written as PNGs to the working folder for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/key_codes.h"
#include "engine/core/window.h"
#include "engine/gui/push_button.h"
#include "engine/platform/files.h"
#include "engine/render/render.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/pack_keys.h"
#include "game/play/player_profile.h"
#include "game/play/sound_manager.h"
#include "game/play/studio.h"
#include "game/screens/board_questions.h"
#include "game/screens/level_play.h"
#include "tests/harness/game_gl_test.h"

using namespace KOR;

namespace {

constexpr int PASS_MS = 17;

// The game's own level driver on a player and sound manager of the run's own, with what a run
// records: every board result and the frame to capture.
struct RUN {
    MAHJONG_PLAYER player;
    MAHJONG_SOUND_MANAGER sounds{fGetConsts()->sound};
    MAHJONG_LEVEL_PLAY play{player, &sounds};
    std::vector<int> results;
};
RUN* gRun = nullptr;

void fUpdate(void*) {
    RUN& r = *gRun;
    const int result = r.play.fUpdate();
    if (result != BOARD_NOTHING) r.results.push_back(result);
}

void fDraw(void*) {
    gRun->play.fDraw();
    fCapturePendingFrame();
}

// A level file: three levels of tiles (24 + 8 + 2), specials on two corners and on top, a moves
// task of 20 and a time task of five minutes.
std::string fWinLevel() {
    std::string xml = "<tiles>";
    auto tile = [&xml](int x, int y, int level, bool special) {
        xml += "<tile posx=\"" + std::to_string(x) + "\" posy=\"" + std::to_string(y) + "\" level=\"" +
               std::to_string(level) + "\" type=\"-1\"" + (special ? " isspecial=\"true\"" : "") + "/>";
    };
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 6; ++i) tile(4 + 2 * i, 2 + 2 * j, 0, (i == 0 && j == 0) || (i == 5 && j == 3));
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) tile(6 + 2 * i, 4 + 2 * j, 1, false);
    tile(8, 5, 2, true);
    tile(10, 5, 2, false);
    return xml + "</tiles><extratask1 type=\"moves\" val=\"20\"/><extratask2 type=\"time\" val=\"5.00\"/>";
}

// Two free tiles dealt as a dragon pair and four fixed digits that never pair, one of them special.
std::string fLossLevel() {
    return "<tiles><tile posx=\"4\" posy=\"2\" level=\"0\" type=\"-1\"/><tile posx=\"10\" posy=\"2\" level=\"0\" "
           "type=\"-1\"/>"
           "<tile posx=\"4\" posy=\"8\" level=\"0\" type=\"0\" fixed=\"true\" isspecial=\"true\"/>"
           "<tile posx=\"8\" posy=\"8\" level=\"0\" type=\"1\" fixed=\"true\"/>"
           "<tile posx=\"12\" posy=\"8\" level=\"0\" type=\"2\" fixed=\"true\"/>"
           "<tile posx=\"16\" posy=\"8\" level=\"0\" type=\"3\" fixed=\"true\"/>"
           "</tiles><suits dragons=\"true\"/>";
}

class PlayLevelGl : public KC_GAME_GL_TEST {
protected:
    PlayLevelGl() : KC_GAME_GL_TEST(PASS_MS) {}
    // The level driver's own callbacks instead of the game's.
    void fFillSlots() override {
        gSlots.update = fCreateCallback(fUpdate);
        gSlots.draw = fCreateCallback(fDraw);
        gSlots.init = nullptr;
    }
    void fStarted() override {
        for (const char* pack : {"XML/config", "data/tiles", "data/fonts", "data/btns", "data/surfaces"})
            ASSERT_EQ(fAddPasswordPack(pack), 1) << pack;
        fGetConsts();
        run = std::make_unique<RUN>();
        gRun = run.get();
        CheckPlayer(run->player);
        run->player.fReset(u"Tester");
        run->player.filePath = fPlayerFilePath();
        ASSERT_FALSE(run->player.filePath.empty());
        run->play.fInit();
    }
    void fRelease() override {
        run.reset();
        gRun = nullptr;
    }

    // Loads the level text, deals it, slides the panel in and lets the tiles land.
    void fStartLevel(const std::string& xml) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(xml.c_str()));
        run->play.fStartLevelDocument(document, 1, 1);
        MAHJONG_LAYOUT& layout = *run->play.layout;
        int passes = 0;
        while ((layout.fallIn.active || passes == 0) && passes < 600) passes += harness->fRunPasses(*app, 1, PASS_MS);
        ASSERT_FALSE(layout.fallIn.active);
    }
    int fCount(int code) const { return static_cast<int>(std::count(run->results.begin(), run->results.end(), code)); }

    std::unique_ptr<RUN> run;
};

TEST_F(PlayLevelGl, DealtLevelPlayedToTheWinByClicks) {
    fStartLevel(fWinLevel());
    MAHJONG_LAYOUT& layout = *run->play.layout;
    ASSERT_EQ(layout.chips.size(), 34u);
    ASSERT_EQ(layout.specsTotal, 3);
    ASSERT_GT(layout.balance.scorePair, 0) << "balance.xml from the configuration pack";
    const std::vector<MAHJONG_CHIP*> order = layout.dealOrder;
    ASSERT_EQ(order.size(), 34u);

    // The special view (debug key S): the levels fade away down to the table, the view waits
    // with its message for a click, then the levels come back.
    fGetConsts()->cheats = true;
    layout.specialViewMessage = u"Click to continue";
    harness->fAt(harness->pass, [this] { harness->platform.fKeyDown('S'); });
    harness->fAt(harness->pass + 1, [this] { harness->platform.fKeyUp('S'); });
    for (int i = 0; i < 300 && !layout.specialView.waiting; ++i) harness->fRunPasses(*app, 1, PASS_MS);
    ASSERT_TRUE(layout.specialView.waiting);
    EXPECT_TRUE(harness->log.fHasLine("S - show special chips "));
    fCapture("play_level_special_view.png");
    harness->fClick(harness->pass, 600, 650);
    for (int i = 0; i < 300 && (layout.specialView.running || layout.specialView.waiting); ++i)
        harness->fRunPasses(*app, 1, PASS_MS);
    EXPECT_FALSE(layout.specialView.running || layout.specialView.waiting);
    fGetConsts()->cheats = false;
    EXPECT_TRUE(run->results.empty()) << "the view takes no tile";

    size_t next = 0;
    int pairs = 0;
    while (!run->play.over && next + 1 < order.size()) {
        fClickChip(order[next]);
        fClickChip(order[next + 1]);
        next += 2;
        ++pairs;
        // The last special's flight may end, and win, between two clicks.
        if (run->play.over) break;
        ASSERT_EQ(fCount(BOARD_PAIR_TAKEN), pairs) << "pair " << pairs << " was not taken";
        if (pairs == 2) {
            // Escape opens the pause menu; a click away from its buttons closes it again.
            harness->fAt(harness->pass, [this] { harness->platform.fKeyDown(KEY_ESCAPE); });
            harness->fAt(harness->pass + 1, [this] { harness->platform.fKeyUp(KEY_ESCAPE); });
            harness->fRunPasses(*app, 4, PASS_MS);
            EXPECT_TRUE(run->play.panel->pauseMenuOpen);
            const float paused = layout.elapsedTime;
            harness->fRunPasses(*app, 20, PASS_MS);
            EXPECT_FLOAT_EQ(layout.elapsedTime, paused) << "the clock stands while paused";
            fCapture("play_level_paused.png");
            harness->fClick(harness->pass, 600, 650);
            harness->fRunPasses(*app, 4, PASS_MS);
            EXPECT_FALSE(run->play.panel->pauseMenuOpen);
            EXPECT_EQ(fCount(BOARD_PAIR_TAKEN), pairs);
        }
        if (pairs == 4) {
            // Tiles in flight with their trails and pop-ups.
            harness->fRunPasses(*app, 6, PASS_MS);
            fCapture("play_level_midgame.png");
        }
    }
    // The last special still has to fly off.
    for (int i = 0; i < 120 && !run->play.over; ++i) harness->fRunPasses(*app, 1, PASS_MS);
    ASSERT_TRUE(run->play.over);
    EXPECT_EQ(run->results.back(), BOARD_LEVEL_WON);
    EXPECT_EQ(fCount(BOARD_LOST), 0);
    EXPECT_EQ(layout.stars, 3);
    pairs = fCount(BOARD_PAIR_TAKEN);
    EXPECT_LT(pairs, 17) << "the level ends with the last special, not with the last tile";
    EXPECT_EQ(layout.movesMade, pairs);
    EXPECT_GT(run->play.panel->fGetMultiplier(), 1) << "pairs every few frames raise the multiplier";
    const int score = run->play.panel->fGetScore();
    EXPECT_GT(score, 0);
    EXPECT_TRUE(harness->log.fHasLine("You gain 3 star(s)! 3"));
    EXPECT_TRUE(harness->log.fHasLine("start game ...  || total chips == 34"));
    EXPECT_FALSE(harness->log.fHasLine("THIS IS THE END!!!!!!!!!"));

    // The board as the level-complete panel would find it: the last pairs still in the air.
    fCapture("play_level_won.png");

    MAHJONG_PLAYER saved(fPlayerFilePath(), u"Tester");
    EXPECT_EQ(saved.fNameUtf8(), "Tester");
    EXPECT_EQ(saved.levels[0][0], 3);
    EXPECT_EQ(saved.money, score);
    EXPECT_EQ(saved.totalScore, score);
    EXPECT_FLOAT_EQ(saved.XP, 3.0f);
    EXPECT_EQ(saved.tilesRemoved, pairs);
}

TEST_F(PlayLevelGl, OnlyPairTakenThenNoMovesLoses) {
    fStartLevel(fLossLevel());
    MAHJONG_LAYOUT& layout = *run->play.layout;
    ASSERT_EQ(layout.chips.size(), 6u);
    ASSERT_EQ(layout.availableMoves, 1);
    ASSERT_EQ(layout.dealOrder.size(), 2u);
    // The shuffle was spent earlier and has not recharged: running out of moves loses.
    run->play.player.fBonus(BONUS_SHUFFLE).charge = 0;
    run->play.panel->bonusButton->fSetState(BUTTON_INERT);
    const MAHJONG_CHIP* first = layout.dealOrder[0];
    const MAHJONG_CHIP* second = layout.dealOrder[1];
    fClickChip(first);
    fClickChip(second);
    EXPECT_EQ(fCount(BOARD_PAIR_TAKEN), 1);
    for (int i = 0; i < 120 && !run->play.over; ++i) harness->fRunPasses(*app, 1, PASS_MS);
    ASSERT_TRUE(run->play.over);
    EXPECT_EQ(run->results.back(), BOARD_LOST);
    EXPECT_EQ(fCount(BOARD_LEVEL_WON), 0);
    EXPECT_EQ(layout.chips.size(), 4u);
    EXPECT_TRUE(harness->log.fHasLine("THIS IS THE END!!!!!!!!!"));
    EXPECT_TRUE(harness->log.fHasLine("MAHJONG_LAYOUT::CalcAvailableMoves() 0"));
    fCapture("play_level_lost.png");
}

// No pair left and the shuffle full: the notice's OK shuffles, the tiles leave, are dealt again and
// land, and the level goes on with the new pairs; the loss is never told.
TEST_F(PlayLevelGl, AFullShuffleSavesAStuckBoard) {
    fStartLevel(fWinLevel());
    MAHJONG_LAYOUT& layout = *run->play.layout;
    // Every tile a face of its own: nothing pairs.
    for (size_t i = 0; i < layout.chips.size(); ++i) layout.chips[i]->type = static_cast<int>(i);
    layout.CalcAvailableMoves();
    ASSERT_EQ(layout.availableMoves, 0);
    harness->fRunPasses(*app, 2, PASS_MS);
    ASSERT_EQ(fCount(BOARD_NO_MOVES_BONUS), 2) << "the shuffle is offered";
    fShuffleForNoMoves(run->play);  // the notice's OK, as the play screen answers it
    for (int i = 0; i < 600 && (layout.fShuffling() || i == 0); ++i) harness->fRunPasses(*app, 1, PASS_MS);
    ASSERT_FALSE(layout.fShuffling());
    EXPECT_EQ(fCount(BOARD_LOST), 0);
    EXPECT_FALSE(run->play.over);
    EXPECT_FALSE(harness->log.fHasLine("THIS IS THE END!!!!!!!!!"));
    EXPECT_EQ(layout.chips.size(), 34u);
    ASSERT_GT(layout.availableMoves, 0);
    ASSERT_TRUE(layout.fFindHint());
    fClickChip(layout.hintFirst);
    fClickChip(layout.hintSecond);
    EXPECT_EQ(fCount(BOARD_PAIR_TAKEN), 1) << "the level goes on";
}

}  // namespace
