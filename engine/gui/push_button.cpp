#include "engine/gui/push_button.h"

#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/gui/button_face.h"
#include "engine/gui/gui_object.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace KOR {

KC_PUSH_BUTTON::KC_PUSH_BUTTON(KC_TEXTURE* texture, KC_TRANSFORM* node, int shapeKind, int width, int height) {
    fBuild(texture, node, shapeKind, width, height);
}

KC_PUSH_BUTTON::KC_PUSH_BUTTON(const char* textureName, KC_TRANSFORM* node, int shapeKind, int width, int height) {
    fBuild(gRender ? gRender->fLoadTexture(textureName) : nullptr, node, shapeKind, width, height);
}

void KC_PUSH_BUTTON::fBuild(KC_TEXTURE* texture, KC_TRANSFORM* givenNode, int shapeKind, int width, int height) {
    _ownsNode = givenNode == nullptr;
    node = givenNode ? givenNode : new KC_TRANSFORM();
    if (shapeKind == KC_HIT_SHAPE::CIRCLE && height == 0) height = width;
    const float w = width ? static_cast<float>(width) : (texture ? texture->size.x * 0.2f : 0.0f);
    const float h = height ? static_cast<float>(height) : (texture ? static_cast<float>(texture->size.y) : 0.0f);
    shape = KC_HIT_SHAPE{shapeKind, node, shapeKind == KC_HIT_SHAPE::CIRCLE ? w / 2.0f : w, h};
    sprite = fMakeFaceSprite(texture, node, w, h);
}

KC_PUSH_BUTTON::~KC_PUSH_BUTTON() {
    fReleaseTexture(sprite->texture);
    delete sprite;
    if (_ownsNode) delete node;
}

void KC_PUSH_BUTTON::fSetState(int newState) {
    state = newState;
    fShowFrame(sprite, newState);
}

bool KC_PUSH_BUTTON::fOver() const { return shape.fHit(fMouseX(), fMouseY()); }

void KC_PUSH_BUTTON::fDraw() { sprite->fDraw(); }

void KC_PUSH_BUTTON::fLeave() {
    state = BUTTON_IDLE;
    leftLatch = rightLatch = false;
    fInvoke(onLeave);
}

int KC_PUSH_BUTTON::fUpdate() {
    const bool over = fOver();
    switch (state) {
    case BUTTON_IDLE:
        if (!over) return 0;
        state = BUTTON_OVER;
        if (fWentDown(KEY_LEFT_BUTTON)) {
            state = BUTTON_PRESSED;
            leftLatch = true;
            fInvoke(onPress);
            return 2;
        }
        return 1;
    case BUTTON_OVER:
        if (over) {
            if (fWentDown(KEY_LEFT_BUTTON)) {
                leftLatch = true;
                state = BUTTON_PRESSED;
                fInvoke(onPress);
            }
            if (fWentDown(KEY_RIGHT_BUTTON)) {
                rightLatch = true;
                state = BUTTON_PRESSED;
                fInvoke(onPress);
            }
        } else {
            fLeave();
        }
        fShowFrame(sprite, state);
        return 0;
    case BUTTON_PRESSED:
        if (!over) fLeave();
        // With both buttons down, the first release completes the gesture without a callback and
        // the button stays pressed until the other one comes up, which then reports its own click.
        if (leftLatch && fWentUp(KEY_LEFT_BUTTON)) {
            leftLatch = false;
            fSetState(rightLatch ? BUTTON_PRESSED : BUTTON_OVER);
            if (!rightLatch) fInvoke(onClick);
            return CLICKED;
        }
        if (rightLatch && fWentUp(KEY_RIGHT_BUTTON)) {
            rightLatch = false;
            fSetState(leftLatch ? BUTTON_PRESSED : BUTTON_OVER);
            if (!leftLatch) fInvoke(onRightClick);
            return CLICKED;
        }
        fShowFrame(sprite, state);
        return 0;
    default: return 0;
    }
}

}  // namespace KOR
