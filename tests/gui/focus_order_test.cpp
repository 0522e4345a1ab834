// The focus order through the real input state: Tab and Shift+Tab, the arrows to the nearest entry,
// Enter and Space clicking the focused button (and used up), the focus following the mouse, a slider
// stepped by Left and Right, a text entry keeping its keys, and the ring shown only while the keys
// are in use or the pointer rests on the focused entry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/gui/focus_order.h"
#include "engine/gui/gui_linebox.h"
#include "engine/gui/mahjong_slider.h"
#include "engine/gui/push_button.h"
#include "engine/gui/toggle_button.h"
#include "engine/render/texture.h"
#include "tests/gui/widget_input.h"

using namespace KOR;

namespace {

// Three buttons in a row at y 100 (x 100, 200, 300), two below at y 200 (x 100 and 300), a toggle
// at (200, 300), a slider and a text entry further down.
class FocusOrder : public ::testing::Test {
protected:
    void SetUp() override {
        strip.size = {250, 40};
        bar.size = {400, 20};
        runner.size = {20, 30};
        field.size = {200, 30};
        const float places[][2] = {{100, 100}, {200, 100}, {300, 100}, {100, 200}, {300, 200}};
        for (const auto& p : places) {
            buttons.push_back(std::make_unique<KC_PUSH_BUTTON>(&strip));
            buttons.back()->node->fSetPosition(p[0], p[1]);
        }
        toggle = std::make_unique<KC_TOGGLE_BUTTON>(&strip);
        toggle->node.fSetPosition(200, 300);
        slider = std::make_unique<MAHJONG_SLIDER>(&bar, &runner);
        slider->bar->fSetPosition(200, 400);
        slider->runner->node->position.y = 400;
        slider->fShowValue(0.5f);
        text = std::make_unique<KC_GUI_LINEBOX>(1, &field, nullptr);
        text->fSetPosition(200, 500);
        io.fMove(900, 900);
        io.fEndUpdate();
        KC_FOCUS_ORDER::keysInUse = false;
    }
    void TearDown() override { KC_FOCUS_ORDER::keysInUse = false; }

    // One update: the events, the order declared and updated, then what the screen polls.
    std::vector<int> fFrame(std::initializer_list<int> down = {}, std::initializer_list<int> up = {}) {
        for (int key : down) io.fDown(key);
        for (int key : up) io.fUp(key);
        order.fBegin();
        for (auto& button : buttons) order.fAdd(*button);
        order.fAdd(*toggle);
        order.fAdd(*slider);
        order.fAdd(*text);
        if (preferred) order.fPrefer(preferred);
        order.fUpdate();
        std::vector<int> clicked;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->fUpdate() == KC_PUSH_BUTTON::CLICKED) clicked.push_back(static_cast<int>(i));
        if (toggle->fUpdate() == KC_TOGGLE_BUTTON::CLICKED) clicked.push_back(5);
        sliderReported = slider->fUpdate() == 1;
        enterSeen = gInput->fReleased(KEY_ENTER);
        io.fEndUpdate();
        return clicked;
    }
    void fTap(int key) {
        fFrame({key});
        fFrame({}, {key});
    }
    const void* fButton(int i) const { return buttons[static_cast<size_t>(i)].get(); }

    KC_WIDGET_INPUT io;
    KC_TEXTURE strip, bar, runner, field;
    std::vector<std::unique_ptr<KC_PUSH_BUTTON>> buttons;
    std::unique_ptr<KC_TOGGLE_BUTTON> toggle;
    std::unique_ptr<MAHJONG_SLIDER> slider;
    std::unique_ptr<KC_GUI_LINEBOX> text;
    KC_FOCUS_ORDER order;
    const void* preferred = nullptr;
    bool sliderReported = false, enterSeen = false;
};

}  // namespace

TEST_F(FocusOrder, TheFirstKeyShowsTheRingAndTabStepsInOrder) {
    fFrame();
    EXPECT_EQ(order.focused, nullptr) << "no ring before the keys are used";
    EXPECT_FALSE(order.fRingShown());
    fTap(KEY_TAB);
    EXPECT_TRUE(order.fFocused(fButton(0))) << "the first key shows where the keys start";
    EXPECT_TRUE(order.fRingShown());
    fTap(KEY_TAB);
    EXPECT_TRUE(order.fFocused(fButton(1)));
    io.fDown(KEY_SHIFT);
    fTap(KEY_TAB);
    fTap(KEY_TAB);
    io.fUp(KEY_SHIFT);
    fFrame();
    EXPECT_TRUE(order.fFocused(text.get())) << "Shift+Tab goes back round from the first to the last";
    fTap(KEY_TAB);
    EXPECT_TRUE(order.fFocused(fButton(0))) << "Tab goes round from the last to the first";
}

TEST_F(FocusOrder, ArrowsGoToTheNearestEntryThatWay) {
    preferred = fButton(1);
    fTap(KEY_DOWN);
    ASSERT_TRUE(order.fFocused(fButton(1))) << "the preferred entry comes first";
    const struct {
        int key;
        int from, to;  // button indexes; 5 the toggle, 6 the slider
    } moves[] = {
        {KEY_RIGHT, 1, 2},     {KEY_RIGHT, 2, 2},  // nothing further right
        {KEY_DOWN, 2, 4},                          // straight below
        {KEY_LEFT, 4, 3},                          // across the gap
        {KEY_DOWN, 3, 6},  // the wide slider lies straight below, nearer than the toggle off to the side
        {KEY_UP, 6, 5},        {KEY_UP, 5, 1},  // straight above beats the two nearer ones off to the side
        {KEY_PAD_UP, 3, 0},                     // the D-pad moves like the arrows
        {KEY_PAD_RIGHT, 0, 1},
    };
    auto entry = [this](int i) {
        return i == 5 ? static_cast<const void*>(toggle.get()) : i == 6 ? slider.get() : fButton(i);
    };
    for (const auto& m : moves) {
        order.fFocus(entry(m.from));
        fTap(m.key);
        const void* expected = entry(m.to);
        EXPECT_TRUE(order.fFocused(expected)) << "key " << m.key << " from " << m.from << " to " << m.to;
    }
}

TEST_F(FocusOrder, EnterAndSpaceClickTheFocusedButtonOnceAndAreUsedUp) {
    fTap(KEY_TAB);
    fTap(KEY_TAB);
    fFrame({KEY_ENTER});
    const std::vector<int> clicked = fFrame({}, {KEY_ENTER});
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_FALSE(enterSeen) << "the screen's own Enter does not answer as well";
    EXPECT_TRUE(fFrame().empty()) << "one click per key";
    fFrame({KEY_SPACE});
    EXPECT_EQ(fFrame({}, {KEY_SPACE}), std::vector<int>{1});
    // The toggle is checked and unchecked by the keys as by clicks.
    order.fFocus(toggle.get());
    fFrame({KEY_ENTER});
    EXPECT_EQ(fFrame({}, {KEY_ENTER}), std::vector<int>{5});
    EXPECT_TRUE(toggle->fIsChecked());
    fFrame({KEY_ENTER});
    fFrame({}, {KEY_ENTER});
    EXPECT_FALSE(toggle->fIsChecked());
    // A disabled button takes no click, and the screen's Enter is left alone.
    order.fFocus(fButton(3));
    buttons[3]->fSetState(BUTTON_INERT);
    fFrame({KEY_ENTER});
    EXPECT_TRUE(fFrame({}, {KEY_ENTER}).empty());
    EXPECT_FALSE(enterSeen) << "Enter on a disabled button does nothing at all";
}

TEST_F(FocusOrder, TheFocusFollowsTheMouseAndTheRingShowsWhereItPoints) {
    fTap(KEY_TAB);
    ASSERT_TRUE(order.fRingShown());
    io.fMove(300, 200);
    fFrame();
    EXPECT_TRUE(order.fFocused(fButton(4)));
    EXPECT_TRUE(order.fRingShown()) << "the ring follows the mouse";
    EXPECT_FALSE(KC_FOCUS_ORDER::keysInUse);
    io.fMove(600, 600);
    fFrame();
    EXPECT_TRUE(order.fFocused(fButton(4))) << "pointing at nothing leaves the focus";
    EXPECT_FALSE(order.fRingShown()) << "but the ring shows only while the pointer is on it";
    // Enter and Space are the screen's while no ring shows what they would press.
    for (int key : {KEY_ENTER, KEY_SPACE}) {
        fFrame({key});
        EXPECT_TRUE(fFrame({}, {key}).empty()) << key;
        if (key == KEY_ENTER) EXPECT_TRUE(enterSeen) << "the screen's own Enter answers";
    }
    fTap(KEY_LEFT);
    EXPECT_TRUE(order.fFocused(fButton(3))) << "the keys go on from where the mouse left it";
    EXPECT_TRUE(order.fRingShown());
}

TEST_F(FocusOrder, ASliderTakesLeftAndRightAndReportsTheStep) {
    fTap(KEY_TAB);  // shows the ring first
    order.fFocus(slider.get());
    const float before = slider->fValue();
    fFrame({KEY_RIGHT});
    EXPECT_TRUE(sliderReported) << "the options hear the new volume as at the end of a drag";
    EXPECT_NEAR(slider->fValue(), before + KC_FOCUS_ORDER::SLIDER_STEP, 1e-3);
    fFrame({}, {KEY_RIGHT});
    EXPECT_FALSE(sliderReported);
    EXPECT_TRUE(order.fFocused(slider.get())) << "Left and Right do not move the focus off a slider";
    fTap(KEY_PAD_LEFT);
    EXPECT_NEAR(slider->fValue(), before, 1e-3);
    fFrame({KEY_ENTER});
    fFrame({}, {KEY_ENTER});
    EXPECT_TRUE(enterSeen) << "Enter on a slider is the screen's (its OK)";
    fTap(KEY_DOWN);
    EXPECT_TRUE(order.fFocused(text.get())) << "Down moves on";
}

TEST_F(FocusOrder, ATextEntryKeepsItsKeysAndGetsTheKeyboardWithTheFocus) {
    fTap(KEY_TAB);
    order.fFocus(slider.get());
    fTap(KEY_DOWN);
    ASSERT_TRUE(order.fFocused(text.get()));
    EXPECT_TRUE(text->hot) << "the keys give the entry the keyboard";
    for (int key : {KEY_LEFT, KEY_RIGHT, KEY_PAD_DOWN, KEY_PAD_UP}) {
        fTap(key);
        EXPECT_TRUE(order.fFocused(text.get())) << key << " is the entry's";
    }
    fFrame({KEY_ENTER});
    fFrame({}, {KEY_ENTER});
    EXPECT_TRUE(enterSeen) << "Enter in an entry is the screen's (its OK)";
    fTap(KEY_UP);
    EXPECT_TRUE(order.fFocused(slider.get()));
    EXPECT_FALSE(text->hot) << "and it gives the keyboard up with the focus";
}

TEST_F(FocusOrder, AClickByAKeyThatNobodyTookIsNotKeptForLater) {
    fTap(KEY_TAB);
    fFrame({KEY_ENTER});
    io.fUp(KEY_ENTER);
    order.fBegin();
    for (auto& button : buttons) order.fAdd(*button);
    order.fUpdate();  // the screen does not poll its buttons in this update
    io.fEndUpdate();
    EXPECT_TRUE(fFrame().empty());
}
