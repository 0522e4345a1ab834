// The behaviours: move/rotate/scale timing rules, delays, colour fades, the blob pulse, the sleep
// and the switch with its reversal.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/callback.h"
#include "engine/core/log.h"
#include "engine/scene/bot_blob.h"
#include "engine/scene/bot_color.h"
#include "engine/scene/bot_motion.h"
#include "engine/scene/bot_sleep.h"
#include "engine/scene/bot_switch.h"
#include "engine/scene/sprite.h"

using namespace KOR;

namespace {

// Advances bot in dt steps until it finishes (or limit seconds); returns the advances made.
int fRunBot(KC_BASE& bot, float dt, float limit = 100.0f) {
    // Counts the advances that did not end the loop; the last one is added on return. Hitting the
    // limit gives a count too, so the result alone does not tell a finished bot from one that was
    // stopped.
    int steps = 0;
    while (bot.fAdvance(dt) != BOT_FINISHED && steps * dt < limit) ++steps;
    return steps + 1;
}

TEST(Bots, MoveTimingRules) {
    // The target is x = 100 from 0, which gives the rates: 100 / 2 = 50 with a time of 2, 100 with
    // neither value, 25 with speed alone, and 0.5 x 100 = 50 with both. In that last case the time
    // still decides when the bot ends.
    struct CASE {
        float time, speed;
        float finishAfter;  // seconds of advances until the finishing call
        float xPerSecond;
    } cases[] = {
        {2.0f, 0.0f, 2.0f, 50.0f},   // there in time seconds
        {0.0f, 0.0f, 1.0f, 100.0f},  // there in one second
        {0.0f, 25.0f, 4.0f, 25.0f},  // speed units per second
        {1.0f, 0.5f, 1.0f, 50.0f},   // speed x the whole difference per second
    };
    for (const CASE& c : cases) {
        KC_TRANSFORM node;
        KC_BOT_MOVE bot(&node, c.time, c.speed, 100.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(bot.name, "bot_move");
        bot.fAdvance(0.5f);
        EXPECT_NEAR(node.position.x, 0.5f * c.xPerSecond, 1e-3f) << c.time << " " << c.speed;
        const int steps = fRunBot(bot, 0.25f);
        // The first 0.5 s came before the loop, and the finishing call is taken off the count. The
        // tolerance is just over one 0.25 s step, since an end can only be noticed on a step.
        EXPECT_NEAR(0.5f + 0.25f * static_cast<float>(steps - 1), c.finishAfter, 0.26f) << c.time << " " << c.speed;
        EXPECT_LE(node.position.x, 100.0f + 0.25f * c.xPerSecond + 1e-3f);
    }
}

TEST(Bots, MoveWaitsForItsDelayAndLogsItsEnd) {
    KC_LOG_CAPTURE log;
    KC_TRANSFORM node;
    KC_BOT_MOVE bot(&node, 1.0f, 0.0f, 10.0f, 0.0f, 0.0f, 0.5f);
    EXPECT_EQ(bot.fAdvance(0.25f), BOT_CARRY_ON);
    EXPECT_EQ(bot.fAdvance(0.25f), BOT_CARRY_ON);
    EXPECT_EQ(node.position.x, 0.0f);
    bot.fAdvance(0.5f);
    EXPECT_FLOAT_EQ(node.position.x, 5.0f);
    // Two calls: the first covers the remaining half second, the second reports the end.
    EXPECT_EQ(fRunBot(bot, 0.5f), 2);
    EXPECT_TRUE(log.fHasLine("BOT_SELF_DESTROY"));
    EXPECT_EQ(bot.fMessage(2, 1.0f, 0, 0, nullptr), 0);
}

int gRotations = 0;
void fCountRotation(void*) { ++gRotations; }

TEST(Bots, RotateAndScaleTargetTheirFields) {
    KC_TRANSFORM node;
    KC_BOT_ROTATE rotate(&node, 1.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f);
    KC_BOT_SCALE scale(&node, 1.0f, 0.0f, 3.0f, 3.0f, 1.0f, 0.0f);
    // Hands the bot a callback to run when it finishes; the count below shows that it runs once.
    rotate.fMessage(BOT_SET_FINISH, 0.0f, 0, 0, fCreateCallback(fCountRotation));
    gRotations = 0;
    rotate.fAdvance(0.5f);
    scale.fAdvance(0.5f);
    EXPECT_FLOAT_EQ(node.rotation.z, 1.0f);
    EXPECT_FLOAT_EQ(node.scale.x, 2.0f);
    // Both bots drive the same node, so an untouched position shows that neither writes outside
    // its own field.
    EXPECT_FLOAT_EQ(node.position.x, 0.0f);
    fRunBot(rotate, 0.5f);
    EXPECT_EQ(gRotations, 1);
}

TEST(Bots, ColorFadesChannelsThatDiffer) {
    KC_SPRITE sprite(static_cast<KC_TEXTURE*>(nullptr));
    sprite.fSetColor(0xFF000000);
    KC_BOT_COLOR bot(&sprite, 1.0f, 0xFFFFFFFF, 0.0f);
    for (int i = 0; i < 5; ++i) bot.fAdvance(0.1f);
    // The colour is written from the time elapsed before the call, so after five steps of 0.1 it
    // takes a sixth to show the half-way value, 255 / 2 = 127.
    bot.fAdvance(0.1f);  // written with the elapsed share 0.5
    const uint32_t half = sprite.fGetCornerColor(0);
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 127, 1);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 1);
    // The alpha, equal at both ends, is never rewritten.
    for (KC_VERTEX& v : sprite.vertices) v.color &= 0x00FFFFFF;
    // With the alpha cleared by hand, a bot that wrote it would bring back FF; it has to stay 0
    // until the end, when the whole target colour is set.
    bot.fAdvance(0.1f);
    EXPECT_EQ(sprite.fGetCornerColor(3) >> 24, 0u);
    fRunBot(bot, 0.1f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite.fGetCornerColor(i), 0xFFFFFFFFu);
}

TEST(Bots, ColorTakesItsStartWhenTheDelayEnds) {
    KC_SPRITE sprite(static_cast<KC_TEXTURE*>(nullptr));
    sprite.fSetColor(0xFF000000);
    KC_BOT_COLOR bot(&sprite, 1.0f, 0xFF0000FF, 0.2f);
    sprite.fSetColor(0xFF000080);  // changed while the bot waits
    bot.fAdvance(0.1f);
    bot.fAdvance(0.1f);
    bot.fAdvance(0.5f);
    bot.fAdvance(0.1f);
    // Half way from 0x80 to 0xFF is 128 + 63 = 191. Had the bot taken its start when it was made,
    // with blue at 0, this would be about 127.
    EXPECT_NEAR(static_cast<int>(sprite.fGetCornerColor(0) & 0xFF), 0x80 + (0xFF - 0x80) / 2, 1);
}

TEST(Bots, BlobWobblesAroundItsTarget) {
    KC_TRANSFORM node;
    const float amplitude = 0.3f, frequency = 2.0f, damping = 0.5f;
    KC_BOT_BLOB bot(&node, 1.0f, amplitude, frequency, damping, 1.0f, 1.0f, 0.0f, false);
    bot.fAdvance(0.25f);
    EXPECT_FLOAT_EQ(node.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(node.scale.z, 0.0f);
    bot.fAdvance(0.25f);  // shows fraction 0.25
    const float f = 0.25f;
    // The target scale plus a sine of the given frequency, scaled by the amplitude and shrunk by
    // an exponential that grows with the damping.
    const float expected =
        1.0f + amplitude * std::sin(2.0f * 3.14159265f * frequency * f) / std::exp(2.0f * 3.14159265f * f * damping);
    EXPECT_NEAR(node.scale.x, expected, 1e-4f);
    EXPECT_EQ(bot.name, "bot_blob");
    fRunBot(bot, 0.25f);
    KC_TRANSFORM other;
    // A new target also restarts a finished bot, so the next advance carries on.
    bot.fRetarget(&other);
    EXPECT_EQ(bot.fAdvance(0.25f), BOT_CARRY_ON);
}

TEST(Bots, BlobGrowsThenWobblesAndWithRepeatStartsOver) {
    KC_TRANSFORM node;
    KC_BOT_BLOB bot(&node, 1.0f, 0.1f, 2.0f, 0.0f, 0.5f, 1.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(node.scale.x, 0.5f);
    bot.fAdvance(0.1f);  // elapsed 0
    bot.fAdvance(0.1f);  // elapsed 0.1: 0.5 + 0.5 x 0.1 x 2
    EXPECT_FLOAT_EQ(node.scale.x, 0.6f);
    EXPECT_EQ(bot.phase, 0);
    for (int i = 0; i < 4; ++i) bot.fAdvance(0.1f);  // elapsed 0.5 reaches the target
    EXPECT_FLOAT_EQ(node.scale.x, 1.0f);
    EXPECT_EQ(bot.phase, 1);
    bot.fAdvance(0.1f);  // elapsed 0.6 wobbles: sin(2 pi 2 0.6) x 0.1 below the target
    // The sine of 2.4 pi is about 0.951, which puts the expected scale near 1.095.
    EXPECT_NEAR(node.scale.x, 1.0f + 0.1f * std::sin(2.0f * 3.14159265f * 2.0f * 0.6f), 1e-4f);
    // These steps take the bot past its one second; with repeat set it does not report an end but
    // returns to the starting scale and phase 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bot.fAdvance(0.1f), BOT_CARRY_ON);
    EXPECT_EQ(bot.phase, 0);  // started over
    EXPECT_FLOAT_EQ(node.scale.x, 0.5f);
}

TEST(Bots, SleepWritesItsValueWhenTimeIsUp) {
    int target = 0;
    KC_BOT_SLEEP bot(&target, 0.3f, 7);
    EXPECT_EQ(bot.fAdvance(0.2f), BOT_CARRY_ON);
    EXPECT_EQ(target, 0);
    // 0.2 + 0.2 passes the 0.3 s wait; the value is written in the same call that reports the end.
    EXPECT_EQ(bot.fAdvance(0.2f), BOT_FINISHED);
    EXPECT_EQ(target, 7);
}

TEST(Bots, SwitchReversedHalfWayReturnsInHalfTheTime) {
    KC_TRANSFORM node, a, b;
    b.position = {100.0f, 0.0f, 0.0f};
    KC_BOT_SWITCH bot(&node, 1.0f, a, b, 0.0f);
    bot.fAdvance(0.5f);
    EXPECT_EQ(node.position.x, 0.0f);  // idle until told
    bot.fSwitchTo(true);
    bot.fAdvance(0.5f);
    EXPECT_FLOAT_EQ(node.position.x, 50.0f);
    // Turned round at 50, the node has half the distance left at the same rate: 25 after 0.25 s
    // and 0 after 0.5 s.
    bot.fToggle();
    bot.fAdvance(0.25f);
    EXPECT_FLOAT_EQ(node.position.x, 25.0f);
    // Arriving does not finish a switch, because it may be told to move again; fRunning is what
    // shows that it has come to rest.
    EXPECT_EQ(bot.fAdvance(0.25f), BOT_CARRY_ON);
    EXPECT_FLOAT_EQ(node.position.x, 0.0f);
    EXPECT_FALSE(bot.fRunning());
    auto* made = fCreateBotSwitch(&node, 1.0f, a, b, 0.0f);
    EXPECT_EQ(made->name, "bot_switch");
    // The bot was never handed to an owner, so the test deletes it.
    delete made;
}

}  // namespace
