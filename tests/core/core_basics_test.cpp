// Callbacks, the timer and the random generator.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/callback.h"
#include "engine/core/random.h"
#include "engine/core/result_codes.h"
#include "engine/core/timer.h"
#include "engine/platform/virtual_platform.h"

using namespace KOR;

namespace {
// Checks three small building blocks by exact values: which argument a callback receives and what
// status comes back, what the timer measures, and the number sequence of the random generator.
// fRecord leaves its call count and last argument in globals, which the callback tests read after
// invoking. The timer test runs on a virtual clock that it moves by hand, so its deltas are exact.
int gCalls = 0;
void* gLastArgument = nullptr;
void fRecord(void* argument) {
    ++gCalls;
    gLastArgument = argument;
}

struct VIRTUAL_CLOCK : ::testing::Test {
    // fSetPlatform returns the platform it replaces, which the destructor puts back.
    VIRTUAL_CLOCK() { previous = fSetPlatform(&platform); }
    ~VIRTUAL_CLOCK() override { fSetPlatform(previous); }
    KC_VIRTUAL_PLATFORM platform;
    KC_PLATFORM* previous;
};
}  // namespace

TEST(Callback, InvokePassesArgumentOrUserPointer) {
    int user = 0, other = 0;
    KC_CALLBACK* callback = fCreateCallback(fRecord, "probe", &user);
    gCalls = 0;
    EXPECT_EQ(fInvoke(callback), 0);
    EXPECT_EQ(gLastArgument, &user);
    EXPECT_EQ(fInvoke(callback, &other), 0);
    EXPECT_EQ(gLastArgument, &other);
    EXPECT_EQ(gCalls, 2);
    EXPECT_EQ(fInvoke(fCreateCallback(nullptr)), 0);  // no function: nothing happens, still 0
    EXPECT_EQ(fInvoke(nullptr), RESULT_NOTHING_TO_CALL);
}

TEST(Callback, ProgramEntryWithoutMainReturnsMinus108) {
    KC_CALLBACK* saved = gSlots.main;
    gSlots.main = nullptr;
    EXPECT_EQ(fProgramEntry(), RESULT_NOTHING_TO_CALL);
    gCalls = 0;
    fRegisterMain(fRecord);
    EXPECT_EQ(fProgramEntry(), 0);
    EXPECT_EQ(gCalls, 1);
    gSlots.main = saved;
}

TEST(Callback, ProgramEntryReturnsTheStatusTheMainSet) {
    KC_CALLBACK* saved = gSlots.main;
    const char* const line[] = {"/usr/bin/amberfall", "--level", "pk1lv1.xml"};
    // The first word is the program's own name and is dropped, so three words give two arguments.
    fSetProgramArguments(3, line);
    EXPECT_EQ(fProgramArguments(), (std::vector<std::string>{"--level", "pk1lv1.xml"}));
    // A main callback returns nothing; it reports through fSetExitStatus. The 2 shows that the
    // arguments were readable while it ran.
    fRegisterMain([](void*) { fSetExitStatus(fProgramArguments().size() == 2 ? 2 : 3); });
    EXPECT_EQ(fProgramEntry(), 2);
    // Cleared so that the 2 does not linger for other tests.
    fSetExitStatus(0);
    fSetProgramArguments(0, nullptr);  // a program started without even its own name
    EXPECT_TRUE(fProgramArguments().empty());
    gSlots.main = saved;
}

TEST_F(VIRTUAL_CLOCK, TimerDeltaSurvivesTheCounterWrap) {
    // Set before the timer is built, because the timer takes its starting time on construction.
    // From here to 0x100 is 256 ms up to the wrap and 256 after it, 512 in all, which unsigned
    // subtraction yields directly.
    platform.now = 0xFFFFFF00u;
    KC_TIMER timer;
    float published = -1.0f;
    timer.publish = &published;
    platform.now = 0x00000100u;
    EXPECT_FLOAT_EQ(timer.fTick(), 0.512f);
    EXPECT_FLOAT_EQ(published, 0.512f);
    EXPECT_FLOAT_EQ(timer.fTick(), 0.0f);  // same millisecond
    platform.fAdvance(250);
    EXPECT_FLOAT_EQ(timer.fTick(), 0.25f);
    EXPECT_FLOAT_EQ(timer.total, 0.762f);
    // Caps a single step: the 500 ms that follow are reported as 0.1 s.
    timer.maximumDelta = 0.1f;
    platform.fAdvance(500);
    EXPECT_FLOAT_EQ(timer.fTick(), 0.1f);
}

TEST(Random, FirstValuesOfSeedZero) {
    KC_RANDOM random(0);
    // From state 0 the product is 0, so the first value is the increment itself. It is below 2^31,
    // so masking off the top bit leaves it unchanged.
    EXPECT_EQ(random.fNext(), 1013904223);
    EXPECT_EQ(random.state, 1013904223u);
    uint32_t expected = 1013904223u * 1664525u + 1013904223u;
    EXPECT_EQ(random.fNext(), static_cast<int32_t>(expected & 0x7FFFFFFF));
}

TEST(Random, IntegerRange) {
    KC_RANDOM random(0);
    EXPECT_EQ(random.fRange(5, 5), 5);
    EXPECT_EQ(random.state, 0u);  // an empty range draws nothing
    for (int i = 0; i < 1000; ++i) {
        uint32_t before = random.state;
        int value = random.fRange(0, 4);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 4);
        // One draw advances the state by exactly one step, so a sequence can be replayed from its
        // seed.
        EXPECT_EQ(random.state, before * 1664525u + 1013904223u);
    }
    KC_RANDOM replay(0);
    // The range is the low end plus the remainder: 1013904223 % 10 = 3, giving 13.
    EXPECT_EQ(replay.fRange(10, 20), 10 + 1013904223 % 10);
}

TEST(Random, FloatRangeReachesBothEnds) {
    KC_RANDOM random(0);
    EXPECT_FLOAT_EQ(random.fRangeF(2.5f, 2.5f), 2.5f);
    EXPECT_NE(random.state, 0u);  // still advanced
    // Find states whose upper half is 0 and 0xFFFF: the state before is (s - c) / a mod 2^32.
    auto before = [](uint32_t wanted) {
        uint32_t inverse = 1;  // modular inverse of the multiplier by Newton iteration
        // The multiplier is odd, so 1 is its inverse in the lowest bit. A step doubles the number
        // of correct bits: 1, 2, 4, 8, 16, then 32 after five.
        for (int i = 0; i < 5; ++i) inverse *= 2u - 1664525u * inverse;
        return (wanted - 1013904223u) * inverse;
    };
    // The upper 16 bits decide the fraction and the lower ones do not matter: 0 gives the low end,
    // 0xFFFF the high end exactly.
    random.state = before(0x0000ABCDu);
    EXPECT_EQ(random.fRangeF(-3.0f, 7.0f), -3.0f);
    random.state = before(0xFFFF1234u);
    EXPECT_FLOAT_EQ(random.fRangeF(-3.0f, 7.0f), 7.0f);
    for (int i = 0; i < 1000; ++i) {
        float value = random.fRangeF(1.0f, 2.0f);
        EXPECT_GE(value, 1.0f);
        EXPECT_LE(value, 2.0f);
    }
}

// A new deal reseeds from the platform's entropy: the virtual platform's fixed sequence (so that
// scripted runs deal alike), the SDL platform's system source mixed with its clock (so that no two
// starts of the program deal alike). Seeded, the generator goes on from the seed as from any other.
TEST_F(VIRTUAL_CLOCK, AFreshSeedComesFromThePlatformsEntropy) {
    KC_RANDOM random(0);
    const uint32_t first = random.fSetFreshSeed();
    EXPECT_EQ(random.state, first);
    const uint32_t second = random.fSetFreshSeed();
    EXPECT_NE(first, second);
    KC_VIRTUAL_PLATFORM again;
    fSetPlatform(&again);
    EXPECT_EQ(random.fSetFreshSeed(), first) << "the virtual sequence starts alike every time";
    fSetPlatform(&platform);
    KC_RANDOM replay(first);
    random.fSetSeed(first);
    EXPECT_EQ(random.fNext(), replay.fNext());

    // Distinct values from the real source, whatever the clock says between two calls.
    KC_PLATFORM* real = fSdlPlatform();
    std::set<uint32_t> seen;
    for (int i = 0; i < 8; ++i) seen.insert(real->fEntropy());
    EXPECT_EQ(seen.size(), 8u);
}
