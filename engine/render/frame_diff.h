#pragma once
// Where a frame shows another picture than the frame on screen, found by what each primitive draws
// where: the primitives of the two frames are matched in paint order, equal with equal (the same
// state, kind and corners), as many as keep their order; every primitive left unmatched in either
// frame marks the box it covers. A hover glow drawn between two tiles is one primitive more, not a
// shift of every batch after it, and a pixel outside every box is covered by the same primitives in
// the same order in both frames, so it shows what it showed. Keeps its scratch between frames.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/render/damage.h"
#include "engine/render/frame_record.h"

namespace KOR {

class KC_FRAME_DIFF {
public:
    // Adds to damage where now differs from shown, through toClip (the device's world, view and
    // projection). False when a primitive that differs has no bounds on screen (point sprites,
    // geometry behind the camera): the whole picture must be drawn again.
    bool fDamage(KC_FRAME_RECORD& now, KC_FRAME_RECORD& shown, const KC_MATRIX& toClip, KC_DAMAGE& damage);

    // Per primitive of the last two frames compared, whether it was matched.
    std::vector<bool> matchedNow, matchedShown;

private:
    // Matches the primitives of now[first, nowEnd) with those of shown[first, shownEnd).
    void fMatchMiddle(KC_FRAME_RECORD& now, KC_FRAME_RECORD& shown, size_t first, size_t nowEnd, size_t shownEnd);

    // A hash of shown's primitives, the first of them not yet taken and the last (counted from the
    // middle's first; last is none in an empty slot); _next links each to the next with its hash.
    struct SLOT {
        uint64_t hash;
        uint32_t first, last;
    };
    std::vector<SLOT> _slots;
    std::vector<uint32_t> _next;
    std::vector<std::pair<uint32_t, uint32_t>> _pairs;  // (now, shown) candidates in now's order
    std::vector<uint32_t> _tails, _before;              // the longest run of pairs in order
};

}  // namespace KOR
