// Key states through press, hold and release, typed text, the message pump and the window mapping.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/callback.h"
#include "engine/core/input.h"
#include "engine/core/key_codes.h"
#include "engine/core/log.h"
#include "engine/core/window.h"
#include "engine/platform/virtual_platform.h"

using namespace KOR;

namespace {

// Feeds keyboard, mouse and window messages into a virtual platform and follows them through
// fPumpMessages to key states, typed text and callback counters. A key state is 1 on the press,
// grows while the key is held, is -1 for one update on release, then 0. The pump stops at a
// message that would overwrite a press or release nobody has seen yet, and leaves it and what
// follows for the next update. The last tests cover the window's mapping from screen to game
// points and its failure messages.
int gKeyDowns = 0;
void fCountKeyDown(void*) { ++gKeyDowns; }
int gFocusGained = 0, gFocusLost = 0, gCloses = 0;
void fFocusGained(void*) { ++gFocusGained; }
void fFocusLost(void*) { ++gFocusLost; }
void fClosed(void*) { ++gCloses; }

// Installs the virtual platform before the objects under test are constructed.
struct PLATFORM_SWAP {
    explicit PLATFORM_SWAP(KC_PLATFORM* platform) : previous(fSetPlatform(platform)) {}
    ~PLATFORM_SWAP() { fSetPlatform(previous); }
    KC_PLATFORM* previous;
};

struct INPUT_TEST : ::testing::Test {
    INPUT_TEST() {
        // Copied before the counting callbacks replace the global slots; the destructor restores
        // the set.
        saved = gSlots;
        gSlots.keyDown = fCreateCallback(fCountKeyDown);
        gSlots.focusGained = fCreateCallback(fFocusGained);
        gSlots.focusLost = fCreateCallback(fFocusLost);
        gSlots.close = fCreateCallback(fClosed);
        gKeyDowns = gFocusGained = gFocusLost = gCloses = 0;
    }
    ~INPUT_TEST() override { gSlots = saved; }
    // The end of one update: ageing, then the messages that arrived meanwhile.
    void fUpdateBoundary() {
        // Ageing comes first so that a press delivered by the pump is still 1 when the test looks.
        // In the other order it would already be 2, and text just typed would be gone.
        input.fEndUpdate();
        fPumpMessages(&input, &window);
    }
    std::u16string fTyped() const { return std::u16string(input.typed); }

    KC_VIRTUAL_PLATFORM platform;
    // Its place between platform and the input and window matters in both directions: those two
    // are destroyed before the earlier platform returns, and the virtual one outlives them all.
    PLATFORM_SWAP swap{&platform};
    KC_SLOTS saved;
    KC_INPUT input;
    KC_WINDOW window;
};

}  // namespace

TEST_F(INPUT_TEST, HoldingALetterTypesOnceAndCountsUpdates) {
    platform.fKeyDown('A');
    // Text follows the key press it belongs to, and the pump treats it according to that press.
    platform.fText("a");
    fPumpMessages(&input, &window);
    EXPECT_EQ(input.fKeyState('A'), 1);
    EXPECT_EQ(fTyped(), u"a");
    EXPECT_EQ(gKeyDowns, 1);
    // Auto-repeat while held: the state rises, no text and no further callback.
    platform.fKeyDown('A');
    platform.fText("a");
    fUpdateBoundary();
    EXPECT_EQ(input.fKeyState('A'), 3);  // aged to 2, then the repeat
    EXPECT_EQ(fTyped(), u"");
    EXPECT_EQ(gKeyDowns, 1);
    // More updates than it takes to reach 126, so the count has to wrap. It returns to 2 and not
    // to 1 or 0, which would look like a new press or a key that is up.
    for (int i = 0; i < 200; ++i) input.fEndUpdate();
    EXPECT_GE(input.fKeyState('A'), 2);  // wraps from 126 back to 2, never negative
    EXPECT_LE(input.fKeyState('A'), 125);
    platform.fKeyUp('A');
    fUpdateBoundary();
    EXPECT_EQ(input.fKeyState('A'), -1);
    input.fEndUpdate();
    EXPECT_EQ(input.fKeyState('A'), 0);
}

// Menus and the tile cursor step again while an arrow is held: each repeat counts once, in its
// update, for the arrows and the D-pad alike.
TEST_F(INPUT_TEST, AHeldDirectionStepsAgainAtEachRepeat) {
    for (int code : {KEY_RIGHT, KEY_PAD_RIGHT}) {
        platform.fKeyDown(code);
        fPumpMessages(&input, &window);
        EXPECT_EQ(input.fDirectionPressed(), DIRECTION_RIGHT) << code;
        // Asked for apart, the keyboard's arrows and the D-pad do not stand for each other.
        const bool pad = code == KEY_PAD_RIGHT;
        EXPECT_EQ(input.fDirectionPressed(!pad, pad), DIRECTION_RIGHT) << code;
        EXPECT_EQ(input.fDirectionPressed(pad, !pad), DIRECTION_NONE) << code;
        fUpdateBoundary();
        EXPECT_FALSE(input.fPressedOrRepeated(code)) << "held without a repeat";
        EXPECT_EQ(input.fDirectionPressed(), DIRECTION_NONE);
        platform.fKeyDown(code);
        fUpdateBoundary();
        EXPECT_TRUE(input.fPressedOrRepeated(code)) << "the repeat";
        EXPECT_FALSE(input.fPressed(code));
        fUpdateBoundary();
        EXPECT_FALSE(input.fPressedOrRepeated(code)) << "once";
        platform.fKeyUp(code);
        fUpdateBoundary();
        input.fEndUpdate();
    }
    EXPECT_TRUE(KC_INPUT::fIsSpecialKey(KEY_PAD_START)) << "a controller's buttons type nothing";
}

TEST_F(INPUT_TEST, AQuickClickIsPressedInOneUpdateAndReleasedInTheNext) {
    // A touchpad tap: press, release and a focus change all arrive between two updates.
    platform.fKeyDown(KEY_LEFT_BUTTON);
    platform.fKeyUp(KEY_LEFT_BUTTON);
    platform.fFocus(false);
    // The release is held back because the press of the same button has not lasted an update. The
    // states therefore run 1, -1, 0 over three boundaries.
    fUpdateBoundary();
    EXPECT_EQ(input.fKeyState(KEY_LEFT_BUTTON), 1);
    EXPECT_EQ(gFocusLost, 0) << "what follows the held release waits with it";
    fUpdateBoundary();
    EXPECT_EQ(input.fKeyState(KEY_LEFT_BUTTON), -1);
    EXPECT_EQ(gFocusLost, 1);
    fUpdateBoundary();
    EXPECT_EQ(input.fKeyState(KEY_LEFT_BUTTON), 0);
}

TEST_F(INPUT_TEST, ReleaseAndPressInOneUpdateComeInTurnWithTheirText) {
    platform.fKeyDown('B');
    fUpdateBoundary();
    // Ages the press from 1 to 2, so that the release below meets a held key and takes effect at
    // once.
    input.fEndUpdate();
    ASSERT_EQ(input.fKeyState('B'), 2);
    platform.fKeyUp('B');
    platform.fKeyDown('B');
    platform.fText("b");
    // The release sets -1. The new press would overwrite it unseen, so it waits together with its
    // text.
    fPumpMessages(&input, &window);
    EXPECT_EQ(input.fKeyState('B'), -1);
    EXPECT_EQ(fTyped(), u"");
    fUpdateBoundary();
    EXPECT_EQ(input.fKeyState('B'), 1);
    EXPECT_EQ(fTyped(), u"b");
    EXPECT_EQ(gKeyDowns, 2);
}

TEST_F(INPUT_TEST, FastTypingKeepsEveryLetterOnePerUpdate) {
    // Three letters typed between two updates, with Shift held for the capital: nothing is lost.
    platform.fKeyDown(KEY_SHIFT);
    platform.fKeyDown('A');
    platform.fText("A");
    platform.fKeyUp(KEY_SHIFT);
    platform.fKeyDown('N');
    platform.fText("n");
    platform.fKeyUp('A');
    platform.fKeyDown('Z');
    platform.fText("я");
    std::u16string typed;
    for (int update = 0; update < 6; ++update) {
        fUpdateBoundary();
        // Text lasts one update, so it is gathered every time round. The joined string checks
        // order and completeness, not which update a letter lands in.
        typed += fTyped();
    }
    EXPECT_EQ(typed, u"Anя");
    // Shift, A, N and Z are pressed once each.
    EXPECT_EQ(gKeyDowns, 4);
    EXPECT_EQ(input.fKeyState(KEY_SHIFT), 0);
    EXPECT_EQ(input.fKeyState('A'), 0);
    EXPECT_GT(input.fKeyState('N'), 0);
}

TEST_F(INPUT_TEST, ShiftMarksCapsLockAndTypedTextFollowsTheLayout) {
    platform.fKeyDown(KEY_SHIFT);
    platform.fKeyDown('Q');
    platform.fText("Q");
    fPumpMessages(&input, &window);
    EXPECT_EQ(input.fKeyState(KEY_SHIFT), 1);
    // Pressing Shift also sets the Caps Lock slot, and releasing it sets both to -1.
    EXPECT_EQ(input.fKeyState(KEY_CAPS_LOCK), 1);
    EXPECT_EQ(fTyped(), u"Q");
    input.fEndUpdate();
    EXPECT_EQ(input.fKeyState(KEY_CAPS_LOCK), 1);  // the Caps Lock slot does not age
    // A Cyrillic layout: the key keeps its position code, the text is the layout's letter.
    platform.fKeyDown('F');
    platform.fText("А");
    fPumpMessages(&input, &window);
    EXPECT_EQ(input.fKeyState('F'), 1);
    EXPECT_EQ(fTyped(), u"А");
    platform.fKeyUp(KEY_SHIFT);
    fUpdateBoundary();
    EXPECT_EQ(input.fKeyState(KEY_SHIFT), -1);
    EXPECT_EQ(input.fKeyState(KEY_CAPS_LOCK), -1);
}

TEST_F(INPUT_TEST, SpecialKeysTypeNothingButChangeStateAndCallBack) {
    for (int code : {8, 13, 35, 36, 37, 38, 39, 40, 45, 46}) {
        EXPECT_TRUE(KC_INPUT::fIsSpecialKey(code)) << code;
        platform.fKeyDown(code);
        // Text arriving after a special key is discarded, although the state and the callback work
        // as for other keys.
        platform.fText("x");
        fPumpMessages(&input, &window);
        EXPECT_EQ(input.fKeyState(code), 1) << code;
        EXPECT_EQ(fTyped(), u"") << code;
        input.fEndUpdate();
    }
    EXPECT_EQ(gKeyDowns, 10);
    EXPECT_FALSE(KC_INPUT::fIsSpecialKey('A'));
    EXPECT_FALSE(KC_INPUT::fIsSpecialKey(27));
}

TEST_F(INPUT_TEST, PumpDeliversFocusCloseAndMouse) {
    KC_LOG_CAPTURE log;
    platform.fFocus(false);
    platform.fFocus(true);
    platform.fMouseMove(300, 200);
    platform.fClose();
    // One pump delivers all four messages: none of them would hide a key change, so nothing is
    // held back.
    fUpdateBoundary();
    EXPECT_EQ(gFocusLost, 1);
    EXPECT_EQ(gFocusGained, 1);
    EXPECT_EQ(gCloses, 1);
    EXPECT_TRUE(log.fHasLine("FOCUS LOST"));
    EXPECT_TRUE(log.fHasLine("FOCUS GAIN"));
    EXPECT_EQ(input.mouse.x, 300);
    EXPECT_EQ(input.mouse.y, 200);
    input.fEndUpdate();
    // The end of an update copies the position, so the distance moved can be read until then.
    EXPECT_EQ(input.mouse.previousX, 300);
}

TEST_F(INPUT_TEST, DesktopFullScreenMapsThroughScaleAndOffset) {
    platform.screenWidth = 1920;
    platform.screenHeight = 1080;
    KC_WINDOW full;
    full.fSetMode(1024, 768, true, true);
    // The smaller ratio wins: 1080 / 768 = 1.40625 against 1920 / 1024 = 1.875. The picture is
    // then 1440 wide, leaving (1920 - 1440) / 2 = 240 on either side.
    EXPECT_FLOAT_EQ(full.scale, 1.40625f);
    EXPECT_FLOAT_EQ(full.offsetX, 240.0f);
    EXPECT_FLOAT_EQ(full.offsetY, 0.0f);
    struct CASE {
        int sx, sy, gx, gy;
    };
    // The middle is (960 - 240) / 1.40625 = 512 and 540 / 1.40625 = 384. The far corner maps to
    // 1024, 768, one past the last game pixel.
    for (CASE c : {CASE{240, 0, 0, 0}, CASE{1680, 1080, 1024, 768}, CASE{960, 540, 512, 384}}) {
        int gx = -1, gy = -1;
        full.fScreenToGame(c.sx, c.sy, gx, gy);
        EXPECT_EQ(gx, c.gx);
        EXPECT_EQ(gy, c.gy);
    }
    // Windowed: client points are game points and the window is centred.
    KC_WINDOW windowed;
    windowed.fSetMode(1024, 768, false, false);
    EXPECT_EQ(platform.placedX, 1920 / 2 - 512);
    EXPECT_EQ(platform.placedY, 1080 / 2 - 384);
    EXPECT_FALSE(platform.placedFullScreen);
    int gx, gy;
    windowed.fScreenToGame(17, 23, gx, gy);
    EXPECT_EQ(gx, 17);
    EXPECT_EQ(gy, 23);
}

TEST_F(INPUT_TEST, MissingDisplayIsLoggedNotFatal) {
    KC_LOG_CAPTURE log;
    // A display of size 0 stands for no display at all.
    platform.screenWidth = platform.screenHeight = 0;
    KC_WINDOW none;
    EXPECT_FALSE(none.fInit("Amberfall"));
    EXPECT_TRUE(log.fHasLine("Не удалось зарегистрировать класс окна"));
    platform.screenWidth = 1024;
    platform.screenHeight = 768;
    // Now the display exists but the window is refused, which logs a different message. Its spaces
    // at both ends are part of the text compared.
    platform.windowCreatable = false;
    KC_WINDOW refused;
    EXPECT_FALSE(refused.fInit("Amberfall"));
    EXPECT_TRUE(log.fHasLine(" Window create error "));
}

TEST_F(INPUT_TEST, ABurstOfTenThousandClicksIsBoundedAndTheNextKeyComesSoon) {
    // 100 clicks a second for 20 s once made the next key wait 47 s and the process grow.
    KC_LOG_CAPTURE log;
    for (int i = 0; i < 10000; ++i) {
        platform.fMouseMove(i % 1000, 300);
        platform.fKeyDown(KEY_LEFT_BUTTON);
        platform.fKeyUp(KEY_LEFT_BUTTON);
    }
    platform.fKeyDown(KEY_ESCAPE);
    platform.fKeyUp(KEY_ESCAPE);
    int updates = 0, clicks = 0;
    bool escaped = false;
    while (!escaped && updates < 1000) {
        fUpdateBoundary();
        ++updates;
        EXPECT_TRUE(platform.events.empty()) << "the platform's queue is emptied at every update";
        EXPECT_LE(input.waiting.fSize(), 4 * KC_EVENT_QUEUE::MOST_CLICKS) << "what waits is bounded";
        clicks += input.fPressed(KEY_LEFT_BUTTON) ? 1 : 0;
        escaped = input.fPressed(KEY_ESCAPE);
    }
    EXPECT_TRUE(escaped);
    EXPECT_LE(updates, 2 * KC_EVENT_QUEUE::MOST_CLICKS + 2) << "the key waited only behind the clicks kept";
    EXPECT_EQ(clicks, KC_EVENT_QUEUE::MOST_CLICKS);
    int lines = 0;
    for (size_t at = log.text.find("Input comes faster"); at != std::string::npos;
         at = log.text.find("Input comes faster", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1) << "one line for the burst";
    for (int i = 0; i < 4; ++i) fUpdateBoundary();
    EXPECT_EQ(input.fKeyState(KEY_LEFT_BUTTON), 0) << "no dropped click leaves the button held";
    EXPECT_EQ(input.fKeyState(KEY_ESCAPE), 0);
    // A new burst is reported again.
    for (int i = 0; i < 20; ++i) {
        platform.fKeyDown(KEY_LEFT_BUTTON);
        platform.fKeyUp(KEY_LEFT_BUTTON);
    }
    fUpdateBoundary();
    EXPECT_NE(log.text.find("Input comes faster", log.text.find("Input comes faster") + 1), std::string::npos);
}

TEST_F(INPUT_TEST, ACloseRequestIsAnsweredAtOnceAndMotionMergesIntoTheLatestPosition) {
    // 2 000 events a second once kept SIGTERM (a close request) waiting for more than ten seconds.
    for (int i = 0; i < 10000; ++i) {
        platform.fKeyDown(KEY_RIGHT_BUTTON);
        platform.fKeyUp(KEY_RIGHT_BUTTON);
    }
    platform.fClose();
    fUpdateBoundary();
    EXPECT_EQ(gCloses, 1);
    for (int i = 0; i < 20; ++i) fUpdateBoundary();
    // Motion: only where the mouse is at the end of a run counts.
    int moves = 0;
    gSlots.mouseMove = fCreateCallback([](void* count) { ++*static_cast<int*>(count); }, "moves", &moves);
    for (int i = 0; i < 5000; ++i) platform.fMouseMove(i % 700, i % 500);
    platform.fKeyDown(KEY_LEFT_BUTTON);
    platform.fKeyUp(KEY_LEFT_BUTTON);
    for (int i = 0; i < 5000; ++i) platform.fMouseMove(10 + i % 3, 20);
    fPumpMessages(&input, &window);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(input.mouse.x, 4999 % 700);
    EXPECT_EQ(input.mouse.y, 4999 % 500);
    EXPECT_EQ(input.fKeyState(KEY_LEFT_BUTTON), 1);
    EXPECT_EQ(input.waiting.fSize(), 2) << "the release, then the later run as one position";
    fUpdateBoundary();
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(input.mouse.x, 10 + 4999 % 3);
}

TEST_F(INPUT_TEST, TextThatNoKeyPressBroughtReachesTheInputInOrder) {
    // An input method, a compose key or an on-screen keyboard sends text without a key press.
    auto typedOver = [this](int updates) {
        std::u16string typed;
        for (int update = 0; update < updates; ++update) {
            fUpdateBoundary();
            typed += fTyped();
        }
        return typed;
    };
    platform.fText("я");
    fPumpMessages(&input, &window);
    EXPECT_EQ(fTyped(), u"я");
    EXPECT_EQ(gKeyDowns, 0);
    // A long commit and typed keys interleaved: one character an update, nothing lost, nothing reordered.
    platform.fText("Привет, мир! 東京");
    platform.fKeyDown('A');
    platform.fText("a");
    platform.fText("б");
    platform.fKeyUp('A');
    EXPECT_EQ(typedOver(30), u"Привет, мир! 東京aб");
    // A character beyond the basic plane stays whole.
    platform.fText("😀x");
    EXPECT_EQ(typedOver(3), u"😀x");
    // A repeat's text is still not typed.
    platform.fKeyDown('B');
    platform.fText("b");
    platform.fKeyDown('B');
    platform.fText("b");
    EXPECT_EQ(typedOver(4), u"b");
}
