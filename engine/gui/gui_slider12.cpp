/*
 * Joins the slider logic of the base class to a set of pictures that share its nodes. Layout
 * changes reach the pictures through fOnLayout, and part states reach them after each update.
 */
#include "engine/gui/gui_slider12.h"

namespace KOR {

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int id, KC_TEXTURE* strip)
    : KC_BASESLIDER(id), skin(std::make_unique<KC_TRACK_SKIN>(strip, &node, &startNode, &endNode, &runnerNode)) {
    // While the base constructor runs, a virtual call cannot reach this class, so the pictures get
    // their first layout here.
    fOnLayout();
}

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int id, KC_TEXTURE* strip, float startX, float startY, float endX, float endY,
                                 float radius, float min, float max, float step, float value)
    : KC_BASESLIDER(id, startX, startY, endX, endY, radius, min, max, step, value),
      skin(std::make_unique<KC_TRACK_SKIN>(strip, &node, &startNode, &endNode, &runnerNode)) {
    fOnLayout();
}

void KC_GUI_SLIDER12::fOnLayout() {
    // The base lays out once before the pictures exist.
    if (skin) skin->fLayout(startNode.fGetPosition(), endNode.fGetPosition(), fRadius());
}

int KC_GUI_SLIDER12::fUpdate() {
    // The base goes first, so the pictures show the states of this frame's input.
    const int taken = KC_BASESLIDER::fUpdate();
    skin->fShowStates(decreaseState, increaseState, runnerState);
    return taken;
}

void KC_GUI_SLIDER12::fDraw() { skin->fDraw(); }

}  // namespace KOR
