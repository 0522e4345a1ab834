#include "engine/gui/gui_button5.h"

#include "engine/core/callback.h"
#include "engine/gui/button_face.h"
#include "engine/scene/sprite.h"

namespace KOR {

KC_GUI_BUTTON5::KC_GUI_BUTTON5(int id, KC_TEXTURE* texture) : KC_GUI_OBJECT(id) {
    shape = fFrameRectangle(texture, &node);
    sprite = fMakeFaceSprite(texture, &node, shape.width, shape.height);
}

bool KC_GUI_BUTTON5::fOver() const { return shape.fHit(fMouseX(), fMouseY()); }

KC_GUI_BUTTON5::~KC_GUI_BUTTON5() {
    fReleaseTexture(sprite->texture);
    delete sprite;
}

void KC_GUI_BUTTON5::fSetState(int newState) {
    state = newState;
    fShowFrame(sprite, newState);
}

void KC_GUI_BUTTON5::fDraw() { sprite->fDraw(); }

void KC_GUI_BUTTON5::fLeave() {
    state = BUTTON_IDLE;
    latch = false;
    fInvoke(onLeave, this);
    event = GUI_EVENT_LEAVE;
    hot = false;
}

void KC_GUI_BUTTON5::fEnter() {
    state = BUTTON_OVER;
    fInvoke(onEnter, this);
    event = GUI_EVENT_ENTER;
    hot = true;
}

void KC_GUI_BUTTON5::fPress(int pressedState) {
    latch = true;
    if (pressedState) state = pressedState;
    fInvoke(onPress, this);
    event = GUI_EVENT_PRESS;
}

void KC_GUI_BUTTON5::fClick(int newState) {
    latch = false;
    fSetState(newState);
    fInvoke(onClick, this);
    event = GUI_EVENT_CLICK;
}

int KC_GUI_BUTTON5::fUpdate() {
    event = GUI_EVENT_NONE;
    const bool over = fOver();
    switch (state) {
    case BUTTON_IDLE:
        if (over) fEnter();
        break;
    case BUTTON_PRESSED:
        if (latch && fWentUp(KEY_LEFT_BUTTON)) fClick(BUTTON_OVER);
        [[fallthrough]];
    case BUTTON_OVER:
        if (!over) {
            fLeave();
        } else if (fWentDown(KEY_LEFT_BUTTON)) {
            fPress(BUTTON_PRESSED);
            return 1;  // the pressed frame shows from the next update
        }
        break;
    default: break;
    }
    fShowFrame(sprite, state);
    return event != GUI_EVENT_NONE;
}

KC_GUI_CHECKBOX5::KC_GUI_CHECKBOX5(int id, KC_TEXTURE* texture) : KC_GUI_BUTTON5(id, texture) {
    kind = GUI_KIND_CHECKBOX5;
}

void KC_GUI_CHECKBOX5::fDraw() { fDrawCheckable(sprite, state, overWhileChecked, latch); }

void KC_GUI_CHECKBOX5::fSetSize(int width, int height) {
    sprite->fSetSize(static_cast<float>(width), static_cast<float>(height));
    sprite->fSetPivot(0);
    shape.width = static_cast<float>(width);
    shape.height = static_cast<float>(height);
}

int KC_GUI_CHECKBOX5::fHover(bool over) {
    if (over && fWentDown(KEY_LEFT_BUTTON)) {
        fPress(BUTTON_PRESSED);
        return 1;
    }
    if (!over) {
        overWhileChecked = false;
        fLeave();
    }
    fShowFrame(sprite, state);
    return 0;
}

int KC_GUI_CHECKBOX5::fUpdate() {
    event = GUI_EVENT_NONE;
    const bool over = fOver();
    switch (state) {
    case BUTTON_IDLE:
        if (over) fEnter();
        break;
    case BUTTON_OVER: return fHover(over);
    case BUTTON_PRESSED:
        if (latch && fWentUp(KEY_LEFT_BUTTON)) {
            fClick(BUTTON_CHECKED);
            return 1;
        }
        return fHover(over);
    case BUTTON_CHECKED:
        if (latch && fWentUp(KEY_LEFT_BUTTON)) {
            fClick(BUTTON_OVER);
            return 1;
        }
        if (over) {
            overWhileChecked = true;
            if (fWentDown(KEY_LEFT_BUTTON)) {
                fPress(BUTTON_IDLE);  // stays checked while pressed
                return 1;
            }
        } else {
            overWhileChecked = latch = false;
        }
        break;
    default: break;
    }
    fShowFrame(sprite, state);
    return 0;
}

}  // namespace KOR
