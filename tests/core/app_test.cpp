// The application: start-up order, the paced frame loop and the engine settings file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio/mixer.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/window.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/render/render_state.h"
#include "tests/harness/harness.h"
#include "tests/harness/temp_folder.h"

using namespace KOR;

namespace {

// Drives the application on a virtual platform, with a recording renderer and a recording audio
// backend in place of real devices. The fixture puts counting callbacks into the global slots; a
// test then calls fStart, runs the loop through fRun or the harness's fRunPasses, and reads the
// counters, the captured log and the simulated clock. Limits and callbacks changed after fStart
// apply to the passes that follow. The settings tests skip fStart and call the load and save
// methods directly on a scratch home folder.
int gUpdates = 0, gDraws = 0, gInits = 0;
void fCountUpdate(void*) { ++gUpdates; }
void fCountDraw(void*) { ++gDraws; }
void fCountInit(void*) { ++gInits; }
void fStopRunning(void*) {
    ++gUpdates;
    // Goes through the global gApp because a callback receives no pointer to the fixture.
    gApp->running = false;
}

struct APP_TEST : ::testing::Test {
    APP_TEST() {
        // The slots are global, so the whole set is copied before any is replaced and put back in
        // the destructor; otherwise these callbacks would still be called in later tests.
        saved = gSlots;
        gSlots.update = fCreateCallback(fCountUpdate);
        gSlots.draw = fCreateCallback(fCountDraw);
        gSlots.init = fCreateCallback(fCountInit);
        gUpdates = gDraws = gInits = 0;
        app.renderBackend.reset(fCreateRecordingBackend());
        // Ownership passes to the application here. The raw pointer stays in the fixture for
        // looking at the backend, and must not be deleted by it.
        app.audioBackend.reset(audio);
    }
    ~APP_TEST() override { gSlots = saved; }

    KC_SLOTS saved;
    KC_HARNESS harness;  // installs the virtual platform before the application reads the clock
    // Declared after harness, so it is also destroyed first, while harness still exists.
    KC_APP app;
    KC_RECORDING_AUDIO_BACKEND* audio = new KC_RECORDING_AUDIO_BACKEND;  // handed to the mixer
};

// Position of the first message equal to line, or npos.
size_t fLinePosition(const std::string& log, const std::string& line) {
    // Log messages begin with a newline, so the needle includes one to match only at the start of
    // a message. The check on the character after the match rejects longer messages: "Start" is
    // not found in "\nStarted".
    std::string needle = "\n" + line;
    size_t at = log.find(needle);
    while (at != std::string::npos) {
        size_t end = at + needle.size();
        if (end == log.size() || log[end] == '\n') return at;
        at = log.find(needle, at + 1);
    }
    return std::string::npos;
}

}  // namespace

TEST_F(APP_TEST, StartBringsSubsystemsUpInOrderThenCallsInit) {
    EXPECT_EQ(app.fStart("Amberfall"), 0);
    const std::string& log = harness.log.text;
    size_t previous = 0;
    for (const char* line : {"Input initialised", "Window initialised", "Render initialised", "Timer initialised",
                             "Random initialised", "Sound initialised", "Resouce loader inited"}) {
        size_t at = fLinePosition(log, line);
        ASSERT_NE(at, std::string::npos) << line;
        // The + 1 lets the first message stand at position 0: with at = 0 and previous = 0 the
        // test is 1 > 0. Later messages must lie further along than the one before.
        EXPECT_GT(at + 1, previous) << line;
        previous = at;
    }
    EXPECT_EQ(gInits, 1);
    EXPECT_EQ(app.gameName, "Amberfall");
    EXPECT_EQ(harness.platform.caption, "Amberfall");
    EXPECT_EQ(app.screenWidth, 1920);
    EXPECT_NE(gInput, nullptr);
    EXPECT_NE(gRandom, nullptr);
    ASSERT_NE(gMixer, nullptr);
    EXPECT_EQ(gMixer->backend.get(), audio) << "the mixer plays on the backend it was given";
    EXPECT_NE(audio->current, 0u) << "and selected a context on it";
    // The timer writes each delta through this pointer, which is how the global frame time stays
    // current.
    EXPECT_EQ(gTimer->publish, &gFrameDelta);
    EXPECT_NE(gSlots.imageReleased, nullptr);
    // Centred on the primary display.
    EXPECT_EQ(harness.platform.placedX, 1920 / 2 - 1024 / 2);
    // For a 1920 x 1080 display and a 1024 x 768 window this is 540 - 384 = 156 down, and 960 -
    // 512 = 448 across.
    EXPECT_EQ(harness.platform.placedY, 1080 / 2 - 768 / 2);
}

// The game chooses the window's mode in its init callback (from the player's profile): the window
// appears once, in that mode, instead of opening as a window and jumping to full screen later.
TEST_F(APP_TEST, TheWindowFirstShowsInTheModeTheInitChose) {
    gSlots.init = fCreateCallback([](void*) { gApp->fullScreen = gApp->desktopFullScreen = true; });
    const int before = harness.platform.placements;
    EXPECT_EQ(app.fStart("Amberfall"), 0);
    EXPECT_EQ(harness.platform.placements - before, 1) << "placed once";
    EXPECT_TRUE(harness.platform.placedFullScreen);
    EXPECT_TRUE(gWindow->fullScreen);
    ASSERT_NE(gRender, nullptr);
    EXPECT_TRUE(gRender->fullScreen) << "the device draws for the full screen from the first frame";

    // Without a choice the window shows as the window it was made.
    gSlots.init = fCreateCallback(fCountInit);
    app.fullScreen = false;
    const int again = harness.platform.placements;
    app.fStart("Amberfall");
    EXPECT_EQ(harness.platform.placements - again, 1);
    EXPECT_FALSE(harness.platform.placedFullScreen);
    EXPECT_EQ(harness.platform.placedWidth, 1024);
}

TEST_F(APP_TEST, StartContinuesWhenTheWindowFails) {
    // Must be set before fStart, which is where the window is created.
    harness.platform.windowCreatable = false;
    app.fStart("Amberfall");
    EXPECT_TRUE(harness.log.fHasLine("Window creation error"));
    EXPECT_TRUE(harness.log.fHasLine("Resouce loader inited"));
    EXPECT_EQ(gInits, 1);
    app.fRun();  // returns instead of looping forever with nothing to show and nothing to close
    EXPECT_TRUE(harness.log.fHasLine("No window: the frame loop does not start"));
    EXPECT_EQ(gUpdates, 0);
}

// A graphics system that lacks what the render device needs ends the start there: nothing could
// ever be drawn, so the game is not begun and the program is to exit with status 1.
TEST_F(APP_TEST, StartEndsWhenTheRenderDeviceCanNeverBeMade) {
    auto* device = new KC_RECORDING_BACKEND;
    device->lacking = "GL_EXT_something";
    app.renderBackend.reset(device);
    EXPECT_EQ(app.fStart("Amberfall"), -1);
    EXPECT_EQ(fExitStatus(), 1);
    fSetExitStatus(0);
    EXPECT_TRUE(harness.log.fHasLine("Can't create device: the graphics driver lacks GL_EXT_something"));
    EXPECT_TRUE(harness.log.fHasLine("Render error"));
    EXPECT_FALSE(harness.log.fHasLine("Resouce loader inited"));
    EXPECT_EQ(gInits, 0);
    app.fRun();
    EXPECT_EQ(gUpdates, 0);
    EXPECT_EQ(gDraws, 0);
}

TEST_F(APP_TEST, RunWithoutComponentsReturnsAtOnce) {
    // fStart is not called in this test; clearing these pointers gives fRun the state it has to
    // refuse.
    gInput = nullptr;
    gRender = nullptr;
    gRandom = nullptr;
    app.fRun();
    EXPECT_TRUE(harness.log.fHasLine("Some component does not exist? or you may fogot initialise game class"));
    EXPECT_FALSE(app.running);
    EXPECT_EQ(gUpdates, 0);
}

TEST_F(APP_TEST, UnlimitedUpdatesRunEveryPassWithoutSleeping) {
    app.fStart("Amberfall");
    // A limit of 0 means no limit, for updates and for frames alike.
    app.upsLimit = 0;
    app.fpsLimit = 0;
    harness.fRunPasses(app, 50, 3);
    EXPECT_EQ(gUpdates, 50);
    EXPECT_EQ(gDraws, 50);
    EXPECT_EQ(harness.platform.sleeps, 0);
}

TEST_F(APP_TEST, LimitedUpdatesSleepToTheNextDueUpdate) {
    app.fStart("Amberfall");
    app.upsLimit = 60;
    app.fpsLimit = 0;
    // Passes that take a millisecond each: the loop sleeps away the rest of every 1/60 s.
    uint32_t start = harness.platform.now;
    while (harness.platform.now - start < 2000) harness.fRunPasses(app, 1, 1);
    EXPECT_GT(harness.platform.sleeps, 100);
    // Two simulated seconds at 60 updates make 120. The clock counts whole milliseconds while an
    // update is due every 16.67, hence the tolerance.
    EXPECT_NEAR(gUpdates, 120, 2);
    EXPECT_NEAR(app.measuredUps, 60, 1);
}

// The loop sleeps once to each due update, to the millisecond after it: not in whole milliseconds
// short of it and then again and again for nothing, passes that take almost no time spinning on.
TEST_F(APP_TEST, EachUpdateIsSleptToOnce) {
    app.fStart("Amberfall");
    app.upsLimit = 60;
    app.fpsLimit = 60;
    uint32_t start = harness.platform.now;
    for (int passes = 0; harness.platform.now - start < 2000 && passes < 1000; ++passes) harness.fRunPasses(app, 1, 0);
    EXPECT_NEAR(gUpdates, 120, 2);
    EXPECT_LE(harness.platform.sleeps, gUpdates + 1) << "one sleep per update";
    EXPECT_NEAR(app.measuredUps, 60, 1);
    EXPECT_EQ(harness.platform.waits, 0) << "a game that says nothing keeps the pace";
}

namespace {

// A game whose picture changes only when something happens: the update says how long it stays
// quiet (reading the key it saw), the draw puts one sprite wherever `at` is.
float gQuiet = 0.0f;
int gSeenKey = 0, gAt = 0;
uint32_t gSeenAt = 0;
void fQuietUpdate(void*) {
    ++gUpdates;
    if (gInput && gInput->fPressed('K')) {
        gSeenKey = gUpdates;
        gSeenAt = fPlatform()->fMilliseconds();
    }
    gApp->quietFor = gQuiet;
}
void fOneSprite(void*) {
    ++gDraws;
    static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    const float x = static_cast<float>(gAt);
    KC_VERTEX quad[4] = {{x, 0, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0},
                         {x + 8, 0, 0, 0, 0, 0, 0xFFFFFFFF, 1, 0},
                         {x + 8, 8, 0, 0, 0, 0, 0xFFFFFFFF, 1, 1},
                         {x, 8, 0, 0, 0, 0, 0xFFFFFFFF, 0, 1}};
    gRender->fSetObjectMatrix(KC_TRANSFORM());
    gRender->fDraw(quad, nullptr, KC_STATE::ALPHA_BLEND | KC_STATE::TRIANGLE_LIST, 4, indices, 6);
}

// The loop on a clock that waiting moves on, as a real one does, at its game's pace.
struct REST_TEST : APP_TEST {
    REST_TEST() {
        gSlots.update = fCreateCallback(fQuietUpdate);
        gSlots.draw = fCreateCallback(fOneSprite);
        gQuiet = 0.0f;
        gSeenKey = gAt = 0;
        harness.platform.restsTakeTime = true;
        app.fStart("Amberfall");
        app.upsLimit = 60;
        app.fpsLimit = 60;
        app.running = true;
    }
    // Passes that take no time of their own, until the clock has moved ms on.
    void fRunFor(uint32_t ms) {
        const uint32_t start = harness.platform.now;
        while (harness.platform.now - start < ms) harness.fRunPasses(app, 1, 0);
    }
};

}  // namespace

// While nothing changes the loop rests: it waits for an event or the change the game expects
// instead of making passes at the update rate; a window that has not settled is drawn first.
TEST_F(REST_TEST, NothingToChangeRestsUntilTheChangeTheGameExpects) {
    gQuiet = 0.1f;
    fRunFor(1000);
    const int settling = KC_RENDER::SETTLE_FRAMES + 1;
    EXPECT_NEAR(gUpdates, settling + 10, 3) << "the settling frames, then one pass a tenth of a second";
    EXPECT_GT(harness.platform.waits, 5);
    // Nothing to expect: the loop still looks in every LONGEST_REST.
    const int before = gUpdates;
    gQuiet = KC_APP::FOREVER;
    fRunFor(1000);
    EXPECT_NEAR(gUpdates - before, 1.0f / KC_APP::LONGEST_REST, 1);
}

// Whatever the game says, a frame that shows something new keeps the loop at its pace, and so does
// a game that says nothing.
TEST_F(REST_TEST, AnythingThatMovesKeepsThePace) {
    gQuiet = 0.5f;
    for (int i = 0; i < 60; ++i) {
        ++gAt;
        harness.fRunPasses(app, 1, 0);
    }
    EXPECT_NEAR(gUpdates, 60, 1);
    EXPECT_NEAR(harness.platform.now - 1000, 1000, 20) << "sixty updates a second";
    gQuiet = 0.0f;
    const int before = gUpdates;
    fRunFor(1000);
    EXPECT_NEAR(gUpdates - before, 60, 2);
}

// An event ends a rest at once; the update that sees it comes at the update pace after the last one,
// and the loop does not rest while the game has not seen what came.
TEST_F(REST_TEST, AnEventEndsTheRestAndTheNextUpdateSeesIt) {
    gQuiet = KC_APP::FOREVER;
    fRunFor(500);
    ASSERT_TRUE(app.fResting());
    const int before = gUpdates;
    const uint32_t at = harness.platform.now;
    harness.platform.fKeyDown('K');
    for (int pass = 0; pass < 5 && !gSeenKey; ++pass) harness.fRunPasses(app, 1, 0);
    EXPECT_EQ(gSeenKey, before + 2) << "pumped at the end of the first update, seen in the second";
    EXPECT_LE(gSeenAt - at, 1000u / 60 + 1) << "at the update pace";
}

// A second with a rest in it is no measure of the machine: the updates that follow do not come in a
// burst to catch up, and the adaptive frame limit does not fall for it.
TEST_F(REST_TEST, ARestNeitherBurstsUpdatesNorLowersTheFrameLimit) {
    for (int rest = 0; rest < 5; ++rest) {
        gQuiet = 0.3f;
        fRunFor(700);
        gQuiet = 0.0f;
        const int before = gUpdates;
        const uint32_t start = harness.platform.now;
        for (int i = 0; i < 30; ++i) {
            ++gAt;
            harness.fRunPasses(app, 1, 0);
        }
        EXPECT_GE(harness.platform.now - start, 29u * 1000 / 60) << "no burst after rest " << rest;
        EXPECT_EQ(gUpdates - before, 30);
    }
    EXPECT_EQ(app.fpsLimit, 60);
}

TEST_F(APP_TEST, FrameRateLimitOnlyFallsAndNeverBelowThirty) {
    app.fStart("Amberfall");
    app.upsLimit = 0;
    app.fpsLimit = 60;
    // Fakes a second that is almost over: one frame short of the wanted count and 0.999 s
    // gathered. The single 20 ms pass adds the last frame and carries the sum past one second
    // (1.019), which triggers the measurement without simulating the other frames.
    auto fSecondWith = [&](int frames) {
        app.framesThisSecond = frames - 1;
        app.renderAccumulator = 0.999f;
        harness.fRunPasses(app, 1, 20);
    };
    fSecondWith(45);
    EXPECT_EQ(app.measuredFps, 45);
    EXPECT_EQ(app.fpsLimit, 45);
    // 29 is measured but not adopted as a limit, since it lies under thirty; the limit stays at
    // 45.
    fSecondWith(29);
    EXPECT_EQ(app.measuredFps, 29);
    EXPECT_EQ(app.fpsLimit, 45);
    fSecondWith(44);
    fSecondWith(58);  // a faster second never raises it again
    EXPECT_EQ(app.fpsLimit, 44);
}

TEST_F(APP_TEST, RenderingSkipsWithoutSleepingUnderTheFrameLimit) {
    app.fStart("Amberfall");
    app.upsLimit = 0;
    app.fpsLimit = 30;
    harness.fRunPasses(app, 100, 10);  // one simulated second at 100 passes
    EXPECT_EQ(gUpdates, 100);
    // The frame limit drops draws, not passes: in 1000 ms there are 100 updates but about 30
    // draws.
    EXPECT_NEAR(gDraws, 30, 1);
    EXPECT_EQ(harness.platform.sleeps, 0);
}

TEST_F(APP_TEST, CloseDuringAnUpdateStillRendersThatPass) {
    app.fStart("Amberfall");
    app.fpsLimit = 0;
    gSlots.update = fCreateCallback(fStopRunning);
    harness.platform.fAdvance(16);
    // Returns because the update callback clears the running flag. The flag does not cut the
    // current pass short, so one draw still follows.
    app.fRun();
    EXPECT_EQ(gUpdates, 1);
    EXPECT_EQ(gDraws, 1);
    EXPECT_TRUE(harness.log.fHasLine("Start"));
}

TEST_F(APP_TEST, WindowCloseStopsTheLoopThroughTheCloseSlot) {
    app.fStart("Amberfall");
    app.fpsLimit = 0;
    gSlots.close = fCreateCallback([](void*) { gApp->running = false; });
    harness.fAt(3, [&] { harness.platform.fClose(); });
    // Passes count from 0, so an action at pass 3 happens in the fourth pass. The return value is
    // the number of passes really run, 4 of the 100 asked for.
    int passes = harness.fRunPasses(app, 100, 16);
    EXPECT_EQ(passes, 4);  // the close arrives with the pump of pass 3, which still renders
    EXPECT_EQ(gDraws, 4);
}

struct CONFIG_TEST : APP_TEST {
    CONFIG_TEST() {
        // Set by hand because fStart, which would set the game name, is not called in these tests.
        app.gameName = "Amberfall";
        app.companyName = "Quillwork";
    }
    std::string fConfigPath() { return app.fSettingsFolder() + "/config.xml"; }
    void fWriteResolution(const std::string& value) {
        // The stream is a temporary, destroyed at the end of this statement, so the text is on
        // disk before the caller loads it. Opening truncates the file but makes no folder: the
        // settings folder must exist already.
        std::ofstream(fConfigPath()) << "<tessel_settings game_name=\"Amberfall\" company_name=\"Quillwork\" "
                                        "resolution=\""
                                     << value << "\"/>";
    }
    KC_SCRATCH_HOME home;
};

TEST_F(CONFIG_TEST, MissingFileIsWrittenThenReadBack) {
    // A two-digit width shows the padding: 80 is written as "080" and has to come back as 80. A
    // reader that took the leading zero for octal would return 0.
    app.resolutionWidth = 80;
    app.resolutionHeight = 600;
    app.LoadEngineConfig();
    EXPECT_TRUE(harness.log.fHasLine("-LoadEngineConfig"));
    std::ifstream file(fConfigPath());
    std::stringstream text;
    text << file.rdbuf();
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test.
    EXPECT_EQ(text.str().rfind("\xEF\xBB\xBF", 0), 0u) << "written with a byte-order mark";
    EXPECT_NE(text.str().find("resolution=\"080 600\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("<tessel_settings"), std::string::npos);
    EXPECT_EQ(app.gameName, "Amberfall");
    EXPECT_EQ(app.companyName, "Quillwork");
    EXPECT_EQ(app.resolutionWidth, 80);
    EXPECT_EQ(app.resolutionHeight, 600);
}

TEST_F(CONFIG_TEST, ResolutionTextCases) {
    struct CASE {
        const char* text;
        int width, height;
    };
    // Saved once first so that the settings folder exists when fWriteResolution opens the file in
    // it.
    app.fSaveEngineConfig();
    // A lone number leaves the height at 768, a third number is ignored, words read as 0, and
    // empty text changes nothing.
    for (CASE c : {CASE{"1024", 1024, 768}, CASE{"800 600 32", 800, 600}, CASE{"wide tall", 0, 0},
                   CASE{"1280 720", 1280, 720}, CASE{"", 1024, 768}}) {
        // Reset before every case, or the zeros left by "wide tall" would carry over into the next
        // ones.
        app.resolutionWidth = 1024;
        app.resolutionHeight = 768;
        fWriteResolution(c.text);
        app.LoadEngineConfig();
        EXPECT_EQ(app.resolutionWidth, c.width) << c.text;
        EXPECT_EQ(app.resolutionHeight, c.height) << c.text;
    }
}
