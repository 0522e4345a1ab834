#pragma once
// The fixture of the flow suites: the real engine, the game's own callbacks and the forged resources
// on the harness's virtual clock, with a real GL window whose frames can be read back as PNGs into
// the working folder, and HOME pointed at a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/window.h"
#include "engine/gui/push_button.h"
#include "engine/platform/files.h"
#include "engine/render/render.h"
#include "engine/scene/sprite.h"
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

namespace flow {

using namespace KOR;

inline constexpr uint32_t PASS_MS = 16;
inline constexpr int kEnter = 13;

inline std::string gCapturePath;  // written by the next drawn frame
inline bool gCaptured = false;

inline void fDrawAndCapture(void*) {
    fGameDraw(nullptr);
    if (gCapturePath.empty()) return;
    KC_FRAME_PIXELS frame;
    gCaptured = fReadFrame(frame) && fWritePng(frame, gCapturePath);
    gCapturePath.clear();
}

class GameFlowGl : public ::testing::Test {
protected:
    void SetUp() override {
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
        // Every pass updates and draws, so passes count updates and frames read back are scripted.
        app->upsLimit = 0;
        app->fpsLimit = 0;
        cheats = fGetConsts()->cheats;
        unlock = fGetConsts()->unlockRequest;
        fGetConsts()->unlockRequest = false;
    }
    void TearDown() override {
        fGetConsts()->cheats = cheats;
        fGetConsts()->unlockRequest = unlock;
        fReleaseGame();
        gSlots = saved;
        harness.reset();
        if (!outputFolder.empty()) fSetCurrentFolder(outputFolder);
    }

    MAHJONG_GAME_MANAGER& fManager() { return *gGame.manager; }
    MAHJONG_TITLE_SCREEN& fTitle() { return *static_cast<MAHJONG_TITLE_SCREEN*>(fManager().fScreen(TITLE_SCREEN)); }
    int fRun(int passes, uint32_t ms = PASS_MS) { return harness->fRunPasses(*app, passes, ms); }
    void fRunUntilStarted() {
        fRunPlayerLoaded();
        for (int i = 0; i < 400 && !gGame.started; ++i) fRun(1, 100);  // the intro cuts each frame to 0.13 s
        ASSERT_TRUE(gGame.started);
    }
    // Runs the loading up to the profile and keeps the game in its window: the suite reads
    // frames back and clicks in window coordinates.
    void fRunPlayerLoaded() {
        for (int i = 0; i < 10 && gGame.loadingPercent < 20; ++i) fRun(1);
        ASSERT_GE(gGame.loadingPercent, 20);
        fManager().player.fullScreen = false;
    }
    // Started, with the title's panel in place and no fade running.
    void fRunToTitle() {
        fRunUntilStarted();
        for (int i = 0; i < 200 && (fTitle().panelSlide.active || fManager().screenFade.active); ++i) fRun(1);
        ASSERT_EQ(fManager().currentScreen, TITLE_SCREEN);
        ASSERT_FALSE(fTitle().panelSlide.active);
    }
    // A key pressed in one pass and released in the next; the update after sees the release.
    void fKey(int code) {
        harness->fAt(harness->pass, [this, code] { harness->platform.fKeyDown(code); });
        harness->fAt(harness->pass + 1, [this, code] { harness->platform.fKeyUp(code); });
        fRun(3);
    }
    void fClick(const KC_PUSH_BUTTON& button) {
        harness->fClick(harness->pass, static_cast<int>(button.node->position.x), static_cast<int>(button.node->position.y));
        fRun(4);
    }
    void fCapture(const std::string& name) {
        gCapturePath = outputFolder + "/" + name;
        gCaptured = false;
        fRun(1);
        EXPECT_TRUE(gCaptured) << name;
    }
    // Names the player through the title's name box.
    void fCreatePlayer(const char* name) {
        fClick(*fTitle().play);
        ASSERT_TRUE(fManager().playerBox->fVisible());
        ASSERT_TRUE(fManager().playerBox->entryOn);
        for (int i = 0; i < 60 && fManager().playerBox->slide.active; ++i) fRun(1);
        for (const char* c = name; *c; ++c) {
            const char text[2] = {*c, 0};
            const int key = *c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c;
            harness->fAt(harness->pass, [this, key, text] {
                harness->platform.fKeyDown(key);
                harness->platform.fText(text);
            });
            harness->fAt(harness->pass + 1, [this, key] { harness->platform.fKeyUp(key); });
            fRun(2);
        }
    }

    std::unique_ptr<KC_HARNESS> harness;
    KC_APP* app = nullptr;
    KC_SLOTS saved;
    KC_TEMP_FOLDER home;
    std::string outputFolder;
    bool cheats = false, unlock = false;
};

}  // namespace flow
