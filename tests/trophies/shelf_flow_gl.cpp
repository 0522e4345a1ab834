// The trophies shelf as a career screen, through the real frame loop, GL and the forged resources:
// the menu panel runs and is drawn over it as over the packs, its tabs and Back lead off the shelf,
// the award counter's steps reach the trophy rules (trophy 4 at the second rank), and the shelf's
// titles and descriptions stand clear of the trophies and of each other.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/resources/resource_loader.h"
#include "engine/gui/push_button.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/player_profile.h"
#include "game/play/trophies.h"
#include "game/screens/awards.h"
#include "game/screens/menu_panel.h"
#include "game/screens/message_box.h"
#include "game/screens/packs_screen.h"
#include "game/screens/screen_images.h"
#include "game/screens/trophies_screen.h"
#include "tests/harness/game_gl_test.h"
#include "tests/harness/readback.h"

namespace {

using namespace KOR;

KC_FRAME_PIXELS* gGrab = nullptr;  // filled by the next drawn frame

void fDrawAndGrab(void*) {
    fGameDraw(nullptr);
    if (gGrab) fReadFrame(*gGrab);
    gGrab = nullptr;
    fCapturePendingFrame();
}

// Pixels of the rectangle [x0, x1) x [y0, y1) that differ between two frames by more than a trace.
int fDifferentPixels(const KC_FRAME_PIXELS& a, const KC_FRAME_PIXELS& b, int x0, int y0, int x1, int y1) {
    int different = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = a.fAt(x, y), q = b.fAt(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > 8 || d < -8) {
                    ++different;
                    break;
                }
            }
        }
    return different;
}

struct BOX {
    float left, top, right, bottom;
    bool fOverlaps(const BOX& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

class ShelfFlowGl : public KC_GAME_GL_TEST {
protected:
    ShelfFlowGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}
    void fFillSlots() override {
        fFillGameSlots();
        gSlots.draw = fCreateCallback(fDrawAndGrab);
    }
    MAHJONG_TROPHIES_SCREEN& fShelf() {
        return *static_cast<MAHJONG_TROPHIES_SCREEN*>(fManager().fScreen(TROPHIES_SCREEN));
    }
    MAHJONG_MENU_PANEL& fPanel() { return *fManager().menuPanel; }
    // The frame drawn in the next pass.
    KC_FRAME_PIXELS fGrab() {
        KC_FRAME_PIXELS frame;
        gGrab = &frame;
        app->fpsLimit = 0;
        fRun(1);
        app->fpsLimit = framesPerSecond;
        EXPECT_EQ(gGrab, nullptr) << "no frame was drawn";
        gGrab = nullptr;
        return frame;
    }
    // The Trophies tab: the screen under the panel makes way and the shelf slides in.
    void fOpenShelf() {
        fClick(*fPanel().tabs[MAHJONG_MENU_PANEL::TROPHIES_TAB]);
        ASSERT_TRUE(fRunUntil([this] {
            return fManager().currentScreen == TROPHIES_SCREEN && !fShelf().slide.active &&
                   !fManager().menuPanelSlide.active && fStill();
        }));
        EXPECT_FLOAT_EQ(fShelf().fShelfX(), static_cast<float>(fWindowWidth()));
    }
};

TEST_F(ShelfFlowGl, TheMenuPanelRunsAndIsDrawnOverTheShelfAndLeadsOffIt) {
    ASSERT_NO_FATAL_FAILURE(fNewPlayerToPacks("Ann"));
    MAHJONG_GAME_MANAGER& m = fManager();
    const KC_FRAME_PIXELS packs = fGrab();
    ASSERT_NO_FATAL_FAILURE(fOpenShelf());
    EXPECT_EQ(fPanel().pressedTab, MAHJONG_MENU_PANEL::TROPHIES_TAB);
    EXPECT_GE(fPacks().x, MAHJONG_PACKS_SCREEN::PARKED_X) << "the packs made way";
    const KC_FRAME_PIXELS shelf = fGrab();
    fCapture("shelf_with_menu_panel.png");
    ASSERT_EQ(shelf.width, packs.width);
    // The panel's top (Back, rank, XP and money) looks the same over the shelf as over the packs.
    const int panelRight = static_cast<int>(m.menuPanelX) + 250;
    ASSERT_GT(panelRight, 200);
    EXPECT_LT(fDifferentPixels(shelf, packs, 0, 0, panelRight, 270), panelRight * 270 / 100)
        << "the panel is not drawn over the shelf";

    // Career: the shelf slides out to its park and the packs come back.
    fClick(*fPanel().tabs[MAHJONG_MENU_PANEL::CAREER_TAB]);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == PACKS_SCREEN && !fPacks().slide.active; }));
    EXPECT_FLOAT_EQ(fShelf().fShelfX(), fWindowWidth() + MAHJONG_TROPHIES_SCREEN::PARKED_RIGHT);
    EXPECT_FLOAT_EQ(fPacks().x, MAHJONG_PACKS_SCREEN::SHOWN_X);
    EXPECT_EQ(fPanel().pressedTab, MAHJONG_MENU_PANEL::CAREER_TAB);

    // Help over the shelf: the shelf stays when the help closes.
    ASSERT_NO_FATAL_FAILURE(fOpenShelf());
    fClick(*fPanel().tabs[MAHJONG_MENU_PANEL::HELP_TAB]);
    ASSERT_TRUE(m.helpShown);
    fRun(30);
    fKey(ESCAPE);
    ASSERT_TRUE(fRunUntil([&] { return !m.helpShown; }));
    fRun(30);
    EXPECT_EQ(m.currentScreen, TROPHIES_SCREEN);
    EXPECT_FLOAT_EQ(fShelf().fShelfX(), static_cast<float>(fWindowWidth()));

    // Back: the panel and the shelf leave and the title comes.
    fClick(*fPanel().backButton);
    EXPECT_EQ(m.nextScreen, TITLE_SCREEN);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == TITLE_SCREEN; }));
    EXPECT_LT(m.menuPanelX, -2.0f);
}

TEST_F(ShelfFlowGl, AnAwardStepThatReachesTheSecondRankAwardsTrophyFour) {
    ASSERT_NO_FATAL_FAILURE(fNewPlayerToPacks("Bo"));
    MAHJONG_GAME_MANAGER& m = fManager();
    // A level finished with 3 more XP than the 13 it began with: the second rank asks for 15.
    m.award.moneyTarget = m.player.money;
    m.award.xpTarget = 13;
    m.player.XP = 16.0f;
    m.player.money += 50;
    m.currentScreen = LEVEL_COMPLETE_SCREEN;
    m.nextScreen = PACKS_SCREEN;
    m.loadMenus();
    ASSERT_TRUE(m.award.counting);
    ASSERT_TRUE(fRunUntil([&] { return m.trophyBox->fVisible(); }, 600)) << "the count's steps test the rank trophies";
    ASSERT_NE(m.pendingTrophy, nullptr);
    EXPECT_EQ(m.pendingTrophy->id, 4);
    EXPECT_FLOAT_EQ(m.player.XP, 15.0f) << "awarded at the step that reached the rank";
    // The count waits for the confirmation.
    fRun(40);
    EXPECT_FLOAT_EQ(m.player.XP, 15.0f);
    fCapture("shelf_rank_trophy_award.png");
    fKey(ENTER);
    EXPECT_EQ(m.player.trophies, std::vector<int>{4});
    EXPECT_EQ(MAHJONG_PLAYER(fPlayerFilePath(), u"Bo").trophies, std::vector<int>{4});
    ASSERT_TRUE(fRunUntil([&] { return !m.award.counting; }, 600));
    EXPECT_FLOAT_EQ(m.player.XP, 16.0f);
    EXPECT_EQ(m.player.trophies, std::vector<int>{4}) << "one award per trophy";
}

TEST_F(ShelfFlowGl, TitlesAndDescriptionsStandClearOfTheTrophiesAndEachOtherOnBothPages) {
    ASSERT_NO_FATAL_FAILURE(fNewPlayerToPacks("Cy"));
    MAHJONG_GAME_MANAGER& m = fManager();
    // Earned and concealed trophies, the longest titles and descriptions among them.
    m.player.trophies = {3, 8, 9, 12, 13, 14, 17, 20, 26};
    m.fRebuildMenus();
    ASSERT_NO_FATAL_FAILURE(fOpenShelf());
    MAHJONG_TROPHIES_SCREEN& shelf = fShelf();
    const float w = static_cast<float>(fWindowWidth());
    // The string table's English and Russian columns.
    for (const int language : {2, 3}) {
        m.strings.fInit(gLoader->fLoadXml("strings.xml"), 1, language);
        m.fRebuildMenus();
        ASSERT_EQ(shelf.labels.size(), shelf.trophies.size());
        for (int turn = 0; turn < SHELF_PAGES; ++turn) {
            const std::string view = "language " + std::to_string(language) + " page " + std::to_string(shelf.page);
            SCOPED_TRACE(view);
            fCapture("shelf_language" + std::to_string(language) + "_page" + std::to_string(shelf.page) + ".png");
            std::vector<BOX> pictures, texts;
            for (size_t i = 0; i < shelf.trophies.size(); ++i) {
                const MAHJONG_TROPHY& trophy = *shelf.trophies[i];
                const KC_SPRITE& sprite = *trophy.sprite;
                const float x = sprite.node->position.x, y = sprite.node->position.y;
                if (x < 0.0f || x > w) continue;
                SCOPED_TRACE("trophy " + std::to_string(trophy.id));
                const MAHJONG_SHELF_LABEL& label = shelf.labels[i];
                // The words are the trophy's own, only broken into other lines.
                auto words = [](std::u16string text) {
                    std::replace(text.begin(), text.end(), u'\n', u' ');
                    return text;
                };
                EXPECT_EQ(words(label.card.title), words(trophy.title));
                EXPECT_EQ(words(label.card.description), words(trophy.description));
                EXPECT_FALSE(label.card.title.empty());
                const float pw = sprite.width * sprite.node->scale.x, ph = sprite.height * sprite.node->scale.y;
                pictures.push_back({x - pw / 2.0f, y - ph, x + pw / 2.0f, y});
                // The card with its plate: the words inside it.
                texts.push_back({x + label.plateX0, y + label.plateY0, x + label.plateX1, y + label.plateY1});
                EXPECT_LE(label.x + label.card.width, label.plateX1);
                EXPECT_LE(texts.back().bottom, y) << "the description runs onto the trophy's board";
            }
            // The shelf's boards reach across the window.
            const KC_SPRITE& board = *shelf.shelf;
            const float boardWidth = board.vertices[1].x - board.vertices[0].x;
            EXPECT_LE(board.node->position.x - boardWidth / 2.0f, 0.0f);
            EXPECT_GE(board.node->position.x + boardWidth / 2.0f, w);
            ASSERT_EQ(pictures.size(), shelf.page < SHELF_PAGES ? 6u : 2u) << "a page shows six trophies, the last two";
            const float top = 80.0f;  // under the screen's title
            for (size_t t = 0; t < texts.size(); ++t) {
                SCOPED_TRACE("text " + std::to_string(t));
                EXPECT_GE(texts[t].top, top);
                EXPECT_LE(texts[t].right, w) << "a text runs off the window";
                for (const BOX& picture : pictures)
                    EXPECT_FALSE(texts[t].fOverlaps(picture)) << "a text covers a trophy";
                for (size_t o = t + 1; o < texts.size(); ++o)
                    EXPECT_FALSE(texts[t].fOverlaps(texts[o])) << "it covers text " << o;
            }
            if (shelf.page == SHELF_PAGES) {
                // Back to page 1 for the next language.
                for (int page = SHELF_PAGES; page > 1; --page) {
                    fClick(*shelf.backButton);
                    ASSERT_TRUE(fRunUntil([&] { return !shelf.slide.active; }));
                }
                continue;
            }
            fClick(*shelf.forwardButton);
            ASSERT_TRUE(fRunUntil([&] { return !shelf.slide.active; }));
        }
    }
}

}  // namespace
