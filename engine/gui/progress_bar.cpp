/*
 * Shows a value by laying a partly revealed full picture over an empty one, both cut from one
 * texture. A change of value or size goes through fOnValueChanged, which rebuilds the fill and
 * then checks for full.
 */
#include "engine/gui/progress_bar.h"

#include "engine/scene/sprite.h"

namespace KOR {

KC_GUI_PROGRESS_BAR::KC_GUI_PROGRESS_BAR(int id, KC_TEXTURE* texture)
    : KC_BASEPROGRESS(id), background(new KC_SPRITE(texture, &node)), fill(new KC_SPRITE(texture, &fillNode)) {
    fillNode.parent = &node;
    width = background->width / 2;
    height = background->height;
    background->fSetUV(0.0f, 0.0f, 0.5f, 1.0f);
    background->fSetSize(static_cast<float>(width), static_cast<float>(height));
    background->fSetPivot(0);
    fOnValueChanged();
}

KC_GUI_PROGRESS_BAR::~KC_GUI_PROGRESS_BAR() {
    // Both sprites use this texture, so it is handed back once.
    fReleaseTexture(background->texture);
    delete fill;
    delete background;
}

void KC_GUI_PROGRESS_BAR::fOnValueChanged() {
    // Size and texture range shrink together, so the picture is cut and not squeezed: width 200 at
    // fraction 0.25 shows 50 pixels, u from 0.5 to 0.625.
    fill->fSetSize(static_cast<float>(static_cast<int>(width * fraction)), static_cast<float>(height));
    fill->fSetUV(0.5f, 0.0f, 0.5f + fraction * 0.5f, 1.0f);
    fill->fSetPivot(7);
    fillNode.fSetPosition(-width / 2.0f, 0.0f);
    fCheckFull(onFull, armed);
}

void KC_GUI_PROGRESS_BAR::fSetSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    background->fSetSize(static_cast<float>(width), static_cast<float>(height));
    background->fSetPivot(0);
    fOnValueChanged();
}

void KC_GUI_PROGRESS_BAR::fDraw() {
    background->fDraw();
    fill->fDraw();
}

}  // namespace KOR
