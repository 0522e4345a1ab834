// A level played end to end through the real engine: the application's frame loop with the GL
// backend, the virtual clock and scripted mouse clicks on the tiles' screen positions, the forged
// resources, the board, its rules, effects and panel. One run clears the special tiles in the deal
// order and wins; another takes the only pair and runs out of moves. Frames are written as PNGs to
// the working folder for a look.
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
#include "engine/core/window.h"
#include "engine/gui/push_button.h"
#include "engine/platform/files.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/pack_keys.h"
#include "game/play/sound_manager.h"
#include "game/play/player_profile.h"
#include "tests/harness/harness.h"
#include "tests/harness/readback.h"
#include "tests/harness/temp_folder.h"

using namespace KOR;

namespace {

constexpr int PASS_MS = 17;

// What the game manager holds while a level is played.
struct PLAY_SCREEN {
    MAHJONG_PLAYER player;
    std::unique_ptr<MAHJONG_SOUND_MANAGER> sounds;
    std::unique_ptr<KC_SPRITE> pauseOverlay, popup;
    std::unique_ptr<MAHJONG_LAYOUT> layout;
    std::unique_ptr<MAHJONG_GAME_PANEL> panel;
    std::vector<int> results;
    bool over = false;
    std::string capturePath;  // written by the next drawn frame
    bool captured = false;
};
PLAY_SCREEN* gScreen = nullptr;

void fUpdate(void*) {
    PLAY_SCREEN& s = *gScreen;
    s.layout->fUpdateEffects();
    // The game screen hands the board to the player once the tiles have landed.
    if (s.over || s.layout->fallIn.active) return;
    const int result = s.layout->fUpdateGame();
    if (result != BOARD_NOTHING) s.results.push_back(result);
    s.over = result == BOARD_LEVEL_WON || result == BOARD_LOST;
}

void fDraw(void*) {
    PLAY_SCREEN& s = *gScreen;
    s.layout->fDrawGame();
    s.panel->fDraw(s.layout->font.get(), s.layout->movesMade, s.layout->timeText, s.layout->specsTotal, &s.player);
    if (s.capturePath.empty()) return;
    KC_FRAME_PIXELS frame;
    s.captured = fReadFrame(frame) && fWritePng(frame, s.capturePath);
    s.capturePath.clear();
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
    return "<tiles><tile posx=\"4\" posy=\"2\" level=\"0\" type=\"-1\"/><tile posx=\"10\" posy=\"2\" level=\"0\" type=\"-1\"/>"
           "<tile posx=\"4\" posy=\"8\" level=\"0\" type=\"0\" fixed=\"true\" isspecial=\"true\"/>"
           "<tile posx=\"8\" posy=\"8\" level=\"0\" type=\"1\" fixed=\"true\"/>"
           "<tile posx=\"12\" posy=\"8\" level=\"0\" type=\"2\" fixed=\"true\"/>"
           "<tile posx=\"16\" posy=\"8\" level=\"0\" type=\"3\" fixed=\"true\"/>"
           "</tiles><suits dragons=\"true\"/>";
}

class PlayLevelGl : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string resources = KOR_RESOURCES_DIR;
        if (fPlatformPathKind(resources + "/data/tiles") != 1) GTEST_SKIP() << "no forged resources in " << resources;
        outputFolder = fCurrentFolder();
        setenv("HOME", home.path.c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        setenv("ALSOFT_DRIVERS", "null", 1);
        // The file system enters the Resources folder below the current one; the pack passwords
        // lie beside it.
        ASSERT_TRUE(fSetCurrentFolder(resources + "/.."));
        saved = gSlots;
        gSlots.update = fCreateCallback(fUpdate);
        gSlots.draw = fCreateCallback(fDraw);
        gSlots.init = nullptr;
        harness = std::make_unique<KC_HARNESS>(true);
        app = std::make_unique<KC_APP>();
        app->fStart("Amberfall");
        if (!gWindow || !gWindow->created || !gRender || !gRender->defaultTexture) GTEST_SKIP() << "no GL window here";
        app->fpsLimit = 0;  // draw every pass, so the frames read back are the ones scripted
        for (const char* pack : {"XML/config", "data/tiles", "data/fonts", "data/btns", "data/surfaces"}) ASSERT_EQ(fAddPasswordPack(pack), 1) << pack;
        fGetConsts();

        screen = std::make_unique<PLAY_SCREEN>();
        gScreen = screen.get();
        const std::string profile = fPlayerFilePath();
        ASSERT_FALSE(profile.empty());
        ASSERT_EQ(fCheckPlayerFile(profile, gLoader->fLoadXml("default_player.xml")), 1);
        screen->player.filePath = profile;
        screen->player.name = u"Tester";
        screen->sounds = std::make_unique<MAHJONG_SOUND_MANAGER>(fGetConsts()->sound);
        // The pause overlay's picture is the game manager's too: a translucent dark veil here.
        KC_TEXTURE* veil = gRender->fCreateTexture(4, 4);
        const std::vector<uint32_t> dark(16, 0x99000000);
        gRender->fTextureUpload(veil, dark.data());
        screen->pauseOverlay = std::make_unique<KC_SPRITE>(veil);
        // The pop-up picture is the game manager's; a small gold coin stands in for it.
        KC_TEXTURE* coin = gRender->fCreateTexture(24, 24);
        std::vector<uint32_t> pixels(24 * 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) pixels[y * 24 + x] = (x - 12) * (x - 12) + (y - 12) * (y - 12) < 121 ? 0xFFFFFFFF : 0;
        gRender->fTextureUpload(coin, pixels.data());
        screen->popup = std::make_unique<KC_SPRITE>(coin);
        screen->popup->fSetPivot(0);

        MAHJONG_LAYOUT* layout = new MAHJONG_LAYOUT("2", &screen->player, false, screen->pauseOverlay.get());
        screen->layout.reset(layout);
        screen->panel = std::make_unique<MAHJONG_GAME_PANEL>(&screen->player);
        layout->panel = screen->panel.get();
        layout->sounds = screen->sounds.get();
        layout->popupImage = screen->popup.get();
        layout->showLevelTime = 0.4f;
        layout->hideLevelTime = 0.4f;
    }
    void TearDown() override {
        if (screen) {
            screen->layout.reset();
            screen->panel.reset();
        }
        gScreen = nullptr;
        gSlots = saved;
        if (!outputFolder.empty()) fSetCurrentFolder(outputFolder);
    }

    // Loads the level text, deals it, slides the panel in and lets the tiles land.
    void fStartLevel(const std::string& xml) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(xml.c_str()));
        MAHJONG_LAYOUT& layout = *screen->layout;
        layout.fLoadEffects();
        layout.fLoadLevelDocument(&document, "pk1lv1.xml");
        layout.fStartGame(1, 1);
        MAHJONG_GAME_PANEL& panel = *screen->panel;
        panel.fSetScore(0);
        panel.fSetMultiplier(1);
        panel.fEnableBonusSlot();
        panel.fPlaceSlots();
        panel.fSetBarY(0.0f);
        panel.slideOffset = 0.0f;
        int passes = 0;
        while ((layout.fallIn.active || passes == 0) && passes < 600) passes += harness->fRunPasses(*app, 1, PASS_MS);
        ASSERT_FALSE(layout.fallIn.active);
    }
    // Presses and releases the left button over the chip's body where it is drawn now; the board
    // sees the release two passes later.
    void fClickChip(const MAHJONG_CHIP* chip) {
        const KC_VEC2 at = chip->fBodyPosition(gTileMetrics);
        harness->fClick(harness->pass, static_cast<int>(at.x), static_cast<int>(at.y));
        harness->fRunPasses(*app, 4, PASS_MS);
    }
    void fCapture(const std::string& name) {
        screen->capturePath = outputFolder + "/" + name;
        screen->captured = false;
        harness->fRunPasses(*app, 1, PASS_MS);
        EXPECT_TRUE(screen->captured) << name;
    }
    int fCount(int code) const { return static_cast<int>(std::count(screen->results.begin(), screen->results.end(), code)); }

    std::unique_ptr<KC_HARNESS> harness;
    std::unique_ptr<KC_APP> app;
    std::unique_ptr<PLAY_SCREEN> screen;
    KC_SLOTS saved;
    KC_TEMP_FOLDER home;
    std::string outputFolder;
};

TEST_F(PlayLevelGl, DealtLevelPlayedToTheWinByClicks) {
    fStartLevel(fWinLevel());
    MAHJONG_LAYOUT& layout = *screen->layout;
    ASSERT_EQ(layout.chips.size(), 34u);
    ASSERT_EQ(layout.specsTotal, 3);
    ASSERT_GT(layout.balance.scorePair, 0) << "balance.xml from the configuration pack";
    const std::vector<MAHJONG_CHIP*> order = layout.dealOrder;
    ASSERT_EQ(order.size(), 34u);

    // The special view (debug key S): the levels fade away down to the table, the view waits
    // with its message for a click, then the levels come back.
    const bool cheats = fGetConsts()->cheats;
    fGetConsts()->cheats = true;
    layout.specialViewMessage = "Click to continue";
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
    fGetConsts()->cheats = cheats;
    EXPECT_TRUE(screen->results.empty()) << "the view takes no tile";

    size_t next = 0;
    int pairs = 0;
    while (!screen->over && next + 1 < order.size()) {
        fClickChip(order[next]);
        fClickChip(order[next + 1]);
        next += 2;
        ++pairs;
        // The last special's flight may end, and win, between two clicks.
        if (screen->over) break;
        ASSERT_EQ(fCount(BOARD_PAIR_TAKEN), pairs) << "pair " << pairs << " was not taken";
        if (pairs == 2) {
            // Escape opens the pause menu; a click away from its buttons closes it again.
            harness->fAt(harness->pass, [this] { harness->platform.fKeyDown(27); });
            harness->fAt(harness->pass + 1, [this] { harness->platform.fKeyUp(27); });
            harness->fRunPasses(*app, 4, PASS_MS);
            EXPECT_TRUE(screen->panel->pauseMenuOpen);
            const float paused = layout.elapsedTime;
            harness->fRunPasses(*app, 20, PASS_MS);
            EXPECT_FLOAT_EQ(layout.elapsedTime, paused) << "the clock stands while paused";
            fCapture("play_level_paused.png");
            harness->fClick(harness->pass, 600, 650);
            harness->fRunPasses(*app, 4, PASS_MS);
            EXPECT_FALSE(screen->panel->pauseMenuOpen);
            EXPECT_EQ(fCount(BOARD_PAIR_TAKEN), pairs);
        }
        if (pairs == 4) {
            // Tiles in flight with their trails and pop-ups.
            harness->fRunPasses(*app, 6, PASS_MS);
            fCapture("play_level_midgame.png");
        }
    }
    // The last special still has to fly off.
    for (int i = 0; i < 120 && !screen->over; ++i) harness->fRunPasses(*app, 1, PASS_MS);
    ASSERT_TRUE(screen->over);
    EXPECT_EQ(screen->results.back(), BOARD_LEVEL_WON);
    EXPECT_EQ(fCount(BOARD_LOST), 0);
    EXPECT_EQ(layout.stars, 3);
    pairs = fCount(BOARD_PAIR_TAKEN);
    EXPECT_LT(pairs, 17) << "the level ends with the last special, not with the last tile";
    EXPECT_EQ(layout.movesMade, pairs);
    EXPECT_GT(screen->panel->fGetMultiplier(), 1) << "pairs every few frames raise the multiplier";
    const int score = screen->panel->fGetScore();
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
    MAHJONG_LAYOUT& layout = *screen->layout;
    ASSERT_EQ(layout.chips.size(), 6u);
    ASSERT_EQ(layout.availableMoves, 1);
    ASSERT_EQ(layout.dealOrder.size(), 2u);
    // The shuffle was spent earlier and has not recharged: running out of moves loses.
    screen->player.bonuses[1].charge = 0;
    screen->panel->bonusButton->fSetState(4);
    const MAHJONG_CHIP* first = layout.dealOrder[0];
    const MAHJONG_CHIP* second = layout.dealOrder[1];
    fClickChip(first);
    fClickChip(second);
    EXPECT_EQ(fCount(BOARD_PAIR_TAKEN), 1);
    for (int i = 0; i < 120 && !screen->over; ++i) harness->fRunPasses(*app, 1, PASS_MS);
    ASSERT_TRUE(screen->over);
    EXPECT_EQ(screen->results.back(), BOARD_LOST);
    EXPECT_EQ(fCount(BOARD_LEVEL_WON), 0);
    EXPECT_EQ(layout.chips.size(), 4u);
    EXPECT_TRUE(harness->log.fHasLine("THIS IS THE END!!!!!!!!!"));
    EXPECT_TRUE(harness->log.fHasLine("MAHJONG_LAYOUT::CalcAvailableMoves() 0"));
    fCapture("play_level_lost.png");
}

}  // namespace
