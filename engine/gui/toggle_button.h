#pragma once
// A five-frame button that stays checked (BUTTON_CHECKED) after a click and unchecks on the next one.
// Polled by its owner like KC_PUSH_BUTTON; always a one-frame rectangle on a node of its own. The
// owner checks it with fSetState(BUTTON_CHECKED) and unchecks it with fSetState(BUTTON_IDLE).
#include "engine/core/result_codes.h"
#include "engine/gui/button_machine.h"
#include "engine/math/transform.h"

namespace KOR {

struct KC_TEXTURE;

class KC_TOGGLE_BUTTON : public KC_BUTTON_MACHINE {
public:
    static constexpr int CLICKED = RESULT_CLICKED;

    explicit KC_TOGGLE_BUTTON(KC_TEXTURE* texture);
    // Loads the texture through the render device.
    explicit KC_TOGGLE_BUTTON(const char* textureName);
    KC_TOGGLE_BUTTON(const KC_TOGGLE_BUTTON&) = delete;
    KC_TOGGLE_BUTTON& operator=(const KC_TOGGLE_BUTTON&) = delete;

    // CLICKED when a click or right click completed (checking or unchecking), 0 otherwise.
    int fUpdate();
    bool fIsChecked() const { return state == BUTTON_CHECKED; }
    void fDraw();

    KC_TRANSFORM node;

private:
    void fBuild(KC_TEXTURE* texture);
};

}  // namespace KOR
