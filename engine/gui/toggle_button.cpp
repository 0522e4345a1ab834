/*
 * A button whose clicks switch it between checked and unchecked, as the rules given to the shared
 * machine allow. fUpdate steps the machine and passes on completed clicks alone; fDraw chooses the
 * look from the state and flags the machine keeps.
 */
#include "engine/gui/toggle_button.h"

#include "engine/core/globals.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace KOR {

static constexpr KC_BUTTON_RULES TOGGLE_RULES{.rightButton = true, .reportsEnter = true, .checkable = true};

KC_TOGGLE_BUTTON::KC_TOGGLE_BUTTON(KC_TEXTURE* texture) : KC_BUTTON_MACHINE(TOGGLE_RULES) { fBuild(texture); }

KC_TOGGLE_BUTTON::KC_TOGGLE_BUTTON(const char* textureName) : KC_BUTTON_MACHINE(TOGGLE_RULES) {
    fBuild(gRender ? gRender->fLoadTexture(textureName) : nullptr);
}

void KC_TOGGLE_BUTTON::fBuild(KC_TEXTURE* texture) {
    // The shape comes first because the sprite takes its size from it.
    shape = fFrameRectangle(texture, &node);
    sprite = fMakeFaceSprite(texture, &node, shape.width, shape.height);
}

void KC_TOGGLE_BUTTON::fDraw() { fDrawCheckable(sprite, state, overWhileChecked, leftLatch || rightLatch); }

int KC_TOGGLE_BUTTON::fUpdate() { return fStep() & STEP_CLICKED ? CLICKED : 0; }

}  // namespace KOR
