// The idle/over/pressed/checked/inert behaviour of the four five-frame buttons (push, toggle, the
// tree's button and check box), one event sequence per row: where the pointer is, which mouse
// buttons go down and up, and what the button returns, shows and reports after that update.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/gui_button5.h"
#include "engine/gui/push_button.h"
#include "engine/gui/toggle_button.h"
#include "engine/render/texture.h"
#include "tests/gui/widget_input.h"

using namespace KOR;

namespace {

enum KC_KIND { PUSH, TOGGLE, TREE_BUTTON, TREE_CHECKBOX };
const char* const KIND_NAMES[] = {"Push", "Toggle", "TreeButton", "TreeCheckBox"};

constexpr int ON_BUTTON = 100, OFF_BUTTON = 300;  // pointer positions on and off a button at (100, 100)
constexpr int IN = 1, OUT = 0;
constexpr int L = 1, R = 2;  // mouse buttons, as bits of the down and up columns
constexpr int NO = -1;       // no owner action / not checked
constexpr int C = RESULT_CLICKED;

// The callbacks invoked during one update, in order: e enter, l leave, p press, c click, r right
// click; and the argument the last one received.
std::string gTrail;
void* gArgument;
template <char LETTER>
void fRecord(void* argument) {
    gTrail += LETTER;
    gArgument = argument;
}

struct KC_STEP {
    int set;       // the owner sets this state before the update, or NO
    int pointer;   // IN or OUT
    int down, up;  // mouse buttons going down and up in this update
    int result;    // what the update returns
    int state;
    int frame;          // the frame the sprite shows afterwards
    const char* calls;  // callbacks invoked, in order
    int event = 0;      // the tree widgets' event code (0 for push and toggle)
    int overWhileChecked = NO;
};

struct KC_CASE {
    const char* name;
    KC_KIND kind;
    std::vector<KC_STEP> steps;
};

// One of the four kinds, built on a 250 x 40 strip at (ON_BUTTON, ON_BUTTON) with every callback recorded.
class KC_ANY_BUTTON {
public:
    KC_ANY_BUTTON(KC_KIND kind, KC_TEXTURE* strip) : _kind(kind) {
        switch (kind) {
        case PUSH:
            _push = std::make_unique<KC_PUSH_BUTTON>(strip);
            _push->node->fSetPosition(ON_BUTTON, ON_BUTTON);
            fConnect(*_push, &_push->onRightClick);
            break;
        case TOGGLE:
            _toggle = std::make_unique<KC_TOGGLE_BUTTON>(strip);
            _toggle->node.fSetPosition(ON_BUTTON, ON_BUTTON);
            fConnect(*_toggle, &_toggle->onRightClick);
            break;
        case TREE_BUTTON:
        case TREE_CHECKBOX:
            _tree.reset(kind == TREE_BUTTON ? new KC_GUI_BUTTON5(1, strip) : new KC_GUI_CHECKBOX5(2, strip));
            _tree->fSetPosition(ON_BUTTON, ON_BUTTON);
            fConnect(*_tree, nullptr);
            break;
        }
    }
    int fUpdate() {
        if (_push) return _push->fUpdate();
        if (_toggle) return _toggle->fUpdate();
        return _tree->fUpdate();
    }
    // The owner's way of setting each kind's state.
    void fSet(int state) {
        if (_push) return state == BUTTON_IDLE ? _push->fEnable() : _push->fSetState(state);
        if (_toggle) return _toggle->fSetState(state);
        if (state == BUTTON_CHECKED) return _tree->fSetState3();
        if (state == BUTTON_INERT) return _tree->fSetState4();
        _tree->fSetState0();
    }
    int fState() const { return _push ? _push->state : _toggle ? _toggle->state : _tree->state; }
    int fFrame() const { return fShownFrame(_push ? _push->sprite : _toggle ? _toggle->sprite : _tree->sprite); }
    int fEvent() const { return _tree ? _tree->event : 0; }
    bool fOverWhileChecked() const {
        if (_toggle) return _toggle->overWhileChecked;
        if (_kind == TREE_CHECKBOX) return static_cast<KC_GUI_CHECKBOX5*>(_tree.get())->overWhileChecked;
        return false;
    }
    // Tree widgets pass themselves to their callbacks; push and toggle buttons pass nothing.
    void* fExpectedArgument() const { return _tree.get(); }

private:
    template <typename BUTTON>
    void fConnect(BUTTON& button, KC_CALLBACK** rightClick) {
        button.onEnter = &_enter;
        button.onLeave = &_leave;
        button.onPress = &_press;
        button.onClick = &_click;
        if (rightClick) *rightClick = &_rightClick;
    }

    KC_KIND _kind;
    std::unique_ptr<KC_PUSH_BUTTON> _push;
    std::unique_ptr<KC_TOGGLE_BUTTON> _toggle;
    std::unique_ptr<KC_GUI_BUTTON5> _tree;
    KC_CALLBACK _enter{nullptr, "enter", &fRecord<'e'>};
    KC_CALLBACK _leave{nullptr, "leave", &fRecord<'l'>};
    KC_CALLBACK _press{nullptr, "press", &fRecord<'p'>};
    KC_CALLBACK _click{nullptr, "click", &fRecord<'c'>};
    KC_CALLBACK _rightClick{nullptr, "right click", &fRecord<'r'>};
};

// Columns: set, pointer, down, up -> result, state, frame, calls [, event [, over while checked]].
const KC_CASE CASES[] = {
    // Push buttons: no enter callback, 1 when the pointer arrives and 2 when a press arrives with it,
    // the idle state's changes show from the next update, and leaving cancels a press.
    {"Hover",
     PUSH,
     {{NO, OUT, 0, 0, 0, 0, 0, ""},
      {NO, IN, 0, 0, 1, 1, 0, ""},
      {NO, IN, 0, 0, 0, 1, 1, ""},
      {NO, OUT, 0, 0, 0, 0, 0, "l"},
      {NO, OUT, 0, 0, 0, 0, 0, ""}}},
    {"Click",
     PUSH,
     {{NO, IN, 0, 0, 1, 1, 0, ""},
      {NO, IN, L, 0, 0, 2, 2, "p"},
      {NO, IN, 0, 0, 0, 2, 2, ""},
      {NO, IN, 0, L, C, 1, 1, "c"},
      {NO, OUT, 0, 0, 0, 0, 0, "l"}}},
    {"PressArrivingWithThePointer",
     PUSH,
     {{NO, IN, L, 0, 2, 2, 0, "p"}, {NO, IN, 0, 0, 0, 2, 2, ""}, {NO, IN, 0, L, C, 1, 1, "c"}}},
    {"RightPressArrivingWithThePointerIsIgnored",
     PUSH,
     {{NO, IN, R, 0, 1, 1, 0, ""}, {NO, IN, 0, 0, 0, 1, 1, ""}, {NO, IN, 0, R, 0, 1, 1, ""}}},
    {"ReleaseOffTheButtonCancels",
     PUSH,
     {{NO, IN, 0, 0, 1, 1, 0, ""},
      {NO, IN, L, 0, 0, 2, 2, "p"},
      {NO, OUT, 0, L, 0, 0, 0, "l"},
      {NO, IN, 0, 0, 1, 1, 0, ""}}},
    {"LeavingWhilePressedCancels",
     PUSH,
     {{NO, IN, L, 0, 2, 2, 0, "p"},
      {NO, OUT, 0, 0, 0, 0, 0, "l"},
      {NO, IN, 0, 0, 1, 1, 0, ""},
      {NO, IN, 0, L, 0, 1, 1, ""}}},
    {"RightClick", PUSH, {{NO, IN, 0, 0, 1, 1, 0, ""}, {NO, IN, R, 0, 0, 2, 2, "p"}, {NO, IN, 0, R, C, 1, 1, "r"}}},
    {"BothButtonsLeftUpFirst",
     PUSH,
     {{NO, IN, 0, 0, 1, 1, 0, ""},
      {NO, IN, L | R, 0, 0, 2, 2, "pp"},
      {NO, IN, 0, L, C, 2, 2, ""},
      {NO, IN, 0, 0, 0, 2, 2, ""},
      {NO, IN, 0, R, C, 1, 1, "r"}}},
    {"BothButtonsRightUpFirst",
     PUSH,
     {{NO, IN, 0, 0, 1, 1, 0, ""},
      {NO, IN, L | R, 0, 0, 2, 2, "pp"},
      {NO, IN, 0, R, C, 2, 2, ""},
      {NO, IN, 0, L, C, 1, 1, "c"}}},
    {"RightCannotJoinALeftPress",
     PUSH,
     {{NO, IN, 0, 0, 1, 1, 0, ""},
      {NO, IN, L, 0, 0, 2, 2, "p"},
      {NO, IN, R, 0, 0, 2, 2, ""},
      {NO, IN, 0, L, C, 1, 1, "c"},
      {NO, IN, 0, R, 0, 1, 1, ""}}},
    {"DisabledAndInertIgnoreThePointer",
     PUSH,
     {{NO, IN, 0, 0, 1, 1, 0, ""},
      {BUTTON_CHECKED, IN, L, 0, 0, 3, 3, ""},
      {NO, IN, 0, L, 0, 3, 3, ""},
      {NO, OUT, 0, 0, 0, 3, 3, ""},
      {BUTTON_INERT, IN, L, 0, 0, 4, 4, ""},
      {NO, IN, 0, L, 0, 4, 4, ""},
      {NO, OUT, 0, 0, 0, 4, 4, ""},
      {BUTTON_IDLE, IN, 0, 0, 1, 1, 0, ""}}},

    // Toggle buttons: enter is reported and shown at once, a press needs the over state, a click
    // checks and the next one unchecks, and a release off the button still completes the click.
    {"Hover",
     TOGGLE,
     {{NO, OUT, 0, 0, 0, 0, 0, ""},
      {NO, IN, 0, 0, 0, 1, 1, "e"},
      {NO, IN, 0, 0, 0, 1, 1, ""},
      {NO, OUT, 0, 0, 0, 0, 0, "l"},
      {NO, OUT, 0, 0, 0, 0, 0, ""}}},
    {"CheckAndUncheck",
     TOGGLE,
     {{NO, IN, 0, 0, 0, 1, 1, "e"},
      {NO, IN, L, 0, 0, 2, 2, "p"},
      {NO, IN, 0, 0, 0, 2, 2, ""},
      {NO, IN, 0, L, C, 3, 3, "c", 0, false},
      {NO, IN, 0, 0, 0, 3, 3, "", 0, true},
      {NO, OUT, 0, 0, 0, 3, 3, "", 0, false},
      {NO, IN, 0, 0, 0, 3, 3, "", 0, true},
      {NO, IN, L, 0, 0, 3, 3, "p", 0, true},
      {NO, IN, 0, L, C, 1, 1, "c"},
      {NO, OUT, 0, 0, 0, 0, 0, "l"}}},
    {"PressArrivingWithThePointerOnlyEnters",
     TOGGLE,
     {{NO, IN, L, 0, 0, 1, 1, "e"}, {NO, IN, 0, 0, 0, 1, 1, ""}, {NO, IN, 0, L, 0, 1, 1, ""}}},
    {"ReleaseOffTheButtonStillChecks",
     TOGGLE,
     {{NO, IN, 0, 0, 0, 1, 1, "e"},
      {NO, IN, L, 0, 0, 2, 2, "p"},
      {NO, OUT, 0, L, C, 3, 3, "c"},
      {NO, OUT, 0, 0, 0, 3, 3, "", 0, false}}},
    {"LeavingWhilePressedCancels",
     TOGGLE,
     {{NO, IN, 0, 0, 0, 1, 1, "e"},
      {NO, IN, L, 0, 0, 2, 2, "p"},
      {NO, OUT, 0, 0, 0, 0, 0, "l"},
      {NO, OUT, 0, L, 0, 0, 0, ""},
      {NO, IN, 0, 0, 0, 1, 1, "e"}}},
    {"RightClickChecksAndUnchecks",
     TOGGLE,
     {{NO, IN, 0, 0, 0, 1, 1, "e"},
      {NO, IN, R, 0, 0, 2, 2, "p"},
      {NO, IN, 0, R, C, 3, 3, "r"},
      {NO, IN, R, 0, 0, 3, 3, "p", 0, true},
      {NO, IN, 0, R, C, 1, 1, "r"}}},
    {"BothButtonsCheckQuietlyThenUncheck",
     TOGGLE,
     {{NO, IN, 0, 0, 0, 1, 1, "e"},
      {NO, IN, L | R, 0, 0, 2, 2, "pp"},
      {NO, IN, 0, L, C, 3, 3, ""},
      {NO, IN, 0, 0, 0, 3, 3, "", 0, true},
      {NO, IN, 0, R, C, 1, 1, "r"}}},
    {"RightJoinsALeftPress",
     TOGGLE,
     {{NO, IN, 0, 0, 0, 1, 1, "e"},
      {NO, IN, L, 0, 0, 2, 2, "p"},
      {NO, IN, R, 0, 0, 2, 2, "p"},
      {NO, IN, 0, L, C, 3, 3, ""},
      {NO, IN, 0, R, C, 1, 1, "r"}}},
    {"CheckedByTheOwner",
     TOGGLE,
     {{BUTTON_CHECKED, IN, 0, 0, 0, 3, 3, "", 0, true},
      {NO, IN, L, 0, 0, 3, 3, "p", 0, true},
      {NO, OUT, 0, 0, 0, 3, 3, "", 0, false},
      {NO, OUT, 0, L, 0, 3, 3, ""},
      {NO, IN, L, 0, 0, 3, 3, "p", 0, true},
      {NO, OUT, 0, L, C, 1, 1, "c"},
      {NO, OUT, 0, 0, 0, 0, 0, "l"},
      {BUTTON_CHECKED, IN, 0, 0, 0, 3, 3, "", 0, true},
      {BUTTON_IDLE, IN, 0, 0, 0, 1, 1, "e"}}},
    {"Inert",
     TOGGLE,
     {{BUTTON_INERT, IN, L, 0, 0, 4, 4, ""}, {NO, IN, 0, L, 0, 4, 4, ""}, {NO, OUT, 0, 0, 0, 4, 4, ""}}},

    // The tree's button: left button only; every event takes the input; the pressed frame shows
    // from the next update; a release off the button clicks and then leaves.
    {"Hover",
     TREE_BUTTON,
     {{NO, OUT, 0, 0, 0, 0, 0, ""},
      {NO, IN, 0, 0, 1, 1, 1, "e", GUI_EVENT_ENTER},
      {NO, IN, 0, 0, 0, 1, 1, ""},
      {NO, OUT, 0, 0, 1, 0, 0, "l", GUI_EVENT_LEAVE},
      {NO, OUT, 0, 0, 0, 0, 0, ""}}},
    {"Click",
     TREE_BUTTON,
     {{NO, IN, 0, 0, 1, 1, 1, "e", GUI_EVENT_ENTER},
      {NO, IN, L, 0, 1, 2, 1, "p", GUI_EVENT_PRESS},
      {NO, IN, 0, 0, 0, 2, 2, ""},
      {NO, IN, 0, L, 1, 1, 1, "c", GUI_EVENT_CLICK},
      {NO, OUT, 0, 0, 1, 0, 0, "l", GUI_EVENT_LEAVE}}},
    {"PressArrivingWithThePointerOnlyEnters",
     TREE_BUTTON,
     {{NO, IN, L, 0, 1, 1, 1, "e", GUI_EVENT_ENTER}, {NO, IN, 0, L, 0, 1, 1, ""}}},
    {"ReleaseOffTheButtonClicksThenLeaves",
     TREE_BUTTON,
     {{NO, IN, 0, 0, 1, 1, 1, "e", GUI_EVENT_ENTER},
      {NO, IN, L, 0, 1, 2, 1, "p", GUI_EVENT_PRESS},
      {NO, OUT, 0, L, 1, 0, 0, "cl", GUI_EVENT_LEAVE}}},
    {"LeavingWhilePressedCancels",
     TREE_BUTTON,
     {{NO, IN, 0, 0, 1, 1, 1, "e", GUI_EVENT_ENTER},
      {NO, IN, L, 0, 1, 2, 1, "p", GUI_EVENT_PRESS},
      {NO, OUT, 0, 0, 1, 0, 0, "l", GUI_EVENT_LEAVE},
      {NO, OUT, 0, L, 0, 0, 0, ""},
      {NO, IN, 0, 0, 1, 1, 1, "e", GUI_EVENT_ENTER}}},
    {"RightButtonIsIgnored",
     TREE_BUTTON,
     {{NO, IN, 0, 0, 1, 1, 1, "e", GUI_EVENT_ENTER},
      {NO, IN, R, 0, 0, 1, 1, ""},
      {NO, IN, 0, R, 0, 1, 1, ""},
      {NO, IN, L | R, 0, 1, 2, 1, "p", GUI_EVENT_PRESS},
      {NO, IN, 0, R, 0, 2, 2, ""},
      {NO, IN, 0, L, 1, 1, 1, "c", GUI_EVENT_CLICK}}},
    {"CheckedAndInertIgnoreThePointer",
     TREE_BUTTON,
     {{NO, IN, 0, 0, 1, 1, 1, "e", GUI_EVENT_ENTER},
      {BUTTON_CHECKED, IN, L, 0, 0, 3, 3, ""},
      {NO, OUT, 0, L, 0, 3, 3, ""},
      {BUTTON_INERT, IN, L, 0, 0, 4, 4, ""},
      {NO, IN, 0, L, 0, 4, 4, ""},
      {BUTTON_IDLE, IN, 0, 0, 1, 1, 1, "e", GUI_EVENT_ENTER}}},

    // The tree's check box: left button only; enter and leave are reported without taking the
    // input; press and click take it; a release off the box still toggles it.
    {"Hover",
     TREE_CHECKBOX,
     {{NO, OUT, 0, 0, 0, 0, 0, ""},
      {NO, IN, 0, 0, 0, 1, 1, "e", GUI_EVENT_ENTER},
      {NO, IN, 0, 0, 0, 1, 1, ""},
      {NO, OUT, 0, 0, 0, 0, 0, "l", GUI_EVENT_LEAVE}}},
    {"CheckAndUncheck",
     TREE_CHECKBOX,
     {{NO, IN, 0, 0, 0, 1, 1, "e", GUI_EVENT_ENTER},
      {NO, IN, L, 0, 1, 2, 1, "p", GUI_EVENT_PRESS},
      {NO, IN, 0, 0, 0, 2, 2, ""},
      {NO, IN, 0, L, 1, 3, 3, "c", GUI_EVENT_CLICK, false},
      {NO, IN, 0, 0, 0, 3, 3, "", 0, true},
      {NO, OUT, 0, 0, 0, 3, 3, "", 0, false},
      {NO, IN, 0, 0, 0, 3, 3, "", 0, true},
      {NO, IN, L, 0, 1, 3, 3, "p", GUI_EVENT_PRESS, true},
      {NO, IN, 0, L, 1, 1, 1, "c", GUI_EVENT_CLICK},
      {NO, OUT, 0, 0, 0, 0, 0, "l", GUI_EVENT_LEAVE}}},
    {"ReleaseOffTheBoxStillChecks",
     TREE_CHECKBOX,
     {{NO, IN, 0, 0, 0, 1, 1, "e", GUI_EVENT_ENTER},
      {NO, IN, L, 0, 1, 2, 1, "p", GUI_EVENT_PRESS},
      {NO, OUT, 0, L, 1, 3, 3, "c", GUI_EVENT_CLICK},
      {NO, OUT, 0, 0, 0, 3, 3, "", 0, false}}},
    {"LeavingWhilePressedCancels",
     TREE_CHECKBOX,
     {{NO, IN, 0, 0, 0, 1, 1, "e", GUI_EVENT_ENTER},
      {NO, IN, L, 0, 1, 2, 1, "p", GUI_EVENT_PRESS},
      {NO, OUT, 0, 0, 0, 0, 0, "l", GUI_EVENT_LEAVE},
      {NO, OUT, 0, L, 0, 0, 0, ""}}},
    {"LeavingTheCheckedBoxWhilePressedCancels",
     TREE_CHECKBOX,
     {{BUTTON_CHECKED, IN, 0, 0, 0, 3, 3, "", 0, true},
      {NO, IN, L, 0, 1, 3, 3, "p", GUI_EVENT_PRESS, true},
      {NO, OUT, 0, 0, 0, 3, 3, "", 0, false},
      {NO, OUT, 0, L, 0, 3, 3, ""},
      {NO, IN, R, 0, 0, 3, 3, "", 0, true},
      {NO, IN, 0, R, 0, 3, 3, ""}}},
    {"RightButtonIsIgnored",
     TREE_CHECKBOX,
     {{NO, IN, 0, 0, 0, 1, 1, "e", GUI_EVENT_ENTER}, {NO, IN, R, 0, 0, 1, 1, ""}, {NO, IN, 0, R, 0, 1, 1, ""}}},
    {"Inert",
     TREE_CHECKBOX,
     {{BUTTON_INERT, IN, L, 0, 0, 4, 4, ""}, {NO, IN, 0, L, 0, 4, 4, ""}, {NO, OUT, 0, 0, 0, 4, 4, ""}}},
};

class ButtonStates : public ::testing::TestWithParam<KC_CASE> {
protected:
    void SetUp() override {
        strip.size = {250, 40};  // five 50 x 40 frames
        io.fMove(OFF_BUTTON, OFF_BUTTON);
    }
    KC_WIDGET_INPUT io;
    KC_TEXTURE strip;
};

TEST_P(ButtonStates, FollowTheirRowStepByStep) {
    const KC_CASE& c = GetParam();
    KC_ANY_BUTTON button(c.kind, &strip);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const KC_STEP& s = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        if (s.set != NO) button.fSet(s.set);
        io.fMove(s.pointer == IN ? ON_BUTTON : OFF_BUTTON, ON_BUTTON);
        for (int key : {KEY_LEFT_BUTTON, KEY_RIGHT_BUTTON}) {
            if (s.down & key) io.fDown(key);
            if (s.up & key) io.fUp(key);
        }
        gTrail.clear();
        gArgument = &gTrail;  // neither null nor a widget: shows whether a callback ran
        EXPECT_EQ(io.fStep([&] { return button.fUpdate(); }), s.result);
        EXPECT_EQ(button.fState(), s.state);
        EXPECT_EQ(button.fFrame(), s.frame);
        EXPECT_EQ(gTrail, s.calls);
        if (!gTrail.empty()) { EXPECT_EQ(gArgument, button.fExpectedArgument()); }
        EXPECT_EQ(button.fEvent(), s.event);
        if (s.overWhileChecked != NO) { EXPECT_EQ(button.fOverWhileChecked(), s.overWhileChecked != 0); }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonStates, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<KC_CASE>& info) {
                             return std::string(KIND_NAMES[info.param.kind]) + info.param.name;
                         });

}  // namespace
