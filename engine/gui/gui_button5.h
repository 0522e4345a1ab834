#pragma once
// Tree widgets drawn from a five-frame strip: the button (kind 0) and the check box (kind 1). They
// report through their event code and callbacks, which receive the widget as their argument.
#include "engine/gui/gui_object.h"
#include "engine/gui/button_face.h"
#include "engine/gui/hit_shape.h"

namespace KOR {

class KC_SPRITE;

class KC_GUI_BUTTON5 : public KC_GUI_OBJECT {
public:
    KC_GUI_BUTTON5(int id, KC_TEXTURE* texture);
    ~KC_GUI_BUTTON5() override;

    // Enter and leave take the input as well as press and click.
    int fUpdate() override;
    void fDraw() override;
    // The idle, checked and inert states with their frames.
    void fSetState0() { fSetState(BUTTON_IDLE); }
    void fSetState3() { fSetState(BUTTON_CHECKED); }
    void fSetState4() { fSetState(BUTTON_INERT); }

    bool latch = false;
    int state = 0;
    KC_SPRITE* sprite = nullptr;
    KC_HIT_SHAPE shape;
    KC_CALLBACK* onEnter = nullptr;
    KC_CALLBACK* onLeave = nullptr;
    KC_CALLBACK* onPress = nullptr;
    KC_CALLBACK* onClick = nullptr;

protected:
    void fSetState(int newState);
    bool fOver() const;
    // Pointer leaves: idle, latch cleared, leave reported.
    void fLeave();
    // Pointer arrives: hover state, enter reported.
    void fEnter();
    // Left button goes down over it: latched, press reported; moves to pressedState unless 0.
    void fPress(int pressedState);
    // The latched button came up: shows state, click reported.
    void fClick(int newState);
};

// A check box: a click checks it (BUTTON_CHECKED) and the next one unchecks it; both invoke onClick, the
// toggle callback. Enter and leave are reported but do not take the input.
class KC_GUI_CHECKBOX5 : public KC_GUI_BUTTON5 {
public:
    KC_GUI_CHECKBOX5(int id, KC_TEXTURE* texture);

    int fUpdate() override;
    void fDraw() override;
    void fSetSize(int width, int height) override;
    bool fIsChecked() const { return state == BUTTON_CHECKED; }

    bool overWhileChecked = false;

private:
    int fHover(bool over);
};

}  // namespace KOR
