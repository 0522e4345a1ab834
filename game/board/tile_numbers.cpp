// The numbers of a level's tiles in its first state, and where each lay: the play-state record and
// the undo list name tiles by these numbers, and an undone tile that had left is made again at its
// place.
#include <algorithm>

#include "game/board/layout.h"

void MAHJONG_LAYOUT::fNumberTiles() {
    history = MAHJONG_PLAY_HISTORY();
    dealtSpecials = 0;
    for (size_t i = 0; i < chips.size(); ++i) {
        MAHJONG_CHIP* chip = chips[i];
        chip->dealIndex = static_cast<int>(i);
        history.places.push_back({chip->homePos, chip->level, chip->fixed});
        dealtSpecials += chip->isspecial ? 1 : 0;
    }
}

MAHJONG_CHIP* MAHJONG_LAYOUT::fChipNumbered(int index) const {
    const auto it =
        std::find_if(chips.begin(), chips.end(), [index](const MAHJONG_CHIP* c) { return c->dealIndex == index; });
    return it == chips.end() ? nullptr : *it;
}
