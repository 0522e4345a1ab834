// Only the screens on view hold their pictures: a screen that is left gives its subscriptions back
// (what a shown screen shares stays loaded, the loader counts it) and the next release takes them
// off the device; entering the screen again loads the same pictures into the same textures, and the
// screen looks exactly as it did. Real engine, game and forged resources on the virtual clock.
#include <gtest/gtest.h>

#include <functional>

#include <map>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/core/globals.h"
#include "engine/gui/push_button.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/chip.h"
#include "game/play/game_panel.h"
#include "game/screens/comics_screens.h"
#include "game/screens/game_manager.h"
#include "game/screens/help_screen.h"
#include "game/screens/level_complete_screen.h"
#include "game/screens/level_play.h"
#include "game/screens/level_start_screen.h"
#include "game/screens/levels_screen.h"
#include "game/screens/menu_panel.h"
#include "game/screens/options_screen.h"
#include "game/screens/packs_screen.h"
#include "game/screens/players_screen.h"
#include "game/screens/store_screen.h"
#include "game/screens/title_screen.h"
#include "game/screens/trophies_screen.h"
#include "tests/harness/game_gl_test.h"
#include "tests/harness/readback.h"

using namespace KOR;

namespace {

class ScreenPicturesGl : public KC_GAME_GL_TEST {
protected:
    ScreenPicturesGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}

    KC_RESOURCE& fRecord(const char* name) {
        KC_RESOURCE* record = gLoader->fFindResource(name);
        EXPECT_NE(record, nullptr) << name;
        static KC_RESOURCE none;
        return record ? *record : none;
    }
    // The frame as the next pass draws it, with the mouse resting where it hovers over nothing;
    // settle runs just before that pass.
    KC_FRAME_PIXELS fFrame(const std::function<void()>& settle = nullptr) {
        harness->fAt(harness->pass, [this] { harness->platform.fMouseMove(20, 400); });
        fRun(3);
        if (settle) settle();
        app->fpsLimit = 0;
        fRun(1);
        app->fpsLimit = framesPerSecond;
        KC_FRAME_PIXELS frame;
        EXPECT_TRUE(fReadFrame(frame));
        return frame;
    }
    // The packs as the next pass draws them, their two glows restarted so that the pulses stand
    // where they stood on every other visit.
    KC_FRAME_PIXELS fPacksFrame() {
        return fFrame([this] {
            fPacks().glowClock = 0.0f;
            fManager().menuPanel->glowFade.active = false;
            fManager().menuPanel->glowFade.fadeIn = false;
        });
    }
    MAHJONG_PLAYERS_SCREEN& fList() {
        return *static_cast<MAHJONG_PLAYERS_SCREEN*>(fManager().fScreen(PLAYERS_SCREEN));
    }
    void fBackToTitle() {
        fClick(*fManager().menuPanel->backButton);
        ASSERT_TRUE(fRunUntil(
            [this] { return fManager().currentScreen == TITLE_SCREEN && !fTitle().panelSlide.active && fStill(); }));
    }
};

// The title's own picture, and pictures only the packs screen uses.
constexpr const char* TITLE_PICTURE = "title_screen.jpg";
constexpr const char* PACKS_PICTURES[] = {"Lock.png", "Pack_button_glow.png", "1_back.png"};
// Pictures of screens and overlays that are not shown with the title: the help's tile set, the
// store's items and slots.
constexpr const char* NOT_WITH_THE_TITLE[] = {"tileset_classic.png", "Bonus_01.png", "Skill_01_small.png"};
// The players list's board, its rows' plate and delete button.
constexpr const char* PLAYERS_PICTURES[] = {"ChangePlayerScreenTitle_back.png", "PackName_button.png",
                                            "DeleteButton_smoll.png"};

TEST_F(ScreenPicturesGl, ALeftScreenGivesItsPicturesBackAndTakesTheSameOnesAgain) {
    ASSERT_NO_FATAL_FAILURE(fNamedPlayerOnTitle("Keeper"));
    MAHJONG_GAME_MANAGER& m = fManager();
    ASSERT_TRUE(fRunUntil([&] { return !fTitle().panelSlide.active && fStill(); }));

    // On the title only the title holds its pictures: every other screen has put its own away.
    for (int state : {PACKS_SCREEN, LEVELS_SCREEN, TROPHIES_SCREEN, STORE_SCREEN, LEVEL_START_SCREEN})
        EXPECT_TRUE(m.fScreen(state)->fPicturesAway()) << state;
    EXPECT_FALSE(fTitle().fPicturesAway());
    KC_RESOURCE& title = fRecord(TITLE_PICTURE);
    KC_TEXTURE* titleTexture = fTitle().picture->texture;
    ASSERT_TRUE(title.loaded);
    EXPECT_EQ(title.content, titleTexture);
    EXPECT_EQ(title.subscribers, 1);
    for (const char* name : PACKS_PICTURES) {
        EXPECT_FALSE(fRecord(name).loaded) << name << " is not on the device while the title shows";
        EXPECT_LE(fRecord(name).subscribers, 0) << name;
    }
    for (const char* name : NOT_WITH_THE_TITLE) EXPECT_FALSE(fRecord(name).loaded) << name;
    const KC_FRAME_PIXELS before = fFrame();
    fCapture("residency_title_before.png");

    // The packs take theirs; the title's picture leaves the device, its texture object stays.
    ASSERT_NO_FATAL_FAILURE(fContinueToPacks());
    EXPECT_TRUE(fTitle().fPicturesAway());
    EXPECT_FALSE(fPacks().fPicturesAway());
    EXPECT_FALSE(title.loaded);
    EXPECT_EQ(title.subscribers, 0);
    EXPECT_EQ(titleTexture->handle, 0u);
    for (const char* name : PACKS_PICTURES) {
        EXPECT_TRUE(fRecord(name).loaded) << name;
        EXPECT_GE(fRecord(name).subscribers, 1) << name;
    }
    fCapture("residency_packs.png");

    // Back on the title: the same texture holds the picture again, and the title looks as before.
    ASSERT_NO_FATAL_FAILURE(fBackToTitle());
    EXPECT_FALSE(fTitle().fPicturesAway());
    EXPECT_TRUE(fPacks().fPicturesAway());
    ASSERT_TRUE(title.loaded);
    EXPECT_EQ(title.content, titleTexture);
    EXPECT_EQ(fTitle().picture->texture, titleTexture);
    EXPECT_EQ(title.subscribers, 1) << "taken once, not once per visit";
    for (const char* name : PACKS_PICTURES) EXPECT_FALSE(fRecord(name).loaded) << name;
    const KC_FRAME_PIXELS after = fFrame();
    fCapture("residency_title_after.png");
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    EXPECT_EQ(fDifferingPixels(before, after), 0u) << "pixels of the title that changed after a visit to the packs";

    // Again and again: the counts stay where they are and the atlas pages do not grow.
    const size_t pages = gRender->atlasPages.size();
    for (int visit = 0; visit < 3; ++visit) {
        ASSERT_NO_FATAL_FAILURE(fContinueToPacks());
        ASSERT_NO_FATAL_FAILURE(fBackToTitle());
    }
    EXPECT_EQ(title.subscribers, 1);
    EXPECT_EQ(fRecord("Lock.png").subscribers, 0);
    EXPECT_EQ(gRender->atlasPages.size(), pages);
}

// The menu panel and the menus' wall are drawn by the career screens only: the title and the play
// screen do without them, and the packs get the same pictures back in the same textures each visit.
TEST_F(ScreenPicturesGl, TheMenuPanelAndTheWallAreHeldOnlyUnderTheScreensThatDrawThem) {
    ASSERT_NO_FATAL_FAILURE(fNamedPlayerOnTitle("Keeper"));
    MAHJONG_GAME_MANAGER& m = fManager();
    ASSERT_TRUE(fRunUntil([&] { return !fTitle().panelSlide.active && fStill(); }));
    KC_TEXTURE* wall = m.screenBack->texture;
    KC_TEXTURE* column = m.menuPanel->back->texture;
    for (const char* name : {"screen_back.jpg", "MainMenu_back.png", "MainMenu_CareerButton.png"}) {
        EXPECT_FALSE(fRecord(name).loaded) << name << " is not on the device while the title shows";
        EXPECT_EQ(fRecord(name).subscribers, 0) << name;
    }
    EXPECT_TRUE(m.menuPanel->pictures.fAway());

    ASSERT_NO_FATAL_FAILURE(fContinueToPacks());
    EXPECT_FALSE(m.menuPanel->pictures.fAway());
    for (const char* name : {"screen_back.jpg", "MainMenu_back.png", "MainMenu_CareerButton.png"}) {
        EXPECT_TRUE(fRecord(name).loaded) << name;
        EXPECT_EQ(fRecord(name).subscribers, 1) << name;
    }
    EXPECT_EQ(fRecord("screen_back.jpg").content, wall);
    EXPECT_EQ(fRecord("MainMenu_back.png").content, column);
    const KC_FRAME_PIXELS first = fPacksFrame();
    fCapture("residency_packs_first.png");

    ASSERT_NO_FATAL_FAILURE(fBackToTitle());
    EXPECT_FALSE(fRecord("screen_back.jpg").loaded);
    EXPECT_FALSE(fRecord("MainMenu_back.png").loaded);
    EXPECT_EQ(wall->handle, 0u) << "the emptied texture object stays for the sprite";

    ASSERT_NO_FATAL_FAILURE(fContinueToPacks());
    EXPECT_EQ(m.screenBack->texture, wall);
    EXPECT_EQ(fRecord("screen_back.jpg").content, wall);
    EXPECT_EQ(fRecord("screen_back.jpg").subscribers, 1) << "taken once, not once per visit";
    const KC_FRAME_PIXELS again = fPacksFrame();
    fCapture("residency_packs_again.png");
    ASSERT_EQ(again.pixels.size(), first.pixels.size());
    EXPECT_EQ(fDifferingPixels(first, again), 0u) << "pixels of the packs that changed after a visit to the title";

    // The board's screens: the level-start panel keeps the wall (for a level the game refuses),
    // the play screen holds neither.
    ASSERT_NO_FATAL_FAILURE(fOpenPack(1));
    ASSERT_NO_FATAL_FAILURE(fOpenLevel(1));
    EXPECT_TRUE(m.menuPanel->pictures.fAway());
    EXPECT_TRUE(fRecord("screen_back.jpg").loaded);
    ASSERT_NO_FATAL_FAILURE(fPlay(*fStart().startButton));
    for (const char* name : {"screen_back.jpg", "MainMenu_back.png", "MainMenu_CareerButton.png", "PlayButton.png"})
        EXPECT_FALSE(fRecord(name).loaded) << name << " is not on the device while a level is played";
}

// The outlined titles' font page is held by the level panels (and the credits) only: the title
// and the board do without it, and the font draws from the same texture object each visit.
TEST_F(ScreenPicturesGl, TheOutlinedTitlesPageIsHeldOnlyUnderThePanelsThatDrawIt) {
    ASSERT_NO_FATAL_FAILURE(fNamedPlayerOnTitle("Keeper"));
    MAHJONG_GAME_MANAGER& m = fManager();
    ASSERT_TRUE(fRunUntil([&] { return !fTitle().panelSlide.active && fStill(); }));
    KC_RESOURCE& page = fRecord("bold_font_stroke_0.png");
    EXPECT_FALSE(page.loaded) << "not on the device while the title shows";
    KC_TEXTURE* texture = m.boldStrokeFont->pageSprite->texture;
    ASSERT_NO_FATAL_FAILURE(fContinueToPacks());
    ASSERT_NO_FATAL_FAILURE(fOpenPack(1));

    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_NO_FATAL_FAILURE(fOpenLevel(1)) << visit;
        ASSERT_TRUE(page.loaded) << visit;
        EXPECT_EQ(page.content, texture);
        EXPECT_EQ(m.boldStrokeFont->pageSprite->texture, texture);
        EXPECT_NE(texture->handle, 0u);
        fCapture(visit == 0 ? "residency_level_start.png" : "residency_level_start_again.png");

        // The second time the level waits where it was left.
        ASSERT_NO_FATAL_FAILURE(fPlay(fStart().offerResume ? *fStart().continueButton : *fStart().startButton));
        EXPECT_FALSE(page.loaded) << "not on the device while a level is played";
        EXPECT_EQ(texture->handle, 0u) << "the emptied texture object stays for the font";

        // The pause menu's main menu, confirmed, leads back to the levels.
        fClick(*m.play->panel->menuButton);
        fClick(*m.play->panel->mainMenuButton);
        fKey(ENTER);
        ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == LEVELS_SCREEN && !fLevels().slide.active && fStill(); }));
        EXPECT_FALSE(page.loaded);
    }
}

// The pause menu's scroll and plates are on the device only while the menu is open: the play
// screen does without them, and each opening loads them into the same texture objects again.
TEST_F(ScreenPicturesGl, ThePauseMenusPicturesAreHeldOnlyWhileItIsOpen) {
    ASSERT_NO_FATAL_FAILURE(fRunToPlay("Keeper"));
    MAHJONG_GAME_PANEL& panel = *fManager().play->panel;
    const std::pair<const char*, KC_TEXTURE*> pictures[] = {
        {"Menu_back.png", panel.menuBack->texture},
        {"Replay.png", panel.replayButton->sprite->texture},
        {"Options.png", panel.optionsButton->sprite->texture},
        {"MainMenu.png", panel.mainMenuButton->sprite->texture},
        {"Tutorials.png", panel.tutorialsButton->sprite->texture},
    };
    for (const auto& [name, texture] : pictures) {
        EXPECT_FALSE(fRecord(name).loaded) << name << " is not on the device while the board shows";
        EXPECT_EQ(texture->handle, 0u) << name;
    }
    EXPECT_TRUE(fRecord("GUI_menu_button.png").loaded) << "the menu button shows with the board";

    for (int opening = 0; opening < 2; ++opening) {
        fClick(*panel.menuButton);
        ASSERT_TRUE(panel.pauseMenuOpen) << opening;
        fRun(3);
        for (const auto& [name, texture] : pictures) {
            EXPECT_TRUE(fRecord(name).loaded) << name << " " << opening;
            EXPECT_EQ(fRecord(name).content, texture) << name << " loads into the texture its widget holds";
            EXPECT_NE(texture->handle, 0u) << name;
        }
        if (opening == 0) fCapture("residency_pause_menu.png");
        // A click beside the menu closes it; the next release takes its pictures off the device.
        harness->fClick(harness->pass, 600, 700);
        fRun(3);
        ASSERT_FALSE(panel.pauseMenuOpen) << opening;
        gLoader->fReleaseUnused();
        for (const auto& [name, texture] : pictures) EXPECT_FALSE(fRecord(name).loaded) << name << " " << opening;
    }
    // Leaving the level through the menu: its close gives each picture back once, and the board
    // that then goes owes the loader nothing more.
    std::vector<int> givenBack;
    for (const auto& [name, texture] : pictures)
        givenBack.push_back(harness->log.fCountLine(std::string("Fully unscribe ") + name));
    fClick(*panel.menuButton);
    fClick(*panel.mainMenuButton);
    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return fManager().currentScreen == LEVELS_SCREEN && !fManager().play; }));
    for (size_t i = 0; i < std::size(pictures); ++i)
        EXPECT_EQ(harness->log.fCountLine(std::string("Fully unscribe ") + pictures[i].first), givenBack[i] + 1)
            << pictures[i].first;
    for (const char* line : {"Resource error in fUnscribeImage", "Resource error in fResubscribeImage"})
        EXPECT_FALSE(harness->log.fHasLine(line)) << line;
}

// The players screen lies over the title: the title keeps its pictures under it, and the list gives
// its own back when it has gone, the rows' pictures with it; opened again it looks as before.
TEST_F(ScreenPicturesGl, ThePlayersListHoldsItsPicturesOverTheTitleOnly) {
    ASSERT_NO_FATAL_FAILURE(fNamedPlayerOnTitle("Keeper"));
    MAHJONG_GAME_MANAGER& m = fManager();
    MAHJONG_SCREEN& list = *m.fScreen(PLAYERS_SCREEN);
    ASSERT_TRUE(fRunUntil([&] { return !fTitle().panelSlide.active && fStill(); }));
    EXPECT_TRUE(list.fPicturesAway());
    for (const char* name : PLAYERS_PICTURES) EXPECT_FALSE(fRecord(name).loaded) << name;

    KC_FRAME_PIXELS first;
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        fClick(*fTitle().players);
        ASSERT_TRUE(
            fRunUntil([&] { return m.currentScreen == PLAYERS_SCREEN && fStill() && !fList().boardSlide.active; }));
        EXPECT_FALSE(list.fPicturesAway());
        EXPECT_FALSE(fTitle().fPicturesAway());
        EXPECT_TRUE(fRecord(TITLE_PICTURE).loaded);
        for (const char* name : PLAYERS_PICTURES) {
            EXPECT_TRUE(fRecord(name).loaded) << name;
            EXPECT_GE(fRecord(name).subscribers, 1) << name;
        }
        EXPECT_EQ(fRecord("PackName_button.png").subscribers, 2) << "the list's and its one row's";
        const KC_FRAME_PIXELS frame = fFrame();
        if (visit == 0) {
            first = frame;
            fCapture("residency_players.png");
        } else {
            ASSERT_EQ(frame.pixels.size(), first.pixels.size());
            EXPECT_EQ(fDifferingPixels(frame, first), 0u) << "pixels of the list that changed after it was put away";
        }

        fClick(*fList().okButton);
        ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == TITLE_SCREEN && fStill(); }));
        EXPECT_TRUE(list.fPicturesAway());
        EXPECT_FALSE(fTitle().fPicturesAway());
        for (const char* name : PLAYERS_PICTURES) {
            EXPECT_FALSE(fRecord(name).loaded) << name;
            EXPECT_EQ(fRecord(name).subscribers, 0) << name;
        }
    }
}

// The help shows tiles of the player's set: it takes the set's picture when it opens and gives it
// back once closed; a set chosen while it is closed is the one it takes when it opens next.
TEST_F(ScreenPicturesGl, TheHelpHoldsThePlayersTileSetOnlyWhileItShows) {
    ASSERT_NO_FATAL_FAILURE(fNamedPlayerOnTitle("Keeper"));
    MAHJONG_GAME_MANAGER& m = fManager();
    auto& help = *static_cast<MAHJONG_HELP_SCREEN*>(m.helpOverlay.get());
    const auto open = [&] {
        m.fShowHelp();
        ASSERT_TRUE(fRunUntil([&] { return !help.slide.active; }));
    };
    const auto close = [&] {
        fKey(ESCAPE);
        ASSERT_TRUE(fRunUntil([&] { return !m.helpShown; }));
    };
    ASSERT_EQ(m.player.tileSet, "2");
    EXPECT_FALSE(fRecord("tileset_classic.png").loaded);

    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(fRecord("tileset_classic.png").loaded);
    EXPECT_EQ(help.tiles[0]->face->texture, fRecord("tileset_classic.png").content);
    ASSERT_NO_FATAL_FAILURE(close());
    EXPECT_FALSE(fRecord("tileset_classic.png").loaded);
    EXPECT_EQ(fRecord("tileset_classic.png").subscribers, 0);

    m.player.tileSet = "3";
    m.fRebuildMenus();
    EXPECT_FALSE(fRecord("tileset_cards.png").loaded) << "not while the help is closed";
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(fRecord("tileset_cards.png").loaded);
    EXPECT_EQ(help.tiles[0]->face->texture, fRecord("tileset_cards.png").content);
    EXPECT_EQ(fRecord("tileset_classic.png").subscribers, 0) << "the set the help showed before";
    fCapture("residency_help_cards.png");
    ASSERT_NO_FATAL_FAILURE(close());
    EXPECT_FALSE(fRecord("tileset_cards.png").loaded);
}

// Every record's subscriber count, by pack and name.
std::map<std::string, int> fSubscriberCounts() {
    std::map<std::string, int> all;
    for (const auto& [name, record] : gLoader->mainRepository) all[" " + name] = record.subscribers;
    for (const KC_PACK& pack : gLoader->packs)
        for (const auto& [name, record] : pack.records) all[pack.name + " " + name] = record.subscribers;
    return all;
}

// Builds and drops one of each screen, and checks that every count is back where it was.
template <class... SCREENS>
void fExpectCountsKeptBy(MAHJONG_GAME_MANAGER& m) {
    const auto buildAndDrop = [&m](const char* name, const std::function<void()>& build) {
        const std::map<std::string, int> before = fSubscriberCounts();
        build();
        for (const auto& [record, count] : fSubscriberCounts()) {
            const auto was = before.find(record);
            EXPECT_EQ(count, was == before.end() ? 0 : was->second) << name << ": " << record;
        }
    };
    (buildAndDrop(typeid(SCREENS).name(), [&m] { SCREENS screen(m); }), ...);
}

// Every picture a screen takes is given back once when the screen goes: a button gives its face
// back itself, so its face must not sit in the list the screen empties too. A picture given back
// twice takes a count another holder still has, and the loader releases it from under that holder.
TEST_F(ScreenPicturesGl, AScreenBuiltAndDroppedLeavesEveryCountAsItWas) {
    fRunToTitle();
    fExpectCountsKeptBy<MAHJONG_MENU_PANEL, MAHJONG_TITLE_SCREEN, MAHJONG_PLAYERS_SCREEN, MAHJONG_PACKS_SCREEN,
                        MAHJONG_LEVELS_SCREEN, MAHJONG_LEVEL_START_SCREEN, MAHJONG_LEVEL_COMPLETE_SCREEN,
                        MAHJONG_TROPHIES_SCREEN, MAHJONG_STORE_SCREEN, MAHJONG_OPTIONS_SCREEN, MAHJONG_HELP_SCREEN,
                        MAHJONG_START_COMICS_SCREEN, MAHJONG_END_COMIC_SCREEN>(fManager());
}

}  // namespace
