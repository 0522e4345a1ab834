/*
 * A clickable picture made of a texture, a hit shape and a node, driven by the shared button
 * machine. Both constructors go through fBuild, which hands one node to shape and sprite alike, so
 * the clickable area follows the node the picture is given. fUpdate advances the machine one step
 * and reduces its flags to one code, a click outranking an arrival.
 */
#include "engine/gui/push_button.h"

#include "engine/core/globals.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace KOR {

// Presses as soon as the pointer arrives with the left button going down, and only over the
// button does a release click.
static constexpr KC_BUTTON_RULES PUSH_RULES{
    .rightButton = true, .pressFromIdle = true, .idleFrameLags = true, .cancelOnLeave = true};

KC_PUSH_BUTTON::KC_PUSH_BUTTON(KC_TEXTURE* texture, KC_TRANSFORM* node, int shapeKind, int width, int height)
    : KC_BUTTON_MACHINE(PUSH_RULES) {
    fBuild(texture, node, shapeKind, width, height);
}

KC_PUSH_BUTTON::KC_PUSH_BUTTON(const char* textureName, KC_TRANSFORM* node, int shapeKind, int width, int height)
    : KC_BUTTON_MACHINE(PUSH_RULES) {
    fBuild(gRender ? gRender->fLoadTexture(textureName) : nullptr, node, shapeKind, width, height);
}

void KC_PUSH_BUTTON::fBuild(KC_TEXTURE* texture, KC_TRANSFORM* givenNode, int shapeKind, int width, int height) {
    // A node passed in is not owned and must outlive the button, since the shape keeps its
    // pointer.
    if (!givenNode) _ownNode = std::make_unique<KC_TRANSFORM>();
    node = givenNode ? givenNode : _ownNode.get();
    // Must precede the texture defaults, or a circle of width 60 would take its height from the
    // texture instead of becoming 60 by 60.
    if (shapeKind == KC_HIT_SHAPE::CIRCLE && height == 0) height = width;
    const float w = width ? static_cast<float>(width) : (texture ? texture->size.x * 0.2f : 0.0f);
    const float h = height ? static_cast<float>(height) : (texture ? static_cast<float>(texture->size.y) : 0.0f);
    shape = KC_HIT_SHAPE{shapeKind, node, shapeKind == KC_HIT_SHAPE::CIRCLE ? w / 2.0f : w, h};
    sprite = fMakeFaceSprite(texture, node, w, h);
}

KC_PUSH_BUTTON::~KC_PUSH_BUTTON() = default;

void KC_PUSH_BUTTON::fDraw() { sprite->fDraw(); }

int KC_PUSH_BUTTON::fUpdate() {
    const int step = fStep();
    if (step & STEP_CLICKED) return CLICKED;
    if (step & STEP_ENTERED) return step & STEP_PRESSED ? 2 : 1;
    return 0;
}

}  // namespace KOR
