#pragma once
// The face shared by every five-frame button: a sprite showing one frame of a strip of five equal
// frames side by side (idle, over, pressed, disabled or checked, inert), centred on the button's
// node, and the rectangle or circle that tests the mouse there.
#include "engine/gui/hit_shape.h"

namespace KOR {

class KC_SPRITE;
struct KC_TEXTURE;

// The states of the five-frame buttons; each shows the frame of its number. The checked state's
// held-down look doubles as the screens' disabled look; an inert button ignores the pointer.
enum KC_BUTTON_STATE : int {
    BUTTON_IDLE = 0,
    BUTTON_OVER = 1,
    BUTTON_PRESSED = 2,
    BUTTON_CHECKED = 3,
    BUTTON_INERT = 4,
};
struct KC_TRANSFORM;

// Builds the sprite of texture on node, w x h with its pivot at its centre, showing frame 0.
KC_SPRITE* fMakeFaceSprite(KC_TEXTURE* texture, KC_TRANSFORM* node, float w, float h);
// A rectangle one frame wide and the texture high, on node.
KC_HIT_SHAPE fFrameRectangle(KC_TEXTURE* texture, KC_TRANSFORM* node);
void fShowFrame(KC_SPRITE* sprite, int frame);
// The checked look of toggle buttons and check boxes: in state 3 the face (pressed while over and
// latched, over while over, else idle) and then the check mark frame over it; otherwise the
// current frame.
void fDrawCheckable(KC_SPRITE* sprite, int state, bool overWhileChecked, bool latched);

}  // namespace KOR
