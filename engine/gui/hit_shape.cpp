/*
 * Decides whether a mouse position lies inside a shape placed by its node's world transform. A box
 * test rejects distant points before the exact test.
 */
#include "engine/gui/hit_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/math/transform.h"

namespace KOR {

bool KC_HIT_SHAPE::fHit(int mouseX, int mouseY) const {
    if (!node || (kind != CIRCLE && kind != RECTANGLE)) return false;
    const float mx = static_cast<float>(mouseX), my = static_cast<float>(mouseY);
    const KC_TRANSFORM world = node->fGetWorld();
    const float px = world.position.x, py = world.position.y;
    if (kind == CIRCLE) {
        // The radius is used as it stands; the node's scale affects rectangles alone.
        const float r = width;
        if (mx > px + r || mx < px - r || my > py + r || my < py - r) return false;
        return r > std::hypot(mx - px, my - py);
    }
    const float w = width * world.scale.x, h = height * world.scale.y;
    const float half = std::max(h, w) / 2.0f;
    if (!(px - half < mx && mx < px + half && py - half < my && my < py + half)) return false;
    const KC_VEC2 local = world.fToLocal({mx, my});
    // Local coordinates run from 0 at one corner to w and h at the opposite one, borders excluded.
    return 0.0f < local.x && local.x < w && 0.0f < local.y && local.y < h;
}

}  // namespace KOR
