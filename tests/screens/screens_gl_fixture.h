#pragma once
// The game through the real engine, the game's own callbacks and the forged resources on the
// harness's virtual clock, for the suites of the title, the menu panel and the players screen:
// start-up to a resting title, scripted clicks and keys (each held across an update), typing, and
// frames read back as PNGs into the working folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/window.h"
#include "engine/gui/push_button.h"
#include "engine/platform/files.h"
#include "engine/render/render.h"
#include "game/play/consts.h"
#include "game/play/studio.h"
#include "game/screens/bootstrap.h"
#include "game/screens/game_manager.h"
#include "game/screens/player_box.h"
#include "game/screens/title_screen.h"
#include "tests/harness/harness.h"
#include "tests/harness/prerequisite.h"
#include "tests/harness/readback.h"
#include "tests/harness/temp_folder.h"

namespace SCREENS_GL {

inline std::string gCapturePath;  // written by the next drawn frame
inline bool gCaptured = false;

inline void fDrawAndCapture(void*) {
    fGameDraw(nullptr);
    if (gCapturePath.empty()) return;
    KOR::KC_FRAME_PIXELS frame;
    gCaptured = KOR::fReadFrame(frame) && KOR::fWritePng(frame, gCapturePath);
    gCapturePath.clear();
}

class SCREENS_TEST : public ::testing::Test {
protected:
    // Long enough frames that slides and fades settle in few passes: every pass draws a whole frame.
    static constexpr uint32_t PASS_MS = 40;
    static constexpr int FRAMES_PER_SECOND = 4;
    static constexpr int ENTER = 13, ESCAPE = 27;

    void SetUp() override {
        using namespace KOR;
        const std::string resources = KOR_RESOURCES_DIR;
        if (fPlatformPathKind(resources + "/data/tiles") != 1) KC_PREREQUISITE_MISSING() << "no forged resources in " << resources;
        outputFolder = fCurrentFolder();
        setenv("HOME", home.path.c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        setenv("ALSOFT_DRIVERS", "null", 1);
        ASSERT_TRUE(fSetCurrentFolder(resources + "/.."));
        saved = gSlots;
        fFillGameSlots();
        gSlots.draw = fCreateCallback(fDrawAndCapture);
        harness = std::make_unique<KC_HARNESS>(true);
        app = kcAPP();
        fUseGameNames(*app);
        app->fStart(app->gameName);
        if (!gWindow || !gWindow->created || !gRender || !gRender->defaultTexture) KC_PREREQUISITE_MISSING() << "no GL window here";
        // Every pass updates, so passes count updates; frames are drawn a few times a second of the
        // virtual clock (a whole frame costs far more than an update on a software renderer), and
        // at every capture.
        app->upsLimit = 0;
        app->fpsLimit = FRAMES_PER_SECOND;
        cheats = fGetConsts()->cheats;
        fGetConsts()->cheats = false;
    }
    void TearDown() override {
        fGetConsts()->cheats = cheats;
        fReleaseGame();
        KOR::gSlots = saved;
        harness.reset();
        if (!outputFolder.empty()) KOR::fSetCurrentFolder(outputFolder);
    }

    MAHJONG_GAME_MANAGER& fManager() { return *gGame.manager; }
    MAHJONG_TITLE_SCREEN& fTitle() { return *static_cast<MAHJONG_TITLE_SCREEN*>(fManager().fScreen(TITLE_SCREEN)); }
    SELECT_PLAYER_MSG_BOX& fBox() { return *fManager().playerBox; }
    int fRun(int passes, uint32_t ms = PASS_MS) { return harness->fRunPasses(*app, passes, ms); }
    // Runs passes until done() holds (at most limit passes); true when it held.
    template <class DONE>
    bool fRunUntil(DONE done, int limit = 400) {
        for (int i = 0; i < limit && !done(); ++i) fRun(1);
        return done();
    }
    // Started, windowed (frames are read from the window), the title's panel resting, no fade.
    void fRunToTitle() {
        for (int i = 0; i < 10 && gGame.loadingPercent < 20; ++i) fRun(1);
        ASSERT_GE(gGame.loadingPercent, 20);
        fManager().player.fullScreen = false;
        for (int i = 0; i < 400 && !gGame.started; ++i) fRun(1, 100);  // the intro cuts each frame to 0.13 s
        ASSERT_TRUE(gGame.started);
        fRunUntil([this] { return !fTitle().panelSlide.active && !fManager().screenFade.active; });
        ASSERT_EQ(fManager().currentScreen, TITLE_SCREEN);
    }
    // A key pressed in one pass and released in the next; the update after sees the release.
    void fKey(int code) {
        harness->fAt(harness->pass, [this, code] { harness->platform.fKeyDown(code); });
        harness->fAt(harness->pass + 1, [this, code] { harness->platform.fKeyUp(code); });
        fRun(3);
    }
    void fClickAt(float x, float y) {
        harness->fClick(harness->pass, static_cast<int>(x), static_cast<int>(y));
        fRun(4);
    }
    void fClick(const KOR::KC_PUSH_BUTTON& button) { fClickAt(button.node->position.x, button.node->position.y); }
    // Types UTF-8 text, one character per update: each character's key is pressed in one pass and
    // released in the next, two letter keys taking turns so that no key changes twice in a pass.
    void fType(const std::string& text) {
        int key = 'A';
        for (size_t at = 0; at < text.size();) {
            size_t length = 1;
            const unsigned char lead = static_cast<unsigned char>(text[at]);
            if (lead >= 0xF0) length = 4;
            else if (lead >= 0xE0) length = 3;
            else if (lead >= 0xC0) length = 2;
            const std::string character = text.substr(at, length);
            at += length;
            harness->fAt(harness->pass, [this, key, character] {
                harness->platform.fKeyDown(key);
                harness->platform.fText(character.c_str());
            });
            harness->fAt(harness->pass + 1, [this, key] { harness->platform.fKeyUp(key); });
            fRun(1);
            key = key == 'A' ? 'B' : 'A';
        }
        fRun(1);
    }
    // Waits until the player box has stopped sliding.
    void fBoxSettled() {
        fRunUntil([this] { return !fBox().slide.active; }, 120);
    }
    // Names the first player through the title's name box; the window stays windowed.
    void fNameFirstPlayer(const std::string& name) {
        fClick(*fTitle().play);
        ASSERT_TRUE(fBox().fVisible() && fBox().entryOn);
        fBoxSettled();
        fType(name);
        fKey(ENTER);
        fManager().player.fullScreen = false;  // a new player starts in full screen
        fManager().fApplyPlayerOptions();
        ASSERT_TRUE(fRunUntil([this] { return !fBox().fVisible(); }, 120));
    }
    void fCapture(const std::string& name) {
        gCapturePath = outputFolder + "/" + name;
        gCaptured = false;
        app->fpsLimit = 0;
        fRun(1);
        app->fpsLimit = FRAMES_PER_SECOND;
        EXPECT_TRUE(gCaptured) << name;
    }

    std::unique_ptr<KOR::KC_HARNESS> harness;
    KOR::KC_APP* app = nullptr;
    KOR::KC_SLOTS saved;
    KOR::KC_TEMP_FOLDER home;
    std::string outputFolder;
    bool cheats = false;
};

}  // namespace SCREENS_GL
