// Progress and animation bars, the volume slider and the track slider, driven through the real
// input state.
#include <gtest/gtest.h>

#include "engine/gui/animation_bar.h"
#include "engine/gui/gui_scroll_bar12.h"
#include "engine/gui/gui_slider12.h"
#include "engine/gui/mahjong_slider.h"
#include "engine/gui/progress_bar.h"
#include "engine/render/texture.h"
#include "tests/gui/widget_input.h"

using namespace KOR;

namespace {

// Only the size is set. Each test keeps the texture in a variable declared before the widget that
// gets its address, so the texture is destroyed after the widget.
KC_TEXTURE fTexture(int w, int h) {
    KC_TEXTURE texture;
    texture.size = {w, h};
    return texture;
}

// The callback belongs to the change from not full to full, not to the full state, whichever
// setter causes it. Dropping to 99 arms it again, so the next reach makes the second call.
TEST(WidgetProgress, OnFullFiresOncePerReach) {
    KC_CALLS calls;
    KC_TEXTURE texture = fTexture(200, 20);
    KC_GUI_PROGRESS_BAR bar(1, &texture);
    bar.fSetOnFull(&calls.full);
    bar.fSetPercent(100);
    EXPECT_EQ(calls[CALL_FULL], 1);
    EXPECT_EQ(calls.fArgument(CALL_FULL), &bar);
    bar.fSetPercent(100);
    bar.fSetValue(100);
    bar.fAddValue(5);
    EXPECT_EQ(calls[CALL_FULL], 1) << "staying full does not fire again";
    bar.fSetPercent(99);
    bar.fSetValue(100);
    EXPECT_EQ(calls[CALL_FULL], 2);
    bar.fSetSize(300, 30);
    EXPECT_EQ(calls[CALL_FULL], 2) << "resizing a full bar does not fire";
}

TEST(WidgetProgress, ValuesAndPercentsAreClamped) {
    KC_TEXTURE texture = fTexture(200, 20);
    KC_GUI_PROGRESS_BAR bar(1, &texture);
    // The range spans 50 units from 10, so 35 reads as (35 - 10) / 50 = 50 percent. Adding 10
    // percent gives 60 percent, which is 10 + 0.6 * 50 = 40.
    bar.fSetRange(10, 60);
    bar.fSetPercent(-5);
    EXPECT_FLOAT_EQ(bar.fraction, 0);
    EXPECT_FLOAT_EQ(bar.fGetValue(), 10);
    bar.fSetValue(61);
    EXPECT_FLOAT_EQ(bar.fGetValue(), 60);
    EXPECT_TRUE(bar.full);
    bar.fSetValue(35);
    EXPECT_FLOAT_EQ(bar.fGetPercent(), 50);
    bar.fAddPercent(10);
    EXPECT_FLOAT_EQ(bar.fGetValue(), 40);
    // With equal ends the span is zero, and a plain (value - min) / span would divide by it.
    bar.fSetRange(5, 5);
    bar.fSetValue(7);
    EXPECT_FLOAT_EQ(bar.fraction, 0) << "an empty range reads as empty, not NaN";
}

// The texture holds two halves side by side, so a 200 wide texture makes a 100 wide bar. At 50
// percent the fill is 50 wide and its u runs from 0.5 to 0.5 + 0.5 * 0.5 = 0.75. The bar is
// centred on x = 300, which puts its left edge at 250.
TEST(WidgetProgress, FillGrowsFromTheLeftEdgeWithTheRightHalfOfTheTexture) {
    KC_TEXTURE texture = fTexture(200, 20);
    KC_GUI_PROGRESS_BAR bar(1, &texture);
    bar.fSetPosition(300, 100);
    EXPECT_EQ(bar.width, 100);
    EXPECT_EQ(bar.height, 20);
    bar.fSetPercent(50);
    EXPECT_FLOAT_EQ(bar.fill->vertices[1].x - bar.fill->vertices[0].x, 50);
    EXPECT_FLOAT_EQ(bar.fill->vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(bar.fill->vertices[1].u, 0.75f);
    const KC_TRANSFORM world = bar.fillNode.fGetWorld();
    EXPECT_FLOAT_EQ(world.position.x - world.pivot.x, 250) << "the fill starts at the background's left edge";
    EXPECT_FLOAT_EQ(world.pivot.y, 10);
    EXPECT_FLOAT_EQ(bar.background->vertices[1].u, 0.5f) << "the background shows the empty half";
}

TEST(WidgetProgress, AnimationBarShowsTheFrameOfItsFraction) {
    KC_CALLS calls;
    KC_TEXTURE sheet = fTexture(500, 200);  // 5 x 2 frames of 100 x 100
    KC_GUI_ANIMATION_BAR bar(2, &sheet, 5, 2, 10);
    bar.fSetOnFull(&calls.full);
    EXPECT_EQ(bar.fGetFrameSize(), KC_VEC2I(100, 100));
    // The fraction scales the last frame index, not the frame count: 0.95 * 9 = 8.55, cut down to
    // 8. Scaling by 10 would already show frame 9. Frame 8 is column 3 of row 1, so u = 3 / 5 and
    // v = 1 / 2.
    bar.fSetPercent(95);
    EXPECT_EQ(bar.fCurrentFrame(), 8);
    EXPECT_FLOAT_EQ(bar.sprite->vertices[0].u, 0.6f);
    EXPECT_FLOAT_EQ(bar.sprite->vertices[0].v, 0.5f);
    EXPECT_FLOAT_EQ(bar.sprite->vertices[2].x - bar.sprite->vertices[0].x, 100) << "one frame wide";
    EXPECT_EQ(calls[CALL_FULL], 0);
    bar.fSetPercent(100);
    EXPECT_EQ(bar.fCurrentFrame(), 9);
    EXPECT_EQ(calls[CALL_FULL], 1);
    bar.fSetPercent(100);
    EXPECT_EQ(calls[CALL_FULL], 1);
}

// The runner is 20 wide, so its centre may travel from 210 to 390. Percent is measured over the
// full 200 of the bar: (390 - 200) / 200 = 95 at one end and (210 - 200) / 200 = 5 at the other.
TEST(WidgetVolumeSlider, TheRunnerStaysInsideTheBar) {
    KC_WIDGET_INPUT io;
    KC_TEXTURE barTexture = fTexture(400, 20), runnerTexture = fTexture(20, 20);
    MAHJONG_SLIDER slider(&barTexture, &runnerTexture);
    EXPECT_EQ(slider.bar->id, 34);
    slider.bar->fSetPosition(300, 100);  // 200 wide: 200 .. 400
    slider.runner->fSetPosition(250, 100);

    io.fMove(100, 100);
    io.fDown(1);
    EXPECT_EQ(io.fStep([&] { return slider.fUpdate(); }), 0);
    EXPECT_FALSE(slider.dragging) << "a press off the runner does nothing";
    // The button has to come up here so that the next fDown is a new press, this time on the
    // runner.
    io.fUp(1);
    io.fStep([&] { return slider.fUpdate(); });

    // The runner is grabbed 5 pixels right of its centre, and that offset is not kept: the pointer
    // at 300 later gives 50 percent, not 47.5.
    io.fMove(255, 95);
    io.fDown(1);
    io.fStep([&] { return slider.fUpdate(); });
    EXPECT_TRUE(slider.dragging);
    io.fMove(900, 300);
    EXPECT_EQ(io.fStep([&] { return slider.fUpdate(); }), 0);
    EXPECT_FLOAT_EQ(slider.runner->node->position.x, 390);
    EXPECT_FLOAT_EQ(slider.runner->node->position.y, 100) << "only x follows the pointer";
    EXPECT_FLOAT_EQ(slider.bar->fGetPercent(), 95) << "never 100";
    io.fMove(-900, 100);
    io.fStep([&] { return slider.fUpdate(); });
    EXPECT_FLOAT_EQ(slider.runner->node->position.x, 210);
    EXPECT_FLOAT_EQ(slider.bar->fGetPercent(), 5);
    io.fMove(300, 100);
    io.fStep([&] { return slider.fUpdate(); });
    EXPECT_FLOAT_EQ(slider.bar->fGetPercent(), 50);
    io.fUp(1);
    EXPECT_EQ(io.fStep([&] { return slider.fUpdate(); }), 1) << "the frame a drag ends";
    EXPECT_FALSE(slider.dragging);
    EXPECT_EQ(io.fStep([&] { return slider.fUpdate(); }), 0);
}

// A horizontal track 300 long at (200, 200): the runner travels 240 pixels for 0..100, 2.4 a unit.
class WidgetTrackSlider : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so strip must stay declared above slider,
    // whose constructor takes its address.
    WidgetTrackSlider() : slider(1, &strip, -150, 0, 150, 0, 15, 0, 100, 10, 0) { slider.fSetPosition(200, 200); }
    // Runs one frame: the pointer moves first, then buttons go down, then up, and a single update
    // sees the result. Its return value is non-zero when the slider takes the input.
    int fFrame(int x, int y, std::initializer_list<int> down = {}, std::initializer_list<int> up = {}) {
        io.fMove(x, y);
        for (int key : down) io.fDown(key);
        for (int key : up) io.fUp(key);
        return io.fStep([&] { return slider.fUpdate(); });
    }
    float fRunnerX() const { return slider.runnerNode.fGetWorld().position.x; }

    KC_WIDGET_INPUT io;
    KC_TEXTURE strip = fTexture(360, 30);
    KC_GUI_SLIDER12 slider;
};

// The runner keeps two radii clear of each end point: 300 - 4 * 15 = 240 pixels of travel. It
// starts at 200 - 150 + 30 = 80 and ends at 320.
TEST_F(WidgetTrackSlider, GeometryFollowsEndsRadiusAndRange) {
    EXPECT_FLOAT_EQ(slider.pixelsPerUnit.x, 2.4f);
    EXPECT_FLOAT_EQ(slider.runnerOffset.x, 30);
    EXPECT_FLOAT_EQ(fRunnerX(), 80);
    slider.fSetValue(150);
    EXPECT_FLOAT_EQ(slider.fGetValue(), 100);
    EXPECT_FLOAT_EQ(fRunnerX(), 320);
    // The box is relative to the slider's position and reaches one radius past the track: -150 -
    // 15 = -165.
    EXPECT_EQ(slider.boxMinX, -165);
    EXPECT_EQ(slider.boxMaxY, 15);
    // Shrinking the range pulls the value of 100 down to the new maximum, and the same 240 pixels
    // now cover 50 units.
    slider.fSetRange(0, 50);
    EXPECT_FLOAT_EQ(slider.fGetValue(), 50);
    EXPECT_FLOAT_EQ(slider.pixelsPerUnit.x, 4.8f);
    // A smaller radius lengthens the travel to 300 - 4 * 10 = 260. The middle piece is 300 - 6 *
    // 10 = 240 long, measured along its own y axis.
    slider.fSetRadius(10);
    EXPECT_FLOAT_EQ(slider.pixelsPerUnit.x, 260.0f / 50);
    EXPECT_FLOAT_EQ(slider.skin->middle->vertices[2].y - slider.skin->middle->vertices[0].y, 240) << "track less 6 r";
}

TEST_F(WidgetTrackSlider, DraggingSnapsDownToTheStep) {
    EXPECT_EQ(fFrame(80, 200), 0);
    EXPECT_EQ(slider.event, GUI_EVENT_ENTER);
    EXPECT_NE(fFrame(80, 200, {1}), 0);
    EXPECT_EQ(slider.event, GUI_EVENT_PRESS);
    EXPECT_EQ(fShownFrame(slider.skin->runner, 12), 8);

    // The pointer is 217 - 80 = 137 pixels along the travel, and 137 / 2.4 is about 57, which
    // snaps down to 50. The value 50 itself sits at x = 200, so runner and value disagree until
    // the release.
    EXPECT_NE(fFrame(217, 260), 0) << "the place of 57, off the track";
    EXPECT_EQ(slider.event, GUI_EVENT_DRAG);
    EXPECT_FLOAT_EQ(slider.fGetValue(), 50);
    EXPECT_FLOAT_EQ(fRunnerX(), 217) << "the runner follows the pointer while dragged";
    EXPECT_FLOAT_EQ(slider.runnerNode.position.y, 0) << "projected onto the track";

    fFrame(900, 200);
    EXPECT_FLOAT_EQ(slider.fGetValue(), 100);
    EXPECT_FLOAT_EQ(fRunnerX(), 320);
    fFrame(-2000, 200);
    EXPECT_FLOAT_EQ(slider.fGetValue(), 0) << "far before the start is the minimum, not the far end";
    EXPECT_FLOAT_EQ(fRunnerX(), 80);

    // The drag is still on after both overshoots, so the runner comes back to 217 before the
    // button goes up.
    fFrame(217, 200);
    EXPECT_NE(fFrame(217, 200, {}, {1}), 0);
    EXPECT_EQ(slider.event, GUI_EVENT_CLICK);
    EXPECT_FLOAT_EQ(slider.fGetValue(), 50);
    EXPECT_FLOAT_EQ(fRunnerX(), 200) << "the runner settles on the value";
    EXPECT_FALSE(slider.dragging);
}

// The buttons sit on the end points, at 200 + 150 = 350 for increase and 200 - 150 = 50 for
// decrease. The press alone leaves the value at 50; the release over the button adds the step of
// 10.
TEST_F(WidgetTrackSlider, StepButtonsMoveByOneStepOnRelease) {
    slider.fSetValue(50);
    EXPECT_EQ(fFrame(350, 200), 0);  // the increase button at the end point
    EXPECT_EQ(slider.event, GUI_EVENT_ENTER);
    EXPECT_EQ(fShownFrame(slider.skin->increase, 12), 4);
    EXPECT_NE(fFrame(350, 200, {1}), 0);
    EXPECT_NE(fFrame(350, 200), 0) << "a held button keeps the input";
    EXPECT_FLOAT_EQ(slider.fGetValue(), 50);
    EXPECT_NE(fFrame(350, 200, {}, {1}), 0);
    EXPECT_EQ(slider.event, GUI_EVENT_CLICK);
    EXPECT_FLOAT_EQ(slider.fGetValue(), 60);

    // Released off the button: no step.
    fFrame(350, 200, {1});
    // The release still takes the input although it is 40 pixels right of the button's centre and
    // 60 below it.
    EXPECT_NE(fFrame(390, 260, {}, {1}), 0);
    EXPECT_FLOAT_EQ(slider.fGetValue(), 60);
    fFrame(390, 260);
    EXPECT_EQ(slider.increaseState, KC_BASESLIDER::IDLE);

    // The decrease button goes through the same hover, press and release, and brings 60 back to
    // 50.
    fFrame(50, 200);
    fFrame(50, 200, {1});
    fFrame(50, 200, {}, {1});
    EXPECT_FLOAT_EQ(slider.fGetValue(), 50);
    fFrame(600, 600);
    EXPECT_EQ(slider.event, GUI_EVENT_LEAVE);
}

TEST(WidgetScrollBar, TakesNoInput) {
    KC_WIDGET_INPUT io;
    KC_TEXTURE strip = fTexture(360, 30);
    KC_GUI_SCROLL_BAR12 bar(3, &strip);
    bar.fSetPosition(100, 100);
    io.fMove(50, 100);
    io.fDown(1);
    // The pointer is down over the bar's first shape, as the hit test below confirms, so the zero
    // does not come from a miss.
    EXPECT_EQ(bar.fUpdate(), 0);
    EXPECT_TRUE(bar.shapes[0].fHit(50, 100));
    EXPECT_FLOAT_EQ(bar.shapes[2].width, 15);
}

}  // namespace
