#pragma once
// Fixture of the suites that run the real engine loop on the harness's virtual clock with a real GL
// window and the forged resources: HOME points at a temporary folder, the engine starts with the
// game's own callbacks (or a suite's own, through fFillSlots and fRelease), frames are read back as
// PNGs into the working folder, and keys, clicks and typing are scripted as a player makes them.
// Sound plays on the recording audio backend: nothing is heard and nothing runs on a device's clock.
// A suite chooses its pacing: passMs of virtual clock per pass, and framesPerSecond drawn frames (0
// draws every pass, for suites that count frames; a few a second suit suites that only wait for
// slides and fades, since a whole frame costs far more than an update on a software renderer).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/key_codes.h"
#include "engine/gui/push_button.h"
#include "game/play/consts.h"
#include "game/screens/bootstrap.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/player_box.h"
#include "game/screens/title_screen.h"
#include "tests/harness/harness.h"
#include "tests/harness/temp_folder.h"
#include "tests/harness/text_layout.h"

class MAHJONG_CHIP;
class MAHJONG_LAYOUT;
class MAHJONG_LEVEL_COMPLETE_SCREEN;
class MAHJONG_LEVEL_START_SCREEN;
class MAHJONG_LEVELS_SCREEN;
class MAHJONG_PACKS_SCREEN;

namespace KOR {

class KC_RECORDING_AUDIO_BACKEND;

// Writes the frame just drawn to path when a capture is pending (the game's draw, or a suite's own
// draw callback, calls it last).
void fCapturePendingFrame();

class KC_GAME_GL_TEST : public ::testing::Test {
protected:
    static constexpr int ENTER = KOR::KEY_ENTER, ESCAPE = KOR::KEY_ESCAPE;
    // The pacing of suites that only wait for slides and fades: slides settle in few passes.
    static constexpr uint32_t SETTLE_MS = 40;
    static constexpr int SETTLE_FPS = 4;

    explicit KC_GAME_GL_TEST(uint32_t passMs = 16, int framesPerSecond = 0)
        : passMs(passMs), framesPerSecond(framesPerSecond) {}
    void SetUp() override;
    void TearDown() override;
    // The callbacks the engine runs: the game's own, drawing through the capture.
    virtual void fFillSlots();
    // Runs once the engine has started, before the test (a suite's own start-up steps).
    virtual void fStarted() {}
    // Ends what the callbacks started.
    virtual void fRelease();
    // Starts the engine on the slots and HOME of the test (again after fRelease).
    void fStartProgram();
    // Stops the program the way a closed window does and starts it again on the same HOME.
    void fRestartProgram();
    // fRestartProgram in the language of that code, as --lang CODE starts it ("" follows the
    // player's choice and the system's, as a start without the switch does).
    void fRestartInLanguage(const std::string& code);

    MAHJONG_GAME_MANAGER& fManager() { return *gGame.manager; }
    MAHJONG_TITLE_SCREEN& fTitle();
    SELECT_PLAYER_MSG_BOX& fBox() { return *fManager().playerBox; }
    MAHJONG_PACKS_SCREEN& fPacks();
    MAHJONG_LEVELS_SCREEN& fLevels();
    MAHJONG_LEVEL_START_SCREEN& fStart();
    MAHJONG_LEVEL_COMPLETE_SCREEN& fComplete();
    MAHJONG_LAYOUT& fBoard() { return *fManager().play->layout; }
    // No screen fade running.
    bool fStill() { return !fManager().screenFade.active; }
    int fRun(int passes) { return harness->fRunPasses(*app, passes, passMs); }
    int fRun(int passes, uint32_t ms) { return harness->fRunPasses(*app, passes, ms); }
    // Runs passes until done() holds (at most limit passes); true when it held.
    template <class DONE>
    bool fRunUntil(DONE done, int limit = 400) {
        for (int i = 0; i < limit && !done(); ++i) fRun(1);
        return done();
    }
    // Runs the loading up to the profile and keeps the game in its window: frames are read from the
    // window and clicks land in window coordinates.
    void fRunPlayerLoaded();
    void fRunUntilStarted();
    // Started, the intro clip skipped, the title's panel resting, no fade running.
    void fRunToTitle();
    // A key pressed in one pass and released in the next; the update after sees the release.
    void fKey(int code);
    void fClickAt(float x, float y);
    void fClick(const KC_PUSH_BUTTON& button);
    // Presses the left button over the chip's body where it is drawn now and releases it an update later.
    void fClickChip(const MAHJONG_CHIP* chip);
    // Types UTF-8 text, one character per update: each character's key is pressed in one pass and
    // released in the next, two letter keys taking turns so that no key changes twice in a pass.
    void fType(const std::string& text);
    // Waits until the player box has stopped sliding.
    void fBoxSettled() {
        fRunUntil([this] { return !fBox().slide.active; }, 120);
    }
    // Play on the title with no player yet: the name box opens and the name is typed into it.
    void fCreatePlayer(const std::string& name);
    // fCreatePlayer, confirmed with Enter; the new player's game stays in its window. The game goes
    // on as Play does, once the box has gone: to the opening comic for a newcomer, else (the
    // returning player's flags are set while the title makes way) to the packs.
    void fNameFirstPlayer(const std::string& name);
    // The career as a new player walks it: named through the title, and the packs resting.
    void fNewPlayerToPacks(const std::string& name);
    // A returning player on the title: named there once, then the program started again.
    void fNamedPlayerOnTitle(const std::string& name);
    // Play on the title: the packs slide in.
    void fContinueToPacks();
    // Until the packs have slid in and rest.
    void fArriveAtPacks();
    // A pack clicked on the packs screen: its levels slide in.
    void fOpenPack(int pack);
    // A level clicked on the levels screen: the board lands under the level-start panel.
    void fOpenLevel(int level);
    // The start button (or Continue): the panel leaves and the level is played, its tiles landed.
    void fPlay(const KC_PUSH_BUTTON& button);
    // From the levels of the last pack (the cheat keys on): its level 20, on the second page, won with
    // U; the trophy boxes the win brings are confirmed one by one, and Enter leaves the
    // level-complete panel behind them.
    void fWinLastLevel();
    // A new player on the first level of the career, played, with the mask clear.
    void fRunToPlay(const std::string& name);
    // A trophy the play earned waits for its OK (Enter) before the board goes on.
    void fConfirmTrophy();
    // Until the taken tiles have flown off and a shuffle has dealt again (or the play screen was left).
    void fRunFlights();
    // A pair of free tiles the rules let the player take, chosen as a player would who keeps the
    // board clearable: the deal's own order first, special tiles only when wanted, and tiles of the
    // kind the tutorial's messages wait for (seasons, flowers, bonus tiles) last. False when none.
    bool fPickOwnPair(bool specialsWanted, MAHJONG_CHIP*& a, MAHJONG_CHIP*& b);
    // Writes the next drawn frame to the working folder under name.
    void fCapture(const std::string& name);
    // The same, with layout watching that frame's texts and pictures (tests/harness/text_layout.h).
    void fCapture(const std::string& name, KC_TEXT_LAYOUT& layout);
    // Fails the test with each text of the watched frame that leaves its box or the window.
    void fExpectLaidOut(const KC_TEXT_LAYOUT& layout, const std::string& screen);
    // Unless the suite follows a newcomer, the current player has seen the opening comic and no
    // longer wants the tutorial (saved when the player has a name), so flows go straight to the packs
    // and level 1 plays untaught.
    void fReturningPlayer();

    const uint32_t passMs;
    const int framesPerSecond;
    std::unique_ptr<KC_HARNESS> harness;
    KC_APP* app = nullptr;
    KC_RECORDING_AUDIO_BACKEND* audio = nullptr;  // the mixer's, which owns it
    KC_SLOTS saved;
    KC_TEMP_FOLDER home;
    std::string outputFolder;
    bool cheats = false, unlock = false;  // as the constants had them before the test
    int lang = 0;                         // the constants' language column, put back after the test
    // The --lang of the starts: English, whatever the system running the tests asks for.
    std::string language = "en";
    bool consts = false;                  // cheats, unlock and lang were saved
    bool newcomer = false;                // new players meet the opening comic and the tutorial
};

}  // namespace KOR
