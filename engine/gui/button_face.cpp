/*
 * Builds the sprites and hit rectangles of five-frame buttons and chooses which frames are drawn.
 */
#include "engine/gui/button_face.h"

#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace KOR {

KC_SPRITE* fMakeFaceSprite(KC_TEXTURE* texture, KC_TRANSFORM* node, float w, float h) {
    auto* sprite = new KC_SPRITE(texture, node);
    fShowFrame(sprite, 0);
    sprite->fSetSize(w, h);
    sprite->fSetPivot(0);
    return sprite;
}

KC_HIT_SHAPE fFrameRectangle(KC_TEXTURE* texture, KC_TRANSFORM* node) {
    // A fifth of the strip is one frame: 500 pixels give 100. Without a texture the rectangle is 0
    // x 0.
    const float w = texture ? static_cast<float>(texture->size.x) * 0.2f : 0.0f;
    const float h = texture ? static_cast<float>(texture->size.y) : 0.0f;
    return KC_HIT_SHAPE{KC_HIT_SHAPE::RECTANGLE, node, w, h};
}

void fShowFrame(KC_SPRITE* sprite, int frame) { sprite->fSetFrame(5, 1, frame); }

void fDrawCheckable(KC_SPRITE* sprite, int state, bool overWhileChecked, bool latched) {
    if (state == BUTTON_CHECKED) {
        fShowFrame(sprite, overWhileChecked ? (latched ? BUTTON_PRESSED : BUTTON_OVER) : BUTTON_IDLE);
        sprite->fDraw();
        // The draw after the if paints this frame over the face just drawn, and the sprite is left
        // showing it.
        fShowFrame(sprite, BUTTON_CHECKED);
    }
    sprite->fDraw();
}

}  // namespace KOR
