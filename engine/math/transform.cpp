/*
 * Places nodes on the screen and maps points back. fGetWorld folds the parent chain into one node,
 * which can then feed fToLocal for hit tests or fObjectMatrix for drawing; fRotatePoint supplies
 * the turning for the first two.
 */
#include "engine/math/transform.h"

#include <cmath>

namespace KOR {

KC_TRANSFORM KC_TRANSFORM::fGetWorld() const {
    KC_TRANSFORM world = *this;
    if (!parent) return world;
    // Recursion resolves the parent first. The result still carries its parent link, so calling
    // fGetWorld on it again would apply the ancestors twice.
    KC_TRANSFORM p = parent->fGetWorld();
    world.scale *= p.scale;
    world.position.x = world.position.x * p.scale.x + p.position.x;
    world.position.y = world.position.y * p.scale.y + p.position.y;
    // Turns the already scaled and offset position about the parent. For a parent at (100, 50),
    // scale 2, turned a quarter, a child at (10, 0) goes to (120, 50) and then (100, 70).
    fRotatePoint(p.position.x, p.position.y, world.position.x, world.position.y, p.rotation.z);
    world.rotation += p.rotation;
    return world;
}

KC_VEC2 KC_TRANSFORM::fToLocal(const KC_VEC2& point) const {
    float x = point.x, y = point.y;
    // Undoes the node's turn about its position; adding the scaled pivot then moves the origin to
    // the box's corner.
    fRotatePoint(position.x, position.y, x, y, -rotation.z);
    return {x - position.x + pivot.x * scale.x, y - position.y + pivot.y * scale.y};
}

KC_MATRIX fObjectMatrix(const KC_TRANSFORM& node) {
    // T(-pivot.x, -pivot.y, +pivot.z) * R * S * T(position), multiplied out: sprites set one per draw.
    KC_MATRIX m = KC_MATRIX::fRotationYawPitchRoll(node.rotation.y, node.rotation.x, node.rotation.z);
    const float s[3] = {node.scale.x, node.scale.y, node.scale.z};
    const float p[3] = {-node.pivot.x, -node.pivot.y, node.pivot.z};
    const float t[3] = {node.position.x, node.position.y, node.position.z};
    for (int j = 0; j < 3; ++j) {
        // Scales whole columns, so the scale acts after the rotation. It must finish before row 3
        // is computed, because the pivot offset is scaled as well and the position is not.
        for (int i = 0; i < 3; ++i) m.m[i][j] *= s[j];
        m.m[3][j] = p[0] * m.m[0][j] + p[1] * m.m[1][j] + p[2] * m.m[2][j] + t[j];
    }
    return m;
}

void fRotatePoint(float cx, float cy, float& x, float& y, float angle) {
    if (angle == 0.0f) return;
    float c = std::cos(angle), s = std::sin(angle);
    // Both offsets are taken before x is overwritten, since y's new value needs the old x.
    float dx = x - cx, dy = y - cy;
    x = cx + c * dx - s * dy;
    y = cy + s * dx + c * dy;
}

void fRotatePoint(int cx, int cy, int& x, int& y, float angle) {
    if (angle == 0.0f) return;
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    fRotatePoint(static_cast<float>(cx), static_cast<float>(cy), fx, fy, angle);
    x = static_cast<int>(fx);
    y = static_cast<int>(fy);
}

}  // namespace KOR
