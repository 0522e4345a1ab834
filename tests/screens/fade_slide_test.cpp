// The fade and slide records: alpha and coordinate arithmetic frame by frame, the frame that is too
// long for a fade, the easing of the speed factor near the end, and zero durations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/sprite.h"
#include "game/screens/fade_slide.h"

namespace {

using KOR::KC_SPRITE;

struct FadeCase {
    const char* name;
    bool fadeIn;
    float duration;
    float delta;
    int frames;
    int alphaAtStart, alphaAfter;
    bool activeAfter;
};

class FadeRecord : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeRecord, AlphaFollowsElapsedShare) {
    const FadeCase& c = GetParam();
    KC_SPRITE sprite(static_cast<KOR::KC_TEXTURE*>(nullptr));
    sprite.fSetColor(0x80123456);
    MAHJONG_FADE fade;
    fade.fStart(&sprite, c.fadeIn, c.duration);
    EXPECT_EQ(fAlpha(sprite), c.alphaAtStart);
    for (int i = 0; i < c.frames; ++i) fade.fUpdate(c.delta);
    EXPECT_EQ(fAlpha(sprite), c.alphaAfter);
    EXPECT_EQ(fade.active, c.activeAfter);
    EXPECT_EQ(sprite.fGetCornerColor(2) & 0x00FFFFFF, 0x123456u) << "only the alpha byte changes";
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeRecord,
                         ::testing::Values(
                             // A quarter of 0.4 s: trunc(0.25 x 255).
                             FadeCase{"InQuarter", true, 0.4f, 0.1f, 1, 0, 63, true},
                             FadeCase{"OutQuarter", false, 0.4f, 0.1f, 1, 255, 191, true},
                             // Overshooting the duration clamps to it and ends the fade at the end alpha.
                             FadeCase{"InEnds", true, 0.4f, 0.15f, 3, 0, 255, false},
                             FadeCase{"OutEnds", false, 0.4f, 0.15f, 3, 255, 0, false},
                             // A frame as long as the fade or longer does not advance it.
                             FadeCase{"FrameAsLongAsFade", true, 0.1f, 0.1f, 5, 0, 0, true},
                             FadeCase{"FrameLongerThanFade", false, 0.1f, 0.13f, 5, 255, 255, true},
                             // Zero duration: the end alpha at once, nothing left running.
                             FadeCase{"ZeroIn", true, 0.0f, 0.016f, 0, 255, 255, false},
                             FadeCase{"ZeroOut", false, 0.0f, 0.016f, 2, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FadeRecordRule, InactiveFadeLeavesTheSpriteAlone) {
    KC_SPRITE sprite(static_cast<KOR::KC_TEXTURE*>(nullptr));
    sprite.fSetColor(0x7F000000);
    MAHJONG_FADE fade;
    fade.target = &sprite;
    fade.fUpdate(0.01f);
    EXPECT_EQ(fAlpha(sprite), 0x7F);
}

TEST(FadeRecordRule, AStepPulseChangesTheAlphaOnlyAtItsSteps) {
    KC_SPRITE sprite(static_cast<KOR::KC_TEXTURE*>(nullptr));
    for (const bool in : {true, false}) {
        MAHJONG_FADE fade;
        fade.steps = 4;
        fade.fStart(&sprite, in, 0.4f);
        std::vector<int> seen{fAlpha(sprite)};
        for (int frame = 0; frame < 45; ++frame) {
            fade.fUpdate(0.01f);
            if (fAlpha(sprite) != seen.back()) seen.push_back(fAlpha(sprite));
        }
        const std::vector<int> levels =
            in ? std::vector<int>{0, 63, 127, 191, 255} : std::vector<int>{255, 191, 127, 63, 0};
        EXPECT_EQ(seen, levels) << (in ? "in" : "out");
        EXPECT_FALSE(fade.active);
    }
}

TEST(FadeRecordRule, AlphaIsClampedWhenSetByHand) {
    KC_SPRITE sprite(static_cast<KOR::KC_TEXTURE*>(nullptr));
    fSetAlpha(sprite, 300);
    EXPECT_EQ(fAlpha(sprite), 255);
    fSetAlpha(sprite, -4);
    EXPECT_EQ(fAlpha(sprite), 0);
}

TEST(SlideRecord, StartSpeedDependsOnTheTargetSign) {
    MAHJONG_SLIDE slide;
    slide.fStart(0.0f, -300.0f, 0.45f);
    EXPECT_FLOAT_EQ(slide.speed, 0.9875f);
    slide.fStart(-300.0f, 0.0f, 0.45f);
    EXPECT_FLOAT_EQ(slide.speed, 1.0f) << "a target of 0 is not negative";
    slide.fStart(-300.0f, 300.0f, 0.45f);
    EXPECT_FLOAT_EQ(slide.speed, 1.0f);
}

TEST(SlideRecord, ValueIsLinearInElapsedAndStepsAddUp) {
    MAHJONG_SLIDE slide;
    slide.fStart(-300.0f, 300.0f, 1.0f);
    float moved = slide.fUpdate(0.25f);
    EXPECT_FLOAT_EQ(slide.elapsed, 0.25f);
    EXPECT_FLOAT_EQ(slide.value, -150.0f);
    EXPECT_FLOAT_EQ(moved, 150.0f);
    moved += slide.fUpdate(0.25f);
    EXPECT_FLOAT_EQ(slide.value, 0.0f);
    EXPECT_FLOAT_EQ(moved, 300.0f);
}

TEST(SlideRecord, PositiveTargetEasesOnlyInTheLastFifth) {
    MAHJONG_SLIDE slide;
    slide.fStart(0.0f, 100.0f, 1.0f);
    slide.fUpdate(0.5f);
    EXPECT_FLOAT_EQ(slide.speed, 1.0f);
    slide.fUpdate(0.3f);  // elapsed 0.8: the factor starts shrinking
    EXPECT_FLOAT_EQ(slide.speed, 1.0f - 0.0002f);
    slide.fUpdate(0.1f);  // the next step is slowed by the factor
    EXPECT_NEAR(slide.elapsed, 0.8f + 0.1f * (1.0f - 0.0002f), 1e-6);
    EXPECT_FLOAT_EQ(slide.speed, 1.0f - 0.0004f);
}

TEST(SlideRecord, NonPositiveTargetResetsTheFactorToOne) {
    // The negative target's start factor applies to the first step only: the factor is never
    // negative, so the rule puts it back to 1.
    MAHJONG_SLIDE slide;
    slide.fStart(0.0f, -300.0f, 1.0f);
    slide.fUpdate(0.1f);
    EXPECT_NEAR(slide.elapsed, 0.1f * 0.9875f, 1e-6);
    EXPECT_FLOAT_EQ(slide.speed, 1.0f);
}

TEST(SlideRecord, EndsExactlyOnTheTarget) {
    MAHJONG_SLIDE slide;
    slide.fStart(-300.0f, 300.0f, 0.45f);
    float moved = 0.0f;
    int frames = 0;
    while (slide.active && frames < 1000) {
        moved += slide.fUpdate(0.016f);
        ++frames;
    }
    EXPECT_FALSE(slide.active);
    EXPECT_EQ(slide.value, 300.0f);
    EXPECT_FLOAT_EQ(moved, 600.0f);
    EXPECT_FLOAT_EQ(slide.elapsed, 0.45f);
    EXPECT_LT(frames, 40);
    EXPECT_EQ(slide.fUpdate(0.016f), 0.0f) << "a finished slide moves nothing";
}

TEST(SlideRecord, ZeroDurationLandsOnTheTargetInOneUpdate) {
    MAHJONG_SLIDE slide;
    slide.fStart(10.0f, 250.0f, 0.0f);
    EXPECT_FLOAT_EQ(slide.fUpdate(0.016f), 240.0f);
    EXPECT_FALSE(slide.active);
    EXPECT_FALSE(std::isnan(slide.value));
    EXPECT_EQ(slide.value, 250.0f);
}

}  // namespace
