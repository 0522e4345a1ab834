/*
 * Starts the game on a virtual-clock harness and walks it from screen to screen with scripted
 * keys, clicks and typed text. The input helpers queue events from the harness's current pass and
 * then run a few passes so that the game takes them in. The navigation helpers build on those and
 * wait, within a limit of passes, for the screen they expect. Captures travel through two
 * file-wide variables: a path set before a pass is picked up by the draw callback during it, and
 * the outcome is read afterwards.
 */
#include "tests/harness/game_gl_test.h"

#include "engine/gui/focus_order.h"

#include <cstdlib>

#include "engine/audio/recording_audio_backend.h"
#include "engine/core/globals.h"
#include "engine/core/utf.h"
#include "engine/core/window.h"
#include "engine/gui/push_button.h"
#include "engine/platform/files.h"
#include "engine/render/render.h"
#include "game/board/chip.h"
#include "game/board/tile_metrics.h"
#include "game/board/tile_types.h"
#include "game/play/consts.h"
#include "game/play/studio.h"
#include "game/board/layout.h"
#include "game/screens/level_complete_screen.h"
#include "game/screens/level_play.h"
#include "game/screens/level_start_screen.h"
#include "game/screens/levels_screen.h"
#include "game/screens/message_box.h"
#include "game/screens/packs_screen.h"
#include "game/screens/player_box.h"
#include "game/screens/screen_images.h"
#include "game/screens/title_screen.h"
#include "tests/harness/prerequisite.h"
#include "tests/harness/readback.h"

namespace KOR {

namespace {

std::string gCapturePath;  // written by the next drawn frame
// Outcome of the last capture; fCapture clears it first, so a pass that draws no frame also counts
// as a failed capture.
bool gCaptured = false;

// Takes the draw slot so that the frame is read back after the game has drawn it and before the
// callback returns.
void fDrawAndCapture(void*) {
    fGameDraw(nullptr);
    fCapturePendingFrame();
}

}  // namespace

void fCapturePendingFrame() {
    if (gCapturePath.empty()) return;
    KC_FRAME_PIXELS frame;
    gCaptured = fReadFrame(frame) && fWritePng(frame, gCapturePath);
    // Cleared even when reading or writing failed: one request gets one attempt, and later frames
    // write nothing.
    gCapturePath.clear();
}

void KC_GAME_GL_TEST::SetUp() {
    const std::string resources = KOR_RESOURCES_DIR;
    if (fPlatformPathKind(resources + "/data/tiles") != 1)
        KC_PREREQUISITE_MISSING() << "no forged resources in " << resources;
    outputFolder = fCurrentFolder();
    // The environment is set before the program starts, so the start already sees the temporary
    // HOME.
    setenv("HOME", home.path.c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    // The file system enters the Resources folder below the current one; the pack passwords lie beside it.
    ASSERT_TRUE(fSetCurrentFolder(resources + "/.."));
    saved = gSlots;
    app = kcAPP();
    fUseGameNames(*app);
    ASSERT_NO_FATAL_FAILURE(fStartProgram());
    // A skip inside fStartProgram leaves only that function and is no fatal failure, so it has to
    // be looked for here before the set-up goes on.
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(fStarted());
    // The debug keys and the unlock request stay off unless a test turns them on; the language
    // column of the first start (English) is put back after a test that changed the language.
    cheats = fGetConsts()->cheats;
    unlock = fGetConsts()->unlockRequest;
    lang = fGetConsts()->lang;
    fGetConsts()->cheats = false;
    fGetConsts()->unlockRequest = false;
    // Tells TearDown that the three saved values are real; a set-up that stopped earlier must not
    // write the fields' defaults over the constants.
    consts = true;
}

void KC_GAME_GL_TEST::TearDown() {
    if (consts) {
        fGetConsts()->cheats = cheats;
        fGetConsts()->unlockRequest = unlock;
        fGetConsts()->lang = lang;
    }
    // The game ends while its slots and the harness are still in place, as in fRestartProgram.
    fRelease();
    gSlots = saved;
    harness.reset();
    if (!outputFolder.empty()) fSetCurrentFolder(outputFolder);
}

void KC_GAME_GL_TEST::fFillSlots() {
    fFillGameSlots();
    // Comes after fFillGameSlots so that the capturing draw is the one left in the slot.
    gSlots.draw = fCreateCallback(fDrawAndCapture);
}

void KC_GAME_GL_TEST::fRelease() { fReleaseGame(); }

void KC_GAME_GL_TEST::fStartProgram() {
    // A program starts before any key: the keys' ring of an earlier run in this process does not show.
    KOR::KC_FOCUS_ORDER::keysInUse = false;
    fFillSlots();
    harness = std::make_unique<KC_HARNESS>(true);
    // Each start makes a new backend, so a pointer a test kept from before a restart is no longer
    // the current one.
    audio = new KC_RECORDING_AUDIO_BACKEND;
    app->audioBackend.reset(audio);
    gGame.request.language = language;
    app->fStart(app->gameName);
    if (!gWindow || !gWindow->created || !gRender || !gRender->defaultTexture)
        KC_PREREQUISITE_MISSING() << "no GL window here";
    // Every pass updates, so passes count updates.
    app->upsLimit = 0;
    app->fpsLimit = framesPerSecond;
}

void KC_GAME_GL_TEST::fRestartProgram() {
    fRelease();
    // Without this, the assignment in fStartProgram would build the new harness while the old one
    // still existed.
    harness.reset();
    fStartProgram();
}

void KC_GAME_GL_TEST::fRestartInLanguage(const std::string& code) {
    language = code;
    fRestartProgram();
}

// The screen id alone decides the type in this cast and in the four getters below, so id and class
// must be kept matching.
MAHJONG_TITLE_SCREEN& KC_GAME_GL_TEST::fTitle() {
    return *static_cast<MAHJONG_TITLE_SCREEN*>(fManager().fScreen(TITLE_SCREEN));
}

MAHJONG_PACKS_SCREEN& KC_GAME_GL_TEST::fPacks() {
    return *static_cast<MAHJONG_PACKS_SCREEN*>(fManager().fScreen(PACKS_SCREEN));
}
MAHJONG_LEVELS_SCREEN& KC_GAME_GL_TEST::fLevels() {
    return *static_cast<MAHJONG_LEVELS_SCREEN*>(fManager().fScreen(LEVELS_SCREEN));
}
MAHJONG_LEVEL_START_SCREEN& KC_GAME_GL_TEST::fStart() {
    return *static_cast<MAHJONG_LEVEL_START_SCREEN*>(fManager().fScreen(LEVEL_START_SCREEN));
}
MAHJONG_LEVEL_COMPLETE_SCREEN& KC_GAME_GL_TEST::fComplete() {
    return *static_cast<MAHJONG_LEVEL_COMPLETE_SCREEN*>(fManager().fScreen(LEVEL_COMPLETE_SCREEN));
}

void KC_GAME_GL_TEST::fRunPlayerLoaded() {
    // Loading goes only as far as 20 percent, in at most ten passes, so that the player's flags
    // are changed before the rest of the start runs.
    for (int i = 0; i < 10 && gGame.loadingPercent < 20; ++i) fRun(1);
    ASSERT_GE(gGame.loadingPercent, 20);
    fManager().player.fullScreen = false;
    fReturningPlayer();
}

void KC_GAME_GL_TEST::fReturningPlayer() {
    if (newcomer) return;
    MAHJONG_PLAYER& player = fManager().player;
    player.seenStartComics = true;
    player.tutorialShow = false;
    if (!player.name.empty()) player.fSave();
}

void KC_GAME_GL_TEST::fRunUntilStarted() {
    fRunPlayerLoaded();
    // At 100 ms a pass stays under that cut, and 400 passes allow up to 40 s of virtual clock.
    for (int i = 0; i < 400 && !gGame.started; ++i) fRun(1, 100);  // the intro cuts each frame to 0.13 s
    ASSERT_TRUE(gGame.started);
}

void KC_GAME_GL_TEST::fRunToTitle() {
    fRunUntilStarted();
    // The intro clip plays behind the title the first time it shows: a key skips it, as a player may,
    // and the title rests on its still picture.
    fKey(KEY_SPACE);
    fRunUntil([this] { return !fTitle().panelSlide.active && !fManager().screenFade.active && !fTitle().clip; });
    ASSERT_EQ(fManager().currentScreen, TITLE_SCREEN);
    ASSERT_FALSE(fTitle().panelSlide.active);
}

void KC_GAME_GL_TEST::fKey(int code) {
    // Called at pass 10, this queues the press for 10 and the release for 11; the three passes
    // cover both and leave one for the game to react.
    harness->fAt(harness->pass, [this, code] { harness->platform.fKeyDown(code); });
    harness->fAt(harness->pass + 1, [this, code] { harness->platform.fKeyUp(code); });
    fRun(3);
}

void KC_GAME_GL_TEST::fClickAt(float x, float y) {
    harness->fClick(harness->pass, static_cast<int>(x), static_cast<int>(y));
    fRun(4);
}

void KC_GAME_GL_TEST::fClick(const KC_PUSH_BUTTON& button) {
    // The position is read once, before any pass runs, so the button should be at rest when this
    // is called.
    fClickAt(button.node->position.x, button.node->position.y);
}

void KC_GAME_GL_TEST::fClickChip(const MAHJONG_CHIP* chip) {
    const KC_VEC2 at = chip->fBodyPosition(gTileMetrics);
    fClickAt(at.x, at.y);
}

void KC_GAME_GL_TEST::fType(const std::string& text) {
    int key = 'A';
    for (size_t at = 0; at < text.size();) {
        // fReadUtf8 serves only to move the index past one character; the bytes it stepped over
        // are sent as the text, so a two-byte letter arrives whole.
        const size_t start = at;
        fReadUtf8(text, at);
        const std::string character = text.substr(start, at - start);
        harness->fAt(harness->pass, [this, key, character] {
            harness->platform.fKeyDown(key);
            harness->platform.fText(character.c_str());
        });
        // For "abc", pass 0 presses A, pass 1 releases A and presses B, pass 2 releases B and
        // presses A again. The key codes say nothing about the letters, which come through fText.
        harness->fAt(harness->pass + 1, [this, key] { harness->platform.fKeyUp(key); });
        fRun(1);
        key = key == 'A' ? 'B' : 'A';
    }
    // The last character's release is still queued for this pass.
    fRun(1);
}

void KC_GAME_GL_TEST::fCreatePlayer(const std::string& name) {
    fClick(*fTitle().play);
    ASSERT_TRUE(fBox().fVisible());
    ASSERT_TRUE(fBox().entryOn);
    fBoxSettled();
    fType(name);
}

void KC_GAME_GL_TEST::fNameFirstPlayer(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(fCreatePlayer(name));
    fKey(ENTER);
    fManager().player.fullScreen = false;  // a new player starts in full screen
    fManager().fApplyPlayerOptions();
    ASSERT_TRUE(fRunUntil([this] { return !fBox().fVisible(); }, 120));
    // fReturningPlayer has to set its flags before the title has gone, as they decide whether the
    // comic or the packs come next.
    ASSERT_EQ(fManager().currentScreen, TITLE_SCREEN) << "the title is still making way";
    fReturningPlayer();
}

void KC_GAME_GL_TEST::fNewPlayerToPacks(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    ASSERT_NO_FATAL_FAILURE(fNameFirstPlayer(name));
    ASSERT_EQ(fManager().player.fNameUtf8(), name);
    fArriveAtPacks();
}

void KC_GAME_GL_TEST::fNamedPlayerOnTitle(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    ASSERT_NO_FATAL_FAILURE(fNameFirstPlayer(name));
    // Whichever screen follows the title will do here, since a newcomer meets the comic and others
    // the packs.
    ASSERT_TRUE(fRunUntil([this] { return fManager().currentScreen != TITLE_SCREEN && fStill(); }));
    fRestartProgram();
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    ASSERT_EQ(fManager().player.fNameUtf8(), name) << "the last player comes back";
}

void KC_GAME_GL_TEST::fContinueToPacks() {
    fClick(*fTitle().play);
    fArriveAtPacks();
}

void KC_GAME_GL_TEST::fArriveAtPacks() {
    ASSERT_TRUE(
        fRunUntil([this] { return fManager().currentScreen == PACKS_SCREEN && !fPacks().slide.active && fStill(); }));
}

void KC_GAME_GL_TEST::fOpenPack(int pack) {
    // Packs count from 1 and the list from 0, so pack 3 is packs[2]; fOpenLevel does the same with
    // its buttons.
    fClick(*fPacks().packs[pack - 1].button);
    ASSERT_TRUE(
        fRunUntil([this] { return fManager().currentScreen == LEVELS_SCREEN && !fLevels().slide.active && fStill(); }));
    EXPECT_EQ(fManager().currentPack, pack);
}

void KC_GAME_GL_TEST::fOpenLevel(int level) {
    fClick(*fLevels().buttons[level - 1]);
    ASSERT_TRUE(fRunUntil([this] {
        return fManager().currentScreen == LEVEL_START_SCREEN && !fStart().slide.active && !fBoard().fallIn.active &&
               fStill();
    }));
    EXPECT_EQ(fManager().play->level, level);
}

void KC_GAME_GL_TEST::fPlay(const KC_PUSH_BUTTON& button) {
    fClick(button);
    ASSERT_TRUE(
        fRunUntil([this] { return fManager().currentScreen == GAME_SCREEN && !fBoard().fallIn.active && fStill(); }));
}

void KC_GAME_GL_TEST::fWinLastLevel() {
    if (fLevels().page != 2) {
        fClick(*fLevels().nextPage);
        ASSERT_TRUE(fRunUntil([this] { return fLevels().page == 2 && !fLevels().slide.active; }));
    }
    ASSERT_NO_FATAL_FAILURE(fOpenLevel(20));
    ASSERT_NO_FATAL_FAILURE(fPlay(*fStart().startButton));
    fKey('U');
    // The trophies the win earns wait for an OK each, the level-complete panel behind them.
    MAHJONG_GAME_MANAGER& m = fManager();
    ASSERT_TRUE(fRunUntil([&] {
        // The condition does work of its own: each fKey runs three passes that the limit of
        // fRunUntil does not count.
        if (m.trophyBox->fVisible() && !m.trophyBox->slide.active) fKey(ENTER);
        return m.currentScreen == LEVEL_COMPLETE_SCREEN && !fComplete().slide.active && !m.trophyBox->fVisible();
    }));
    fKey(ENTER);
}

void KC_GAME_GL_TEST::fRunToPlay(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(fNewPlayerToPacks(name));
    ASSERT_NO_FATAL_FAILURE(fOpenPack(1));
    ASSERT_NO_FATAL_FAILURE(fOpenLevel(1));
    ASSERT_NO_FATAL_FAILURE(fPlay(*fStart().startButton));
}

void KC_GAME_GL_TEST::fConfirmTrophy() {
    // A box still sliding is left alone, so callers that wait for it repeat this call on every
    // pass.
    if (fManager().trophyBox->fVisible() && !fManager().trophyBox->slide.active) fKey(ENTER);
}

void KC_GAME_GL_TEST::fRunFlights() {
    fRunUntil(
        [&] {
            fConfirmTrophy();
            // Leaving the play screen ends the wait before the board is looked at.
            if (fManager().currentScreen != GAME_SCREEN) return true;
            if (fBoard().tossOut.active || fBoard().fallIn.active) return false;
            // A chip marked as removed but still listed counts as in flight.
            for (const MAHJONG_CHIP* chip : fBoard().chips)
                if (chip->bRemoved) return false;
            return true;
        },
        300);
}

// Gives each legal pair a cost and keeps the cheapest. A mismatch with specialsWanted adds 4, an
// awaited kind 2, and a pair from outside the deal's order 1, so each wish outweighs all the
// lesser ones together (4 against 2 + 1). A dealt pair of seasons costs 2 and loses to an ordinary
// undealt pair at 1. These are preferences, not filters: an unwanted special pair is still
// returned when nothing else is legal.
bool KC_GAME_GL_TEST::fPickOwnPair(bool specialsWanted, MAHJONG_CHIP*& bestA, MAHJONG_CHIP*& bestB) {
    MAHJONG_LAYOUT& board = fBoard();
    bestA = bestB = nullptr;
    int best = 1 << 30;
    const auto consider = [&](MAHJONG_CHIP* a, MAHJONG_CHIP* b, int cost) {
        if (!MAHJONG_LAYOUT::fIsLegalPair(a, b)) return;
        const bool special = a->isspecial || b->isspecial;
        const bool awaited = fIsSeason(a->type) || fIsFlower(a->type) || a->isbonus || b->isbonus;
        cost += (special != specialsWanted ? 4 : 0) + (awaited ? 2 : 0);
        // Strictly less, so the first pair found wins a tie and earlier dealt pairs go before
        // later ones.
        if (cost < best) best = cost, bestA = a, bestB = b;
    };
    const std::vector<MAHJONG_CHIP*>& order = board.dealOrder;
    // Neighbours in the deal's order form the pairs: 0 with 1, 2 with 3; an odd last tile is
    // passed over.
    for (size_t i = 0; i + 1 < order.size(); i += 2) consider(order[i], order[i + 1], 0);
    // Comparing the pointers takes each pair once and never a chip with itself. Dealt pairs turn
    // up again here, but cost 1 more than before and cannot displace themselves.
    for (MAHJONG_CHIP* a : board.chips)
        for (MAHJONG_CHIP* b : board.chips)
            if (a < b) consider(a, b, 1);
    return bestA != nullptr;
}

void KC_GAME_GL_TEST::fCapture(const std::string& name) {
    gCapturePath = outputFolder + "/" + name;
    gCaptured = false;
    // Lifts the frame limit so that the single pass draws; at 4 frames a second a 40 ms pass would
    // usually draw nothing.
    app->fpsLimit = 0;
    fRun(1);
    app->fpsLimit = framesPerSecond;
    EXPECT_TRUE(gCaptured) << name;
}

void KC_GAME_GL_TEST::fCapture(const std::string& name, KC_TEXT_LAYOUT& layout) {
    layout.fStart(static_cast<float>(fWindowWidth()), static_cast<float>(fWindowHeight()));
    fCapture(name);
    layout.fStop();
}

void KC_GAME_GL_TEST::fExpectLaidOut(const KC_TEXT_LAYOUT& layout, const std::string& screen) {
    // A frame without text has no problems to report either, so it must fail on its own account.
    EXPECT_FALSE(layout.fTexts().empty()) << screen << ": no text was drawn";
    for (const std::string& problem : layout.fProblems()) ADD_FAILURE() << screen << ": " << problem;
}

}  // namespace KOR
