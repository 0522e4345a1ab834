#pragma once
// The transform node that places every drawable on the screen: the pivot (a point of the drawable's
// own geometry) lands on the position and is the centre of rotation and scaling. The parent link is
// not owned; it chains nodes into a tree (widgets, tiles, effects) composed by fGetWorld.
#include "engine/math/matrix.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace KOR {

struct KC_TRANSFORM {
    KC_VEC3 pivot;
    KC_VEC3 rotation;  // radians; 2D drawing uses z, positive clockwise on screen
    KC_VEC3 scale{1.0f, 1.0f, 1.0f};
    KC_VEC3 position;  // in the parent's frame, screen coordinates without a parent
    KC_TRANSFORM* parent = nullptr;

    void fSetPosition(float x, float y, float z = 0.0f) { position = {x, y, z}; }
    void fSetRotation(float x, float y, float z) { rotation = {x, y, z}; }
    void fSetScale(float x, float y, float z = 1.0f) { scale = {x, y, z}; }
    KC_VEC2 fGetPosition() const { return {position.x, position.y}; }
    void fMove(float dx, float dy) {
        position.x += dx;
        position.y += dy;
    }

    // This node composed with all its ancestors. The result is a copy of this node (its parent
    // link included) with the ancestors' scale, position and rotation folded in; the pivot stays
    // this node's own.
    KC_TRANSFORM fGetWorld() const;
    // Maps a screen point into this node's box: a point inside the drawn quad of size w x h comes
    // out in 0..w*scale.x, 0..h*scale.y. Meant for world nodes.
    KC_VEC2 fToLocal(const KC_VEC2& point) const;
};

// The matrix the render device applies to a drawable's vertices: move the pivot to the origin,
// rotate, scale (after rotating: a rotated quad stretches along the screen axes), move to position.
KC_MATRIX fObjectMatrix(const KC_TRANSFORM& node);

// Rotates (x, y) in place about (cx, cy); an angle of exactly 0 changes nothing.
void fRotatePoint(float cx, float cy, float& x, float& y, float angle);
// The same on integers, results rounded toward zero.
void fRotatePoint(int cx, int cy, int& x, int& y, float angle);

}  // namespace KOR
