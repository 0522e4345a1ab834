#pragma once
// The five-frame button every game screen creates and polls once per frame. Not a tree widget: its
// owner looks at the result of fUpdate (CLICKED is a completed click) and plays the click sound itself.
// States and frames are KC_BUTTON_STATE's; BUTTON_CHECKED and BUTTON_INERT ignore the pointer
// (BUTTON_CHECKED is the screens' disabled look). Leaving the button while it is pressed cancels the click.
// The pointer's arrival shows in fUpdate's result only: onEnter is never invoked.
#include <memory>

#include "engine/core/result_codes.h"
#include "engine/gui/button_machine.h"
#include "engine/math/transform.h"

namespace KOR {

struct KC_TEXTURE;

class KC_PUSH_BUTTON : public KC_BUTTON_MACHINE {
public:
    static constexpr int CLICKED = RESULT_CLICKED;

    // node null: the button makes its own. width or height 0: one frame of the texture. A circle's
    // height defaults to its width, and its radius is half the width.
    KC_PUSH_BUTTON(KC_TEXTURE* texture, KC_TRANSFORM* node = nullptr, int shapeKind = KC_HIT_SHAPE::RECTANGLE,
                   int width = 0, int height = 0);
    // Loads the texture through the render device.
    KC_PUSH_BUTTON(const char* textureName, KC_TRANSFORM* node = nullptr, int shapeKind = KC_HIT_SHAPE::RECTANGLE,
                   int width = 0, int height = 0);
    ~KC_PUSH_BUTTON();
    KC_PUSH_BUTTON(const KC_PUSH_BUTTON&) = delete;
    KC_PUSH_BUTTON& operator=(const KC_PUSH_BUTTON&) = delete;

    // CLICKED a click or right click completed now; 2 a press began from idle; 1 the pointer arrived
    // from idle; 0 otherwise.
    int fUpdate();
    // Back to idle.
    void fEnable() { fSetState(BUTTON_IDLE); }
    void fDraw();

    KC_TRANSFORM* node = nullptr;

private:
    void fBuild(KC_TEXTURE* texture, KC_TRANSFORM* givenNode, int shapeKind, int width, int height);
    std::unique_ptr<KC_TRANSFORM> _ownNode;  // the node it made when given none
};

}  // namespace KOR
