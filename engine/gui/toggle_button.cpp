#include "engine/gui/toggle_button.h"

#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/gui/button_face.h"
#include "engine/gui/gui_object.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace KOR {

KC_TOGGLE_BUTTON::KC_TOGGLE_BUTTON(KC_TEXTURE* texture) { fBuild(texture); }

KC_TOGGLE_BUTTON::KC_TOGGLE_BUTTON(const char* textureName) {
    fBuild(gRender ? gRender->fLoadTexture(textureName) : nullptr);
}

void KC_TOGGLE_BUTTON::fBuild(KC_TEXTURE* texture) {
    shape = fFrameRectangle(texture, &node);
    sprite = fMakeFaceSprite(texture, &node, shape.width, shape.height);
}

KC_TOGGLE_BUTTON::~KC_TOGGLE_BUTTON() {
    fReleaseTexture(sprite->texture);
    delete sprite;
}

void KC_TOGGLE_BUTTON::fSetState(int newState) {
    state = newState;
    fShowFrame(sprite, newState);
}

void KC_TOGGLE_BUTTON::fDraw() { fDrawCheckable(sprite, state, overWhileChecked, leftLatch || rightLatch); }

void KC_TOGGLE_BUTTON::fHover(bool over) {
    if (over) {
        if (fWentDown(1)) {
            leftLatch = true;
            state = 2;
            fInvoke(onPress);
        }
        if (fWentDown(2)) {
            rightLatch = true;
            state = 2;
            fInvoke(onPress);
        }
    } else {
        state = 0;
        leftLatch = rightLatch = false;
        fInvoke(onLeave);
    }
    fShowFrame(sprite, state);
}

int KC_TOGGLE_BUTTON::fRelease(bool& latch, bool otherLatch, KC_CALLBACK* callback, int nextState) {
    latch = false;
    if (otherLatch) return CLICKED;  // both buttons were down: the first release ends the gesture quietly
    fSetState(nextState);
    fInvoke(callback);
    return CLICKED;
}

int KC_TOGGLE_BUTTON::fUpdate() {
    const bool over = shape.fHit(fMouseX(), fMouseY());
    switch (state) {
    case 0:
        if (!over) return 0;
        state = 1;
        fInvoke(onEnter);
        fShowFrame(sprite, 1);
        return 0;
    case 1:
        fHover(over);
        return 0;
    case 2:
        if (leftLatch && fWentUp(1)) {
            fSetState(3);
            return fRelease(leftLatch, rightLatch, onClick, 3);
        }
        if (rightLatch && fWentUp(2)) {
            fSetState(3);
            return fRelease(rightLatch, leftLatch, onRightClick, 3);
        }
        fHover(over);
        return 0;
    case 3:
        if (leftLatch && fWentUp(1)) return fRelease(leftLatch, rightLatch, onClick, 1);
        if (rightLatch && fWentUp(2)) return fRelease(rightLatch, leftLatch, onRightClick, 1);
        if (over) {
            overWhileChecked = true;
            if (fWentDown(1)) {
                leftLatch = true;
                fInvoke(onPress);
            }
            if (fWentDown(2)) {
                rightLatch = true;
                fInvoke(onPress);
            }
        } else {
            overWhileChecked = leftLatch = rightLatch = false;
        }
        return 0;
    default:
        return 0;
    }
}

}  // namespace KOR
