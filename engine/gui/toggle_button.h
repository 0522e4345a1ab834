#pragma once
// A five-frame button that stays checked (BUTTON_CHECKED) after a click and unchecks on the next one.
// Polled by its owner like KC_PUSH_BUTTON; always a one-frame rectangle on a node of its own. The
// owner checks it with fSetState(BUTTON_CHECKED) and unchecks it with fSetState(BUTTON_IDLE).
#include "engine/core/result_codes.h"
#include "engine/gui/button_face.h"
#include "engine/gui/hit_shape.h"
#include "engine/math/transform.h"

namespace KOR {

struct KC_CALLBACK;
struct KC_TEXTURE;
class KC_SPRITE;

class KC_TOGGLE_BUTTON {
public:
    static constexpr int CLICKED = RESULT_CLICKED;

    explicit KC_TOGGLE_BUTTON(KC_TEXTURE* texture);
    // Loads the texture through the render device.
    explicit KC_TOGGLE_BUTTON(const char* textureName);
    ~KC_TOGGLE_BUTTON();
    KC_TOGGLE_BUTTON(const KC_TOGGLE_BUTTON&) = delete;
    KC_TOGGLE_BUTTON& operator=(const KC_TOGGLE_BUTTON&) = delete;

    // CLICKED when a click or right click completed (checking or unchecking), 0 otherwise.
    int fUpdate();
    void fSetState(int newState);
    bool fIsChecked() const { return state == BUTTON_CHECKED; }
    void fDraw();

    bool overWhileChecked = false;
    bool leftLatch = false;
    bool rightLatch = false;
    int state = 0;
    KC_SPRITE* sprite = nullptr;
    KC_HIT_SHAPE shape;
    KC_TRANSFORM node;
    KC_CALLBACK* onEnter = nullptr;
    KC_CALLBACK* onLeave = nullptr;
    KC_CALLBACK* onPress = nullptr;
    KC_CALLBACK* onClick = nullptr;
    KC_CALLBACK* onRightClick = nullptr;

private:
    void fBuild(KC_TEXTURE* texture);
    // The pointer-over handling of state 1, shared with an unfinished press.
    void fHover(bool over);
    // A release of one button while checked or pressed; CLICKED when it completed a click.
    int fRelease(bool& latch, bool otherLatch, KC_CALLBACK* callback, int nextState);
};

}  // namespace KOR
