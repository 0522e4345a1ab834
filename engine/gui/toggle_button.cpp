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
        state = BUTTON_IDLE;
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
    case BUTTON_IDLE:
        if (!over) return 0;
        state = BUTTON_OVER;
        fInvoke(onEnter);
        fShowFrame(sprite, BUTTON_OVER);
        return 0;
    case BUTTON_OVER: fHover(over); return 0;
    case BUTTON_PRESSED:
        if (leftLatch && fWentUp(KEY_LEFT_BUTTON)) {
            fSetState(BUTTON_CHECKED);
            return fRelease(leftLatch, rightLatch, onClick, BUTTON_CHECKED);
        }
        if (rightLatch && fWentUp(KEY_RIGHT_BUTTON)) {
            fSetState(BUTTON_CHECKED);
            return fRelease(rightLatch, leftLatch, onRightClick, BUTTON_CHECKED);
        }
        fHover(over);
        return 0;
    case BUTTON_CHECKED:
        if (leftLatch && fWentUp(KEY_LEFT_BUTTON)) return fRelease(leftLatch, rightLatch, onClick, BUTTON_OVER);
        if (rightLatch && fWentUp(KEY_RIGHT_BUTTON)) return fRelease(rightLatch, leftLatch, onRightClick, BUTTON_OVER);
        if (over) {
            overWhileChecked = true;
            if (fWentDown(KEY_LEFT_BUTTON)) {
                leftLatch = true;
                fInvoke(onPress);
            }
            if (fWentDown(KEY_RIGHT_BUTTON)) {
                rightLatch = true;
                fInvoke(onPress);
            }
        } else {
            overWhileChecked = leftLatch = rightLatch = false;
        }
        return 0;
    default: return 0;
    }
}

}  // namespace KOR
