/*
 * Two tree widgets that run a button state machine behind the widget tree's update and draw calls.
 * Each update makes one step of the machine, turns the returned bits into a single event code and
 * the hot flag, and answers whether the input was taken. The check box follows the same path under
 * its own rules.
 */
#include "engine/gui/gui_button5.h"

#include "engine/scene/sprite.h"

namespace KOR {

static constexpr KC_BUTTON_RULES TREE_BUTTON_RULES{
    .reportsEnter = true, .pressFrameLags = true, .hoverAfterClick = true};
static constexpr KC_BUTTON_RULES TREE_CHECK_BOX_RULES{.reportsEnter = true, .pressFrameLags = true, .checkable = true};

KC_GUI_BUTTON5::KC_GUI_BUTTON5(int id, KC_TEXTURE* texture) : KC_GUI_BUTTON5(id, texture, TREE_BUTTON_RULES) {}

KC_GUI_BUTTON5::KC_GUI_BUTTON5(int id, KC_TEXTURE* texture, const KC_BUTTON_RULES& rules)
    : KC_GUI_OBJECT(id), KC_BUTTON_MACHINE(rules) {
    callbackArgument = this;
    // The shape comes first, because the sprite is made to its width and height.
    shape = fFrameRectangle(texture, &node);
    sprite = fMakeFaceSprite(texture, &node, shape.width, shape.height);
}

void KC_GUI_BUTTON5::fDraw() { sprite->fDraw(); }

int KC_GUI_BUTTON5::fStepAndReport() {
    const int step = fStep();
    // A click and a leave in one update (released off the button) report the leave, which came last.
    event = step & STEP_LEFT      ? GUI_EVENT_LEAVE
            : step & STEP_PRESSED ? GUI_EVENT_PRESS
            : step & STEP_CLICKED ? GUI_EVENT_CLICK
            : step & STEP_ENTERED ? GUI_EVENT_ENTER
                                  : GUI_EVENT_NONE;
    if (step & STEP_ENTERED) hot = true;
    // Tested after the enter bit, so a step that carries both ends with hot false.
    if (step & STEP_LEFT) hot = false;
    return step;
}

int KC_GUI_BUTTON5::fUpdate() { return fStepAndReport() != 0; }

KC_GUI_CHECKBOX5::KC_GUI_CHECKBOX5(int id, KC_TEXTURE* texture) : KC_GUI_BUTTON5(id, texture, TREE_CHECK_BOX_RULES) {
    kind = GUI_KIND_CHECKBOX5;
}

int KC_GUI_CHECKBOX5::fUpdate() { return (fStepAndReport() & (STEP_PRESSED | STEP_CLICKED)) != 0; }

void KC_GUI_CHECKBOX5::fDraw() { fDrawCheckable(sprite, state, overWhileChecked, leftLatch); }

// Picture and hit shape change together, so the box is clicked where it is drawn.
void KC_GUI_CHECKBOX5::fSetSize(int width, int height) {
    sprite->fSetSize(static_cast<float>(width), static_cast<float>(height));
    sprite->fSetPivot(0);
    shape.width = static_cast<float>(width);
    shape.height = static_cast<float>(height);
}

}  // namespace KOR
