/*
 * Lays six sprites cut from one strip along a line of any direction. The constructor picks the
 * frames and parents the caps and middle, fLayout sets places, sizes and angle, and fShowStates
 * later swaps frames without touching the layout.
 */
#include "engine/gui/track_skin.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/gui_object.h"
#include "engine/scene/sprite.h"

namespace KOR {

namespace {
constexpr int FRAMES = 12;

void fShow(KC_SPRITE* sprite, int frame) { sprite->fSetFrame(FRAMES, 1, frame); }
}  // namespace

// acos covers only half a turn, so the other half is chosen by whether the end has the larger y:
// direction (0, 1) gives 1.57, and (0, -1) gives 1.57 + 3.14 = 4.71.
float fTrackAngle(const KC_VEC2& direction, bool endIsLower) {
    return endIsLower ? std::acos(direction.x) : std::acos(-direction.x) + 3.14f;
}

KC_TRACK_SKIN::KC_TRACK_SKIN(KC_TEXTURE* strip, KC_TRANSFORM* parent, KC_TRANSFORM* startNode, KC_TRANSFORM* endNode,
                             KC_TRANSFORM* runnerNode)
    : decrease(new KC_SPRITE(strip, startNode)),
      increase(new KC_SPRITE(strip, endNode)),
      runner(new KC_SPRITE(strip, runnerNode)),
      startCap(new KC_SPRITE(strip, &startCapNode)),
      middle(new KC_SPRITE(strip, &middleNode)),
      endCap(new KC_SPRITE(strip, &endCapNode)) {
    startCapNode.parent = middleNode.parent = endCapNode.parent = parent;
    fShowStates(0, 0, 0);
    fShow(startCap, 9);
    fShow(endCap, 11);
}

KC_TRACK_SKIN::~KC_TRACK_SKIN() {
    // Released once for all six sprites, which share the strip, and before the sprite holding the
    // pointer is deleted.
    fReleaseTexture(middle->texture);
    for (KC_SPRITE* sprite : {decrease, increase, runner, startCap, middle, endCap}) delete sprite;
}

void KC_TRACK_SKIN::fLayout(const KC_VEC2& start, const KC_VEC2& end, float radius) {
    KC_VEC2 direction = end - start;
    direction.fNormalize();
    const float side = 2.0f * radius;
    const float angle = fTrackAngle(direction, end.y > start.y);
    for (KC_SPRITE* piece : {decrease, increase, runner, startCap, endCap}) {
        piece->fSetSize(side, side);
        piece->fSetPivot(0);
        piece->node->rotation.z = angle;
    }
    // From (0, 0) to (200, 0) with radius 10 the caps are centred at x 20 and 180. The middle is
    // then 200 - 60 = 140 long and fills 30 to 170 between them. A track shorter than six radii
    // gets a middle of length 0.
    const KC_VEC2 capStart = start + direction * side, capEnd = end - direction * side;
    startCapNode.fSetPosition(capStart.x, capStart.y);
    endCapNode.fSetPosition(capEnd.x, capEnd.y);

    // The middle frame stands upright in the strip: the piece is turned a quarter further and its
    // texture repeats along its length, texel for texel.
    const float length = std::max(0.0f, (end - start).fLength() - 6.0f * radius);
    const KC_VEC2 centre = (start + end) * 0.5f;
    const float textureHeight = middle->height > 0 ? static_cast<float>(middle->height) : 1.0f;
    middle->fSetSize(side, length);
    middle->fSetUV(10.0f / FRAMES, 0.0f, 11.0f / FRAMES, length / textureHeight);
    middle->fSetPivot(0);
    middleNode.fSetPosition(centre.x, centre.y);
    middleNode.rotation.z = angle - 1.57f;
}

// Each state is added to its part's first frame: increase state 2 shows frame 5. A state outside 0
// to 2 would show another part's picture.
void KC_TRACK_SKIN::fShowStates(int decreaseState, int increaseState, int runnerState) {
    fShow(decrease, decreaseState);
    fShow(increase, 3 + increaseState);
    fShow(runner, 6 + runnerState);
}

void KC_TRACK_SKIN::fDraw() {
    for (KC_SPRITE* sprite : {middle, startCap, endCap, decrease, increase, runner}) sprite->fDraw();
}

}  // namespace KOR
