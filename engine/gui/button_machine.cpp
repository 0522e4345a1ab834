#include "engine/gui/button_machine.h"

#include "engine/core/callback.h"
#include "engine/core/key_codes.h"
#include "engine/gui/gui_object.h"
#include "engine/scene/sprite.h"

namespace KOR {

KC_BUTTON_MACHINE::~KC_BUTTON_MACHINE() {
    fReleaseTexture(sprite->texture);
    delete sprite;
}

void KC_BUTTON_MACHINE::fSetState(int newState) {
    state = newState;
    fShowFrame(sprite, newState);
}

void KC_BUTTON_MACHINE::fReport(int what, KC_CALLBACK* callback) {
    _happened |= what;
    fInvoke(callback, callbackArgument);
}

void KC_BUTTON_MACHINE::fLeave() {
    state = BUTTON_IDLE;
    // Dropping the latches means a later release finds no press to complete.
    leftLatch = rightLatch = overWhileChecked = false;
    fReport(STEP_LEFT, onLeave);
}

void KC_BUTTON_MACHINE::fPress(bool& latch) {
    latch = true;
    if (state != BUTTON_CHECKED) state = BUTTON_PRESSED;  // a checked button stays checked while pressed
    fReport(STEP_PRESSED, onPress);
}

void KC_BUTTON_MACHINE::fTakePresses() {
    if (fWentDown(KEY_LEFT_BUTTON)) fPress(leftLatch);
    if (_rules.rightButton && fWentDown(KEY_RIGHT_BUTTON)) fPress(rightLatch);
}

void KC_BUTTON_MACHINE::fHover(bool over) {
    if (over)
        fTakePresses();
    else
        fLeave();
}

bool KC_BUTTON_MACHINE::fRelease() {
    if (leftLatch && fWentUp(KEY_LEFT_BUTTON)) return fComplete(leftLatch, rightLatch, onClick);
    if (rightLatch && fWentUp(KEY_RIGHT_BUTTON)) return fComplete(rightLatch, leftLatch, onRightClick);
    return false;
}

bool KC_BUTTON_MACHINE::fComplete(bool& latch, bool otherLatch, KC_CALLBACK* callback) {
    latch = false;
    // A click toggles a checkable button: from PRESSED it becomes checked, and from CHECKED it
    // goes to OVER, unchecked.
    const int target = state == BUTTON_PRESSED && _rules.checkable ? BUTTON_CHECKED : BUTTON_OVER;
    // With the other mouse button still down the gesture ends quietly here, in a state that still
    // watches for that button's release; its release then reports the click.
    fSetState(otherLatch && target == BUTTON_OVER ? state : target);
    // Set even when the other latch holds the callback back.
    _happened |= STEP_CLICKED;
    if (!otherLatch) fInvoke(callback, callbackArgument);
    return true;
}

bool KC_BUTTON_MACHINE::fTakesClicks() const {
    return state != BUTTON_INERT && (state != BUTTON_CHECKED || _rules.checkable);
}

int KC_BUTTON_MACHINE::fKeyClick() {
    keyClicked = false;
    if (!fTakesClicks()) return 0;
    leftLatch = rightLatch = false;
    // A checkable button toggles as a click does; the others show the pointer-over face, which the
    // next update takes back when the pointer is elsewhere.
    fSetState(_rules.checkable && state != BUTTON_CHECKED ? BUTTON_CHECKED : BUTTON_OVER);
    _happened = STEP_CLICKED;
    fInvoke(onClick, callbackArgument);
    return _happened;
}

int KC_BUTTON_MACHINE::fStep() {
    _happened = 0;
    if (keyClicked) return fKeyClick();
    const bool over = shape.fHit(fMouseX(), fMouseY());
    const int before = state;
    switch (state) {
    case BUTTON_IDLE:
        if (!over) break;
        state = BUTTON_OVER;
        fReport(STEP_ENTERED, _rules.reportsEnter ? onEnter : nullptr);
        if (_rules.pressFromIdle && fWentDown(KEY_LEFT_BUTTON)) fPress(leftLatch);
        break;
    case BUTTON_OVER: fHover(over); break;
    case BUTTON_PRESSED:
        if (_rules.cancelOnLeave) {
            if (!over) fLeave();
            fRelease();
        } else if (!fRelease() || _rules.hoverAfterClick) {
            fHover(over);
        }
        break;
    case BUTTON_CHECKED:
        if (!_rules.checkable) return 0;
        if (fRelease()) break;
        if (over) {
            overWhileChecked = true;
            fTakePresses();
        } else {
            overWhileChecked = leftLatch = rightLatch = false;
        }
        break;
    default: return 0;  // inert: keeps its frame until the owner sets another state
    }
    const bool lags =
        (before == BUTTON_IDLE && _rules.idleFrameLags) || ((_happened & STEP_PRESSED) && _rules.pressFrameLags);
    if (!lags) fShowFrame(sprite, state);
    return _happened;
}

}  // namespace KOR
