// Push and toggle buttons, the tree's button and check box, images, labels and panels, driven
// through the real input state.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gui/gui_button5.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_panel.h"
#include "engine/gui/push_button.h"
#include "engine/gui/toggle_button.h"
#include "engine/render/texture.h"
#include "tests/gui/widget_input.h"

using namespace KOR;

namespace {

constexpr int ON_BUTTON = 100, OFF_BUTTON = 300;  // pointer positions on and off a button at (100, 100)

class WidgetButtons : public ::testing::Test {
protected:
    void SetUp() override {
        strip.size = {250, 40};  // five 50 x 40 frames
        io.fMove(OFF_BUTTON, OFF_BUTTON);
    }
    // Places the pointer, applies the key events, runs one update.
    template <typename WIDGET>
    int fFrame(WIDGET& widget, int x, std::initializer_list<int> down = {}, std::initializer_list<int> up = {}) {
        // The y coordinate is fixed at the widget's own, so x alone decides whether the pointer is
        // over it. Pointer and keys are set before the step so that this very update sees them.
        io.fMove(x, ON_BUTTON);
        for (int key : down) io.fDown(key);
        for (int key : up) io.fUp(key);
        return io.fStep([&] { return widget.fUpdate(); });
    }

    KC_WIDGET_INPUT io;
    KC_CALLS calls;
    KC_TEXTURE strip;
};

// The caller owns the returned button. It keeps pointers into calls, so calls has to outlive it.
KC_PUSH_BUTTON* fMakePush(KC_TEXTURE* texture, KC_CALLS& calls) {
    auto* button = new KC_PUSH_BUTTON(texture);
    button->node->fSetPosition(ON_BUTTON, ON_BUTTON);
    button->onEnter = &calls.enter;
    button->onLeave = &calls.leave;
    button->onPress = &calls.press;
    button->onClick = &calls.click;
    button->onRightClick = &calls.rightClick;
    return button;
}

TEST_F(WidgetButtons, ButtonShapes) {
    // With no size given, the width is a fifth of the strip: 250 / 5 = 50.
    KC_PUSH_BUTTON framed(&strip);
    EXPECT_FLOAT_EQ(framed.shape.width, 50) << "one frame of the strip";
    EXPECT_FLOAT_EQ(framed.shape.height, 40);
    // A circle keeps its radius in shape.width. Size 0 derives it from the full strip, not from
    // one frame: 250 x 0.1 = 25.
    KC_PUSH_BUTTON automatic(&strip, nullptr, KC_HIT_SHAPE::CIRCLE, 0, 0);
    EXPECT_FLOAT_EQ(automatic.shape.width, 25) << "radius = texture width x 0.1";
    // A given size is a diameter: 30 makes a radius of 15, while the sprite is drawn 30 wide.
    KC_PUSH_BUTTON given(&strip, nullptr, KC_HIT_SHAPE::CIRCLE, 30, 0);
    EXPECT_FLOAT_EQ(given.shape.width, 15);
    EXPECT_FLOAT_EQ(given.sprite->vertices[2].x - given.sprite->vertices[0].x, 30);
    EXPECT_FLOAT_EQ(given.sprite->vertices[2].y - given.sprite->vertices[0].y, 30) << "height defaults to width";
    // Declared before the button that uses it, so it is destroyed after it. The button takes the
    // passed transform as its node.
    KC_TRANSFORM shared;
    KC_PUSH_BUTTON onNode(&strip, &shared);
    EXPECT_EQ(onNode.node, &shared);
}

TEST_F(WidgetButtons, TreeButtonIsHotFromEnterToLeave) {
    KC_GUI_BUTTON5 button(5, &strip);
    button.fSetPosition(ON_BUTTON, ON_BUTTON);
    EXPECT_FALSE(button.hot);
    fFrame(button, ON_BUTTON);
    EXPECT_TRUE(button.hot);
    // Key 1 is the left mouse button; press and release come in separate updates, which makes a
    // click.
    fFrame(button, ON_BUTTON, {1});
    fFrame(button, ON_BUTTON, {}, {1});
    EXPECT_TRUE(button.hot) << "a click keeps it hot";
    fFrame(button, OFF_BUTTON);
    EXPECT_FALSE(button.hot);
}

TEST_F(WidgetButtons, CheckBoxIsKindOneAndResizesItsFaceAndShape) {
    KC_GUI_CHECKBOX5 box(6, &strip);
    EXPECT_EQ(box.kind, GUI_KIND_CHECKBOX5);
    box.fSetSize(100, 20);
    EXPECT_FLOAT_EQ(box.shape.width, 100);
    // The pivot moves to half the new width, 100 / 2 = 50.
    EXPECT_FLOAT_EQ(box.node.pivot.x, 50);
}

TEST_F(WidgetButtons, PanelsReportPressAndReleaseAndDragOnlyWhenAllowed) {
    KC_TEXTURE picture;
    picture.size = {200, 100};
    // Press, release and their events are the same in both rounds; only the drag event, the drag
    // callback and the movement depend on the flag.
    for (bool draggable : {false, true}) {
        KC_CALLS counts;
        KC_GUI_PANEL panel(1, &picture);
        panel.draggable = draggable;
        panel.onDrag = &counts.drag;
        panel.onRelease = &counts.release;
        panel.fSetPosition(ON_BUTTON, ON_BUTTON);
        EXPECT_EQ(fFrame(panel, ON_BUTTON), 0);
        EXPECT_EQ(panel.event, GUI_EVENT_ENTER);
        // The press lands 10 to the right of the panel's position, and that offset is kept during
        // the drag: with the pointer at 140 the panel stands at 140 - 10 = 130. The picture is 200
        // wide, so the pointer stays on the panel even when it does not move.
        EXPECT_EQ(fFrame(panel, ON_BUTTON + 10, {1}), 1);
        EXPECT_EQ(panel.event, GUI_EVENT_PRESS);
        fFrame(panel, ON_BUTTON + 40);
        EXPECT_EQ(panel.event, draggable ? GUI_EVENT_DRAG : GUI_EVENT_NONE);
        EXPECT_FLOAT_EQ(panel.node.position.x, draggable ? ON_BUTTON + 30 : ON_BUTTON);
        EXPECT_EQ(fFrame(panel, ON_BUTTON + 40, {}, {1}), 1);
        EXPECT_EQ(panel.event, GUI_EVENT_CLICK);
        EXPECT_EQ(counts[CALL_RELEASE], 1);
        // The drag callback runs twice although the pointer moves only once while the button is
        // held, so it does not count movements.
        EXPECT_EQ(counts[CALL_DRAG], draggable ? 2 : 0);
        EXPECT_FALSE(panel.dragging);
    }
}

TEST_F(WidgetButtons, WidgetsFollowTheInputObjectThatIsCurrentNow) {
    // Built while one input object lives; that one goes away and another takes its place (a
    // restarted application does this). The buttons must read the new pointer, not the old memory.
    std::unique_ptr<KC_PUSH_BUTTON> push;
    std::unique_ptr<KC_TOGGLE_BUTTON> toggle;
    auto first = std::make_unique<KC_WIDGET_INPUT>();
    first->fMove(OFF_BUTTON, OFF_BUTTON);
    push.reset(fMakePush(&strip, calls));
    toggle = std::make_unique<KC_TOGGLE_BUTTON>(&strip);
    toggle->node.fSetPosition(ON_BUTTON, ON_BUTTON);
    // The first input must be gone before the second is built, so that the buttons outlive the one
    // they were created under.
    first.reset();
    KC_WIDGET_INPUT second;
    second.fMove(ON_BUTTON, ON_BUTTON);
    // A push button returns 1 when the pointer arrives. A toggle returns 0 on entering, so its
    // state is checked instead.
    EXPECT_EQ(second.fStep([&] { return push->fUpdate(); }), 1) << "the pointer of the new input is over it";
    second.fStep([&] { return toggle->fUpdate(); });
    EXPECT_EQ(toggle->state, 1);
    second.fMove(OFF_BUTTON, OFF_BUTTON);
    second.fStep([&] { return push->fUpdate(); });
    EXPECT_EQ(push->state, 0) << "and it left with the new pointer";
}

TEST_F(WidgetButtons, DestroyedWidgetsHandTheirTextureBack) {
    // The callback is a plain function pointer, so its lambda cannot capture; statics are
    // reachable without that. They keep their values if the test runs again, hence the reset
    // below.
    static KC_TEXTURE* released;
    static int count;
    released = nullptr;
    count = 0;
    KC_CALLBACK slot{nullptr, "image released", [](void* texture) {
                         released = static_cast<KC_TEXTURE*>(texture);
                         ++count;
                     }};
    // The slot is global and the callback local, so the old value has to be put back before the
    // test ends. The checks in between are non-fatal, so a failing one still reaches that line.
    KC_CALLBACK* previous = gSlots.imageReleased;
    gSlots.imageReleased = &slot;
    // Hand-backs add up from here: this image makes 1, the replaced texture 2, the second image's
    // destruction 3 and the push button 4.
    delete new KC_GUI_IMAGE(1, &strip);
    EXPECT_EQ(released, &strip);
    KC_TEXTURE other;
    {
        KC_GUI_IMAGE image(2, &strip);
        image.fSetTexture(&other);
        EXPECT_EQ(count, 2) << "the replaced texture is handed back at once";
    }
    EXPECT_EQ(released, &other);
    delete new KC_PUSH_BUTTON(&strip);
    EXPECT_EQ(count, 4);
    gSlots.imageReleased = previous;
}

TEST(WidgetLabel, PercentSignsAreFormattedWithoutReadingArguments) {
    EXPECT_EQ(fFormatWithoutArguments("100%% sure"), "100% sure");
    EXPECT_EQ(fFormatWithoutArguments("%s %d %"), "%s %d %") << "conversions without arguments stay as they are";
    // Each pair becomes one sign in a single pass, so four signs give two and the result is not
    // reduced again.
    EXPECT_EQ(fFormatWithoutArguments("%%%%"), "%%");
}

TEST(WidgetLabel, AFontThatFailsToReloadIsKept) {
    KC_LOG_CAPTURE cap;
    // The cast gives the null a type, naming the font parameter that is meant; the typed null
    // document below does the same for the reload.
    KC_GUI_LABEL label(3, static_cast<KC_FONT*>(nullptr), "text");
    EXPECT_EQ(label.kind, GUI_KIND_LABEL);
    pugi::xml_document* noDocument = nullptr;
    // A non-zero result means failure. The label had no font before, so keeping it means the
    // pointer is still null afterwards.
    EXPECT_NE(label.fReloadFont(noDocument, nullptr), 0);
    EXPECT_TRUE(cap.fHasLine("Error loading font."));
    EXPECT_EQ(label.font, nullptr);
    label.fDrawTree();  // no font: draws nothing, does not crash
}

}  // namespace
