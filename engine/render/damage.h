#pragma once
// Where a frame differs from the picture on screen, as a few boxes of clip space: a clock ticking
// in a corner and a hint pulsing in the middle are two small boxes, not one that spans the screen
// between them. Boxes that overlap become one; past the most kept, the two whose union adds the
// least area do.
#include <vector>

#include "engine/render/frame_record.h"

namespace KOR {

struct KC_DAMAGE {
    using BOX = KC_FRAME_RECORD::BOX;
    static constexpr size_t MOST_BOXES = 4;

    void fAdd(BOX box);
    bool fEmpty() const { return boxes.empty(); }
    void fClear() { boxes.clear(); }

    std::vector<BOX> boxes;
};

}  // namespace KOR
