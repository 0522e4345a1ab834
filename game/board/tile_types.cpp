#include "game/board/tile_types.h"

namespace {
// First type of each suit, with the end of the last one.
constexpr int SUIT_START[SUIT_COUNT + 1] = {0, 9, 18, 27, 30, 34, 38, 42};
constexpr const char* SUIT_NAMES[SUIT_COUNT] = {"digits", "dots", "bamboo", "dragons", "winds", "flowers", "seasons"};
}  // namespace

int fSuitOfType(int type) {
    if (type < 0 || type >= TILE_TYPES) return -1;
    int suit = 0;
    while (type >= SUIT_START[suit + 1]) ++suit;
    return suit;
}

const char* fSuitName(int suit) { return suit >= 0 && suit < SUIT_COUNT ? SUIT_NAMES[suit] : ""; }

bool typesMatch(int a, int b) {
    if (a == b) return true;
    return (fIsFlower(a) && fIsFlower(b)) || (fIsSeason(a) && fIsSeason(b));
}
