// Level 1 of pack 1 played to a win from the title without the mouse: once with the keyboard
// alone, once with a game controller alone (SDL's virtual controller, plugged in while the game
// runs, its events going the real way through the SDL platform). A new player: the focus moves to
// Play, the name is written (typed, or letter by letter with the D-pad), the opening comic is turned,
// the pack, the level and the start are chosen, and every pair, every lesson of the tutorial and
// the slots it teaches are reached by the focus and the tile cursor.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/globals.h"
#include "engine/core/random.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "game/board/chip.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/game_panel.h"
#include "game/play/player_profile.h"
#include "game/screens/comics_screens.h"
#include "game/screens/level_complete_screen.h"
#include "game/screens/level_start_screen.h"
#include "game/screens/levels_screen.h"
#include "game/screens/message_box.h"
#include "game/screens/packs_screen.h"
#include "game/screens/player_box.h"
#include "game/screens/screen_images.h"
#include "game/screens/tutorial.h"
#include "tests/harness/game_gl_test.h"

namespace KOR {
namespace {

constexpr uint32_t DEAL_SEED = 3;  // the deal of level 1 the tutorial's suite follows too

class KeysPlayGl : public KC_GAME_GL_TEST {
protected:
    KeysPlayGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) { newcomer = true; }

    void TearDown() override {
        if (pad >= 0) SDL_JoystickDetachVirtual(pad);
        KC_GAME_GL_TEST::TearDown();
        KC_FOCUS_ORDER::keysInUse = false;
    }

    // A game controller plugged in while the game runs; from now on the test plays with it alone.
    void fPlugInController() {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        harness->platform.innerControllers = true;
        pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(pad, 0) << SDL_GetError();
        fRun(2);
        ASSERT_TRUE(harness->log.fHasLine("Game controller connected: Virtual Controller"));
        stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad));
        ASSERT_NE(stick, nullptr);
    }
    // A button pressed in one pass and let go in the next, as fKey does with a key.
    void fPadButton(SDL_GameControllerButton button) {
        harness->fAt(harness->pass, [this, button] { SDL_JoystickSetVirtualButton(stick, button, 1); });
        harness->fAt(harness->pass + 1, [this, button] { SDL_JoystickSetVirtualButton(stick, button, 0); });
        fRun(3);
    }

    // The player's actions, with the keys or with the controller.
    void fGo(KC_DIRECTION direction) {
        static constexpr int KEYS[] = {0, KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN};
        static constexpr SDL_GameControllerButton PAD[] = {
            SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP,
            SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_DOWN};
        if (stick)
            fPadButton(PAD[direction]);
        else
            fKey(KEYS[direction]);
    }
    void fConfirm() {
        if (stick)
            fPadButton(SDL_CONTROLLER_BUTTON_A);
        else
            fKey(ENTER);
    }
    // The name: typed, or with the D-pad: up steps the letter from A, right goes on to the next.
    void fWriteName(const std::string& name) {
        if (!stick) return fType(name);
        for (char letter : name) {
            ASSERT_TRUE(letter >= 'A' && letter <= 'Z');
            for (int step = 0; step <= letter - 'A'; ++step) fPadButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
            fPadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        }
    }

    MAHJONG_TUTORIAL& fTutorial() { return *fManager().tutorial; }
    MAHJONG_GAME_PANEL& fPanel() { return *fManager().play->panel; }
    KC_FOCUS_ORDER& fFocus() { return fManager().focus; }

    // Where the focus is on the play screen: the tile cursor's tile, or the focused button.
    bool fFocusedPlace(KC_VEC2& place) {
        if (fFocus().fFocused(&fBoard())) {
            // Without a tile to stand on, the keys go from the board's middle.
            const MAHJONG_CHIP* cursor = fBoard().cursor;
            const KC_VEC3& middle = fManager().play->boardArea.position;
            place = cursor ? cursor->fFacePosition(gTileMetrics) : KC_VEC2{middle.x, middle.y};
            return true;
        }
        MAHJONG_GAME_PANEL& panel = fPanel();
        for (KC_PUSH_BUTTON* button : {panel.menuButton.get(), panel.skillButton.get(), panel.bonusButton.get()})
            if (fFocus().fFocused(button)) {
                place = {button->node->position.x, button->node->position.y};
                return true;
            }
        return false;
    }
    // One step towards a place: the arrow of the longer way, else the other one.
    void fStepTowards(const KC_VEC2& from, const KC_VEC2& to, bool otherWay) {
        const float dx = to.x - from.x, dy = to.y - from.y;
        // Straight along a row or a column there is no other way to try.
        constexpr float LEVEL = 12.0f;  // a few layer offsets
        const bool across = std::fabs(dy) < LEVEL   ? true
                            : std::fabs(dx) < LEVEL ? false
                                                    : (std::fabs(dx) >= std::fabs(dy)) != otherWay;
        if (across)
            fGo(dx < 0 ? DIRECTION_LEFT : DIRECTION_RIGHT);
        else
            fGo(dy < 0 ? DIRECTION_UP : DIRECTION_DOWN);
    }
    // The focus moved to the button by the arrows (or Tab, on the keyboard, every other time).
    void fFocusButton(KC_PUSH_BUTTON& button) {
        const KC_VEC2 target{button.node->position.x, button.node->position.y};
        for (int tries = 0; tries < 30 && !fFocus().fFocused(&button); ++tries) {
            KC_VEC2 from;
            if (!stick && tries % 2 == 1) {
                fKey(KEY_TAB);
            } else if (fFocusedPlace(from)) {
                fStepTowards(from, target, tries % 4 == 2);
            } else {
                fGo(DIRECTION_DOWN);  // shows the ring first
            }
        }
        ASSERT_TRUE(fFocus().fFocused(&button)) << "the keys do not reach the button";
        EXPECT_TRUE(fFocus().fRingShown());
    }
    // The tile cursor moved onto the chip by the arrows, the focus brought to the board first.
    void fCursorTo(const MAHJONG_CHIP* chip) {
        const KC_VEC2 target = chip->fFacePosition(gTileMetrics);
        // A step that brings the cursor no nearer (it stayed, or went round) turns to the other way.
        float before = 1e9f;
        bool otherWay = false;
        std::string path;
        for (int tries = 0; tries < 60; ++tries) {
            MAHJONG_LAYOUT& board = fBoard();
            if (fFocus().fFocused(&board) && board.cursor == chip && board.cursorShown) return;
            KC_VEC2 from;
            if (!fFocusedPlace(from)) {
                fGo(DIRECTION_UP);
                continue;
            }
            const float distance = std::hypot(target.x - from.x, target.y - from.y);
            path += " (" + std::to_string(int(from.x)) + "," + std::to_string(int(from.y)) + ")";
            if (distance >= before) otherWay = !otherWay;
            before = distance;
            fStepTowards(from, target, otherWay);
        }
        FAIL() << "the cursor does not reach the tile: board focused " << fFocus().fFocused(&fBoard()) << " cursor "
               << fBoard().cursor << " shown " << fBoard().cursorShown << " target " << chip << " free " << chip->bFreee
               << " screen " << fManager().currentScreen << " tutorial " << fTutorial().active << " message "
               << fTutorial().message << " keys in use " << KC_FOCUS_ORDER::keysInUse << " moves "
               << fBoard().availableMoves << " paused " << fPanel().pauseMenuOpen << " path " << path << " target at "
               << int(target.x) << "," << int(target.y) << " free:" << [&] {
                      std::string free;
                      for (const MAHJONG_CHIP* c : fBoard().chips)
                          if (c->bFreee && !c->bRemoved) {
                              const KC_VEC2 f = c->fFacePosition(gTileMetrics);
                              free += " (" + std::to_string(int(f.x)) + "," + std::to_string(int(f.y)) + " L" +
                                      std::to_string(c->level) + ")";
                          }
                      return free;
                  }();
    }
    // A pair chosen by the cursor and the confirm button; true when the board took it.
    bool fTakeByKeys(MAHJONG_CHIP* a, MAHJONG_CHIP* b) {
        const int moves = fBoard().movesMade;
        for (MAHJONG_CHIP* chip : {a, b}) {
            fCursorTo(chip);
            if (::testing::Test::HasFatalFailure()) return false;
            // The cursor on the second tile of the first pair, the first one chosen.
            if (chip == b && moves == 0) fShot("board_cursor");
            fConfirm();
        }
        const bool taken = fBoard().movesMade == moves + 1;
        fRunFlights();
        return taken;
    }
    // Waits for the screen to rest, then confirms the focused control, which must be `button`.
    // With a shot, the screen is captured with its ring first.
    void fChoose(const KC_PUSH_BUTTON& button, const std::function<bool()>& resting, const char* shot = nullptr) {
        ASSERT_TRUE(fRunUntil(resting));
        // The keys are in use: the screen shows the ring on where they start.
        fRun(2);
        ASSERT_TRUE(fFocus().fFocused(&button)) << "the keys start elsewhere";
        EXPECT_TRUE(fFocus().fRingShown());
        if (shot) fShot(shot);
        fConfirm();
    }
    // keys_<name>.png, or keys_pad_<name>.png when the game controller plays.
    void fShot(const std::string& name) { fCapture((stick ? "keys_pad_" : "keys_") + name + ".png"); }

    // The whole way, from the title to the won level.
    void fPlayFromTheTitle(const std::string& name);

    int pad = -1;
    SDL_Joystick* stick = nullptr;
};

void KeysPlayGl::fPlayFromTheTitle(const std::string& name) {
    MAHJONG_GAME_MANAGER& m = fManager();
    // Title: the first key shows the ring on Play, the confirm clicks it and the name box asks.
    fGo(DIRECTION_RIGHT);
    ASSERT_TRUE(m.focus.fFocused(fTitle().play.get()));
    ASSERT_TRUE(m.focus.fRingShown());
    fShot("title");
    fConfirm();
    ASSERT_TRUE(fBox().fVisible() && fBox().entryOn);
    fBoxSettled();
    ASSERT_TRUE(m.focus.fFocused(fBox().entry.get())) << "the keys start in the name entry";
    fWriteName(name);
    EXPECT_EQ(fBox().fEnteredText(), std::u16string(name.begin(), name.end()));
    fShot("name");
    fConfirm();
    ASSERT_TRUE(fRunUntil([&] { return !fBox().fVisible(); }, 120));
    EXPECT_EQ(m.player.fNameUtf8(), name);
    m.player.fullScreen = false;
    m.fApplyPlayerOptions();

    // The opening comic: the next button of each page, once it is fully shown.
    auto& comic = *static_cast<MAHJONG_START_COMICS_SCREEN*>(m.fScreen(START_COMICS_SCREEN));
    for (int page = 1; page <= MAHJONG_START_COMICS_SCREEN::PAGES; ++page)
        ASSERT_NO_FATAL_FAILURE(fChoose(*comic.nextButton, [&] {
            return m.currentScreen == START_COMICS_SCREEN && fStill() && !comic.fade.active &&
                   fAlpha(*comic.nextButton->sprite) == 255 && comic.step == page;
        }, page == 1 ? "comic" : nullptr));
    // The first pack, its first level, dealt from the tutorial suite's seed.
    ASSERT_NO_FATAL_FAILURE(fChoose(*fPacks().packs[0].button, [&] {
        return m.currentScreen == PACKS_SCREEN && !fPacks().slide.active && fStill();
    }, "packs"));
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == LEVELS_SCREEN && !fLevels().slide.active && fStill(); }));
    fShot("levels");
    gRandom->fSetSeed(DEAL_SEED);
    ASSERT_NO_FATAL_FAILURE(fChoose(*fLevels().buttons[0], [] { return true; }));
    // The start panel, once the tutorial's first lesson has come up over it.
    MAHJONG_TUTORIAL& tutorial = fTutorial();
    ASSERT_NO_FATAL_FAILURE(fChoose(*fStart().startButton, [&] {
        return m.currentScreen == LEVEL_START_SCREEN && !fStart().slide.active && !fBoard().fallIn.active && fStill() &&
               tutorial.message == 1 && !tutorial.slide.running;
    }, "start"));
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == GAME_SCREEN && !fBoard().fallIn.active && fStill(); }));

    // Play: the lessons' pairs and slots, then the player's own pairs, to the win.
    for (int rounds = 0; rounds < 120 && m.currentScreen == GAME_SCREEN; ++rounds) {
        // The band at rest: up with a lesson, or below the window while the lesson after waits for a
        // pair of the player's own (after 4, 5, 7 and 8; the others come by themselves).
        ASSERT_TRUE(fRunUntil([&] {
            fConfirmTrophy();
            const int waiting = tutorial.message;
            return m.currentScreen != GAME_SCREEN || !tutorial.active ||
                   (!tutorial.slide.running && !tutorial.due &&
                    (tutorial.fBandShown() || waiting == 4 || waiting == 5 || waiting == 7 || waiting == 8));
        }));
        if (m.currentScreen != GAME_SCREEN) break;
        if (m.messageBox->fVisible()) {
            // No pair left with the shuffle ready: OK shuffles.
            fConfirm();
            fRunFlights();
            continue;
        }
        const int message = tutorial.active && tutorial.fBandShown() ? tutorial.message : 0;
        SCOPED_TRACE("message " + std::to_string(message));
        // While the tutorial waits below the window for its next lesson, the specials stay.
        if (message == 3 || message == 7) {
            KC_PUSH_BUTTON& slot = message == 3 ? *fPanel().skillButton : *fPanel().bonusButton;
            ASSERT_NO_FATAL_FAILURE(fFocusButton(slot));
            if (message == 3) fShot("slot");
            fConfirm();
            if (message == 7) {
                // The tiles are tossed out and fall in dealt anew.
                EXPECT_TRUE(fRunUntil([&] { return fBoard().fShuffling(); }, 200)) << "the shuffle did not start";
                ASSERT_TRUE(fRunUntil([&] { return !fBoard().fShuffling(); }, 400));
            }
            fRunFlights();
            continue;
        }
        MAHJONG_CHIP *a = nullptr, *b = nullptr;
        ASSERT_TRUE(fPickOwnPair(!tutorial.active || message == 9 || message == 10, a, b));
        ASSERT_TRUE(fTakeByKeys(a, b)) << "the pair was not taken";
    }
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == LEVEL_COMPLETE_SCREEN; }));
    EXPECT_GE(m.player.levels[0][0], 1) << "the level is won";
    EXPECT_FALSE(m.player.tutorialShow);
    MAHJONG_PLAYER saved(fPlayerFilePath(), m.player.name);
    EXPECT_GE(saved.levels[0][0], 1) << "and kept in player.xml";
    // The level-complete panel's next button goes on by the keys too.
    ASSERT_NO_FATAL_FAILURE(fChoose(*fComplete().nextButton, [&] {
        fConfirmTrophy();
        return !fComplete().slide.active && !m.trophyBox->fVisible();
    }, "complete"));
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == LEVELS_SCREEN; }));
}

TEST_F(KeysPlayGl, TheKeyboardAlonePlaysTheFirstLevelFromTheTitleToTheWin) {
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    ASSERT_NO_FATAL_FAILURE(fPlayFromTheTitle("Kim"));
    EXPECT_FALSE(harness->log.fHasLine("Game controller connected: Virtual Controller"));
}

TEST_F(KeysPlayGl, AGameControllerAlonePlaysTheFirstLevelFromTheTitleToTheWin) {
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    ASSERT_NO_FATAL_FAILURE(fPlugInController());
    ASSERT_NO_FATAL_FAILURE(fPlayFromTheTitle("AB"));
}

}  // namespace
}  // namespace KOR
