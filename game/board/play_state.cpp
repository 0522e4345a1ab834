/*
 * Sorts a record's tiles by index, then closes the gaps in their deal order: orders 7, 3 and -1
 * become 1, 0 and -1.
 */
#include "game/board/play_state.h"

#include <algorithm>

void fCanonicalChips(std::vector<MAHJONG_STATE_CHIP>& chips) {
    std::sort(chips.begin(), chips.end(),
              [](const MAHJONG_STATE_CHIP& a, const MAHJONG_STATE_CHIP& b) { return a.index < b.index; });
    // Pointers are taken after the sort, since sorting moves the elements.
    std::vector<MAHJONG_STATE_CHIP*> ordered;
    for (MAHJONG_STATE_CHIP& c : chips)
        if (c.order >= 0) ordered.push_back(&c);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const MAHJONG_STATE_CHIP* a, const MAHJONG_STATE_CHIP* b) { return a->order < b->order; });
    for (size_t rank = 0; rank < ordered.size(); ++rank) ordered[rank]->order = static_cast<int>(rank);
}
