#pragma once
// What every five-frame button has in common (KC_PUSH_BUTTON, KC_TOGGLE_BUTTON and the tree's
// KC_GUI_BUTTON5 and KC_GUI_CHECKBOX5): the face sprite, the hit shape, the callbacks, and the one
// state machine that moves them between idle, over, pressed, checked and inert. The kinds differ on
// purpose in a few places; each difference is one field of KC_BUTTON_RULES, and every kind runs the
// machine under rules of its own.
#include "engine/gui/button_face.h"
#include "engine/gui/hit_shape.h"

namespace KOR {

struct KC_CALLBACK;
class KC_SPRITE;

struct KC_BUTTON_RULES {
    // The right mouse button presses as well, and its release invokes the right click.
    bool rightButton = false;
    // The pointer's arrival invokes enter.
    bool reportsEnter = false;
    // A left press that arrives together with the pointer presses at once.
    bool pressFromIdle = false;
    // Changes made in the idle state show from the next update.
    bool idleFrameLags = false;
    // The pressed frame shows from the next update.
    bool pressFrameLags = false;
    // A click checks the button and the next one unchecks it. Otherwise the checked state is the
    // disabled look and ignores the pointer like the inert one.
    bool checkable = false;
    // While pressed only leaving and releasing count, leaving first: a release off the button never
    // clicks, and the other mouse button cannot join the press. Otherwise a release completes the
    // click wherever the pointer is, and the pressed state hovers like the over state.
    bool cancelOnLeave = false;
    // After the click that ends a press the same update goes on as in the over state, so a release
    // off the button clicks and then leaves.
    bool hoverAfterClick = false;
};

// What one step did, as bits, for the owner's result code and events.
enum KC_BUTTON_STEP : int {
    STEP_ENTERED = 1,
    STEP_LEFT = 2,
    STEP_PRESSED = 4,
    STEP_CLICKED = 8,  // also a gesture of both mouse buttons ending quietly at its first release
};

class KC_BUTTON_MACHINE {
public:
    explicit KC_BUTTON_MACHINE(const KC_BUTTON_RULES& rules) : _rules(rules) {}
    // Hands the face's texture back through the image-released slot.
    ~KC_BUTTON_MACHINE();
    KC_BUTTON_MACHINE(const KC_BUTTON_MACHINE&) = delete;
    KC_BUTTON_MACHINE& operator=(const KC_BUTTON_MACHINE&) = delete;

    // Sets the state and shows its frame.
    void fSetState(int newState);
    // Whether a click would be taken now: not inert, and not the disabled look of a button that
    // cannot be checked.
    bool fTakesClicks() const;

    bool overWhileChecked = false;  // checked, with the pointer over it
    bool leftLatch = false;
    bool rightLatch = false;
    int state = BUTTON_IDLE;
    KC_SPRITE* sprite = nullptr;  // owned
    KC_HIT_SHAPE shape;
    KC_CALLBACK* onEnter = nullptr;
    KC_CALLBACK* onLeave = nullptr;
    KC_CALLBACK* onPress = nullptr;
    KC_CALLBACK* onClick = nullptr;
    KC_CALLBACK* onRightClick = nullptr;
    // What the callbacks receive; null passes each callback its own user pointer.
    void* callbackArgument = nullptr;
    // Set by the keyboard's focus (KC_FOCUS_ORDER): the next update completes a click as the mouse
    // would, wherever the pointer is.
    bool keyClicked = false;

protected:
    // One update against the current pointer and mouse buttons; the KC_BUTTON_STEP bits of what
    // happened. Inert states, and the checked state of a button that cannot be checked, change
    // nothing.
    int fStep();

private:
    int fKeyClick();
    void fReport(int what, KC_CALLBACK* callback);
    void fLeave();
    void fPress(bool& latch);
    // Presses of the mouse buttons the rules read.
    void fTakePresses();
    // The over state's handling: leaving, or presses.
    void fHover(bool over);
    // A release of a latched mouse button; true when it completed a click.
    bool fRelease();
    bool fComplete(bool& latch, bool otherLatch, KC_CALLBACK* callback);

    KC_BUTTON_RULES _rules;
    int _happened = 0;
};

}  // namespace KOR
