/*
 * Shows one texture on a centred sprite and hands textures back when they are replaced or the
 * widget dies.
 */
#include "engine/gui/gui_image.h"

#include "engine/scene/sprite.h"

namespace KOR {

KC_GUI_IMAGE::KC_GUI_IMAGE(int id, KC_TEXTURE* texture) : KC_GUI_OBJECT(id), sprite(new KC_SPRITE(texture, &node)) {
    kind = GUI_KIND_IMAGE;
    sprite->fSetPivot(0);
}

KC_GUI_IMAGE::~KC_GUI_IMAGE() {
    fReleaseTexture(sprite->texture);
    delete sprite;
}

void KC_GUI_IMAGE::fDraw() { sprite->fDraw(); }

void KC_GUI_IMAGE::fSetSize(int width, int height) {
    sprite->fSetSize(static_cast<float>(width), static_cast<float>(height));
    sprite->fSetPivot(0);
}

void KC_GUI_IMAGE::fSetTexture(KC_TEXTURE* texture) {
    // Without this test, setting the current texture again would hand it back while it is still
    // shown.
    if (texture == sprite->texture) return;
    fReleaseTexture(sprite->texture);
    sprite->fSetTexture(texture);
    sprite->fSetPivot(0);
}

}  // namespace KOR
