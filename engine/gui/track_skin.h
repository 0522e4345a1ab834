#pragma once
// The six pictures of a track drawn from one strip of twelve frames: 0-2 the decrease button (idle,
// over, pressed), 3-5 the increase button, 6-8 the runner, 9 the start cap, 10 the middle (repeated
// along a long track), 11 the end cap. The buttons and the runner sit on nodes the owner moves;
// the caps and the middle on nodes of their own. Everything turns with the track. Shared by the
// slider and the scroll bar.
#include "engine/math/transform.h"

namespace KOR {

class KC_SPRITE;
struct KC_TEXTURE;

// The angle every piece of a track is drawn at, from its unit direction.
float fTrackAngle(const KC_VEC2& direction, bool endIsLower);

class KC_TRACK_SKIN {
public:
    KC_TRACK_SKIN(KC_TEXTURE* strip, KC_TRANSFORM* parent, KC_TRANSFORM* startNode, KC_TRANSFORM* endNode,
                  KC_TRANSFORM* runnerNode);
    // Hands the strip back through the image-released slot.
    ~KC_TRACK_SKIN();
    KC_TRACK_SKIN(const KC_TRACK_SKIN&) = delete;
    KC_TRACK_SKIN& operator=(const KC_TRACK_SKIN&) = delete;

    // Squares of side 2 x radius; caps 2 x radius inside the ends; the middle between them.
    void fLayout(const KC_VEC2& start, const KC_VEC2& end, float radius);
    // Part states 0 idle, 1 over, 2 pressed.
    void fShowStates(int decrease, int increase, int runner);
    // Middle, start cap, end cap, decrease, increase, runner.
    void fDraw();

    KC_SPRITE* decrease;
    KC_SPRITE* increase;
    KC_SPRITE* runner;
    KC_SPRITE* startCap;
    KC_SPRITE* middle;
    KC_SPRITE* endCap;
    KC_TRANSFORM startCapNode, middleNode, endCapNode;
};

}  // namespace KOR
