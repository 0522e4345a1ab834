/*
 * Folds each new box into a list whose boxes neither overlap nor touch, joining the cheapest pair
 * when the list grows past its limit.
 */
#include "engine/render/damage.h"

#include <cstddef>
#include <limits>

namespace KOR {

namespace {

using BOX = KC_DAMAGE::BOX;

bool fOverlap(const BOX& a, const BOX& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

float fArea(const BOX& box) { return (box.x1 - box.x0) * (box.y1 - box.y0); }

BOX fUnion(BOX a, const BOX& b) {
    a.fAdd(b);
    return a;
}

}  // namespace

void KC_DAMAGE::fAdd(BOX box) {
    if (box.fEmpty()) return;
    // What the new box touches joins it, and the grown box may touch more.
    for (size_t i = 0; i < boxes.size();) {
        if (!fOverlap(boxes[i], box)) {
            ++i;
            continue;
        }
        box.fAdd(boxes[i]);
        boxes.erase(boxes.begin() + static_cast<ptrdiff_t>(i));
        i = 0;
    }
    boxes.push_back(box);
    if (boxes.size() <= MOST_BOXES) return;
    size_t first = 0, second = 1;
    float least = std::numeric_limits<float>::max();
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            // The area the union covers beyond both boxes: unit squares at x 0 to 1 and 3 to 4
            // give 4 - 1 - 1 = 2.
            const float added = fArea(fUnion(boxes[i], boxes[j])) - fArea(boxes[i]) - fArea(boxes[j]);
            if (added < least) least = added, first = i, second = j;
        }
    const BOX joined = fUnion(boxes[first], boxes[second]);
    // The later box goes first, so the other's index still holds. Three boxes remain, so the call
    // below ends with at most four and goes no deeper.
    boxes.erase(boxes.begin() + static_cast<ptrdiff_t>(second));
    boxes.erase(boxes.begin() + static_cast<ptrdiff_t>(first));
    // The union may now overlap another box.
    fAdd(joined);
}

}  // namespace KOR
