// The free-tile rule, legal pairs, the count of available moves and the hint.
#include <cmath>

#include "engine/core/log.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"

namespace {
// The square cut to a whole number towards zero; kept in floating point so that far-off positions
// from a malformed level cannot overflow an int.
float fTruncSquare(float v) { return std::trunc(v * v); }
}  // namespace

// A tile is blocked when a tile one level up lies within half a tile of it in both directions, or
// when tiles on its own level touch both its left and its right side; one open side is enough.
// Only positions and bRemoved decide this, so the order in which a list is updated does not
// matter.
bool MAHJONG_LAYOUT::fIsChipFree(MAHJONG_CHIP* c, const std::vector<MAHJONG_CHIP*>& list) {
    if (!c) {
        KOR::fLog("MAHJONG_CHIP* is null! ");
        KOR::fLog("chip= 0");
        return false;
    }
    // bFreee keeps its old value here, which is why the readers of the flag test bRemoved as well.
    if (c->bRemoved) return false;
    const float w = static_cast<float>(gTileMetrics.sizeX), h = static_cast<float>(gTileMetrics.sizeY);
    // Squares make the distance test independent of sign. With a width of 60 the reach is 30
    // squared, 900: an offset of 30 still covers the tile, while 31 gives 961 and does not.
    const float reachX = fTruncSquare(0.5f * w), reachY = fTruncSquare(0.5f * h);
    int left = 0, right = 0;
    bool free = true;
    for (const MAHJONG_CHIP* r : list) {
        if (r == c || r->bRemoved) continue;
        const float dx = r->pos.x - c->pos.x, dy = r->pos.y - c->pos.y;
        if (r->level == c->level + 1) {
            if (fTruncSquare(dx) <= reachX && fTruncSquare(dy) <= reachY) {
                free = false;
                break;
            }
        } else if (r->level == c->level && fTruncSquare(dy) <= reachY) {
            // A side neighbour must be exactly one tile width away, while a vertical offset of up
            // to half a tile still counts as touching.
            if (dx == w)
                ++right;
            else if (dx == -w)
                ++left;
            if (left > 0 && right > 0) {
                free = false;
                break;
            }
        }
    }
    c->bFreee = free;
    if (editorMode && !c->fixed) {
        KOR::KC_SPRITE* image = free ? editorFree.get() : editorEmpty.get();
        if (image) c->face = image;
    }
    return free;
}

void MAHJONG_LAYOUT::fUpdateFreeFlags(const std::vector<MAHJONG_CHIP*>& list) {
    for (MAHJONG_CHIP* chip : list) fIsChipFree(chip, list);
}

bool MAHJONG_LAYOUT::fIsLegalPair(const MAHJONG_CHIP* a, const MAHJONG_CHIP* b) {
    return a && b && a != b && a->bFreee && b->bFreee && !a->bRemoved && !b->bRemoved && !a->fSamePlace(*b) &&
           typesMatch(a->type, b->type);
}

// Works from the stored bFreee, so the flags must be brought up to date first.
int MAHJONG_LAYOUT::CalcAvailableMoves() {
    // A chip already taken as some earlier chip's partner does not start a group again, so n tiles
    // that all match each other count n - 1.
    std::vector<char> inPairs(chips.size(), 0);
    int entries = 0;
    for (size_t i = 0; i < chips.size(); ++i) {
        const MAHJONG_CHIP* a = chips[i];
        if (!a->bFreee || a->bRemoved || inPairs[i]) continue;
        for (size_t j = i + 1; j < chips.size(); ++j) {
            if (!fIsLegalPair(a, chips[j])) continue;
            // With four matching free tiles the first one meets three partners: entries reaches 6
            // and the result is 3.
            inPairs[i] = inPairs[j] = 1;
            entries += 2;
        }
    }
    availableMoves = entries / 2;
    KOR::fLogf("MAHJONG_LAYOUT::CalcAvailableMoves() %d", availableMoves);
    return availableMoves;
}

// Takes the first legal pair in list order, trying special tiles as the first member before
// ordinary ones; without a pair both hint pointers stay null.
bool MAHJONG_LAYOUT::fFindHint() {
    hintFirst = hintSecond = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        const bool specialsOnly = pass == 0;
        for (MAHJONG_CHIP* a : chips) {
            if (!a->bFreee || a->bRemoved || (specialsOnly && !a->isspecial)) continue;
            MAHJONG_CHIP* partner = nullptr;
            // A special partner is preferred; the second round accepts either kind.
            for (int wantSpecial = 1; wantSpecial >= 0 && !partner; --wantSpecial)
                for (MAHJONG_CHIP* b : chips)
                    if ((!wantSpecial || b->isspecial) && fIsLegalPair(a, b)) {
                        partner = b;
                        break;
                    }
            if (partner) {
                hintFirst = a;
                hintSecond = partner;
                return true;
            }
        }
    }
    return false;
}
