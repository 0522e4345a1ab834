/*
 * Shows the sheet frame that matches the bar's fraction: a value change swaps the sprite's frame,
 * then lets fCheckFull fire or re-arm the callback.
 */
#include "engine/gui/animation_bar.h"

#include <algorithm>

#include "engine/scene/sprite.h"

namespace KOR {

KC_GUI_ANIMATION_BAR::KC_GUI_ANIMATION_BAR(int id, KC_TEXTURE* texture, int columns, int rows, int frameCount)
    : KC_BASEPROGRESS(id),
      sprite(new KC_SPRITE(texture, &node)),
      columns(std::max(columns, 1)),
      rows(std::max(rows, 1)),
      lastFrame(frameCount - 1) {
    // this-> reads the members, held to at least 1; the bare parameters could be zero.
    frameWidth = sprite->width / this->columns;
    frameHeight = sprite->height / this->rows;
    sprite->fSetSize(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    sprite->fSetPivot(0);
    sprite->fSetFrame(this->columns, this->rows, 0);
}

KC_GUI_ANIMATION_BAR::~KC_GUI_ANIMATION_BAR() {
    // The texture pointer is read from the sprite, so this comes before the delete.
    fReleaseTexture(sprite->texture);
    delete sprite;
}

void KC_GUI_ANIMATION_BAR::fOnValueChanged() {
    // With 10 frames, a fraction of 0.5 gives 4.5 and so frame 4.
    sprite->fSetFrame(columns, rows, fCurrentFrame());
    fCheckFull(onFull, armed);
}

void KC_GUI_ANIMATION_BAR::fSetSize(int width, int height) {
    frameWidth = width;
    frameHeight = height;
    sprite->fSetSize(static_cast<float>(width), static_cast<float>(height));
    sprite->fSetPivot(0);
}

void KC_GUI_ANIMATION_BAR::fDraw() { sprite->fDraw(); }

}  // namespace KOR
