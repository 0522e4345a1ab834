#pragma once
// Tree widgets drawn from a five-frame strip: the button (kind 0) and the check box (kind 1). They
// read the left mouse button only and report through their event code and callbacks, which receive
// the widget as their argument. The pressed frame shows from the update after the press.
#include "engine/gui/button_machine.h"
#include "engine/gui/gui_object.h"

namespace KOR {

class KC_GUI_BUTTON5 : public KC_GUI_OBJECT, public KC_BUTTON_MACHINE {
public:
    KC_GUI_BUTTON5(int id, KC_TEXTURE* texture);

    // Every event takes the input, enter and leave as well as press and click. A release off the
    // button clicks and then leaves.
    int fUpdate() override;
    void fDraw() override;
    // The idle, checked and inert states with their frames.
    void fSetState0() { fSetState(BUTTON_IDLE); }
    void fSetState3() { fSetState(BUTTON_CHECKED); }
    void fSetState4() { fSetState(BUTTON_INERT); }

protected:
    KC_GUI_BUTTON5(int id, KC_TEXTURE* texture, const KC_BUTTON_RULES& rules);
    // Runs the machine and sets the event code and the hot flag from what it did; its bits.
    int fStepAndReport();
};

// A check box: a click checks it (BUTTON_CHECKED) and the next one unchecks it, also when released
// off the box; both invoke onClick, the toggle callback. Enter and leave are reported but do not take
// the input.
class KC_GUI_CHECKBOX5 : public KC_GUI_BUTTON5 {
public:
    KC_GUI_CHECKBOX5(int id, KC_TEXTURE* texture);

    int fUpdate() override;
    void fDraw() override;
    void fSetSize(int width, int height) override;
    bool fIsChecked() const { return state == BUTTON_CHECKED; }
};

}  // namespace KOR
