// The solvable deal: tiles are taken off the layout pair by pair, always among the tiles free at that
// moment, and each pair gets matching faces, so the removal order is a solution of the dealt board.
// The special tiles are dug out first, which also counts the moves they need.
#include <algorithm>
#include <cmath>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"

namespace {
// Every loop of the generator is bounded, whatever the layout.
constexpr int SPECIAL_PASSES = 2500;
constexpr int DIG_STEPS = 2501;
constexpr int REST_PASSES = 2501;

using CHIPS = std::vector<MAHJONG_CHIP*>;

void fErase(CHIPS& list, const MAHJONG_CHIP* chip) { list.erase(std::find(list.begin(), list.end(), chip)); }

// The first free chip of list other than skip, or null.
MAHJONG_CHIP* fFirstFree(const CHIPS& list, const MAHJONG_CHIP* skip) {
    for (MAHJONG_CHIP* chip : list)
        if (chip != skip && chip->bFreee) return chip;
    return nullptr;
}

// The free chip of list nearest to target (levels count as units), other than skip; the earliest
// wins among equals.
MAHJONG_CHIP* fClosestFree(const CHIPS& list, const MAHJONG_CHIP* target, const MAHJONG_CHIP* skip) {
    MAHJONG_CHIP* best = nullptr;
    float bestDistance = 0.0f;
    for (MAHJONG_CHIP* c : list) {
        if (!c->bFreee || c == skip) continue;
        const float dx = target->pos.x - c->pos.x, dy = target->pos.y - c->pos.y;
        const float dl = static_cast<float>(c->level - target->level);
        const float distance = std::sqrt(dx * dx + dy * dy + dl * dl);
        if (!best || distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}
}  // namespace

void MAHJONG_LAYOUT::fAlternBuildPath(bool keepSpecials) {
    KOR::fLog("altern build path start ///////////////////");
    if (!keepSpecials && !fScatterSpecials()) {
        KOR::fLog(" fScatterSpecials()==false ");
        return;
    }
    CHIPS tiles = chips, out, dropped;
    std::vector<int> moves;
    dealOrder.clear();
    dealReport = MAHJONG_DEAL_REPORT();
    if (!keepSpecials) std::fill(std::begin(typePool), std::end(typePool), 0);
    out.reserve(tiles.size());

    // Flying and fixed chips keep their places and take no part; a flower or season among them
    // still shows a new member of its group.
    for (auto it = tiles.begin(); it != tiles.end();) {
        MAHJONG_CHIP* chip = *it;
        if (!chip->bRemoved && !chip->fixed) {
            ++it;
            continue;
        }
        if (fIsFlower(chip->type))
            chip->type = KOR::gRandom->fRange(TILE_FIRST_FLOWER, TILE_FIRST_SEASON);
        else if (fIsSeason(chip->type))
            chip->type = KOR::gRandom->fRange(TILE_FIRST_SEASON, TILE_TYPES);
        out.push_back(chip);
        it = tiles.erase(it);
    }
    fUpdateFreeFlags(tiles);
    fSortChips(-1, false, &tiles);

    auto dealPair = [&](MAHJONG_CHIP* a, MAHJONG_CHIP* b) {
        fAssignPairType(a, b);
        out.push_back(a);
        out.push_back(b);
        dealOrder.push_back(a);
        dealOrder.push_back(b);
        fErase(tiles, a);
        fErase(tiles, b);
        fUpdateFreeFlags(tiles);
    };

    for (int f = 0;; ++f) {
        KOR::fLogf("do while specchip %d", f);
        if (f == SPECIAL_PASSES) break;
        MAHJONG_CHIP* specchip = nullptr;
        for (MAHJONG_CHIP* c : tiles)
            if (c->isspecial && c->bFreee && !c->bRemoved) {
                specchip = c;
                break;
            }
        if (!specchip)
            for (MAHJONG_CHIP* c : tiles)
                if (c->isspecial) {
                    specchip = c;
                    break;
                }
        if (!specchip) break;

        int dig = 0;
        MAHJONG_CHIP* last = nullptr;
        for (int i = 0; !specchip->bFreee && i != DIG_STEPS; ++i) {
            KOR::fLogf(" while specchip->bFreee!=true %d", i);
            MAHJONG_CHIP* closest = fClosestFree(tiles, specchip, last);
            bool paired = false;
            if (!closest) {
                KOR::fLogf(" no moves left but there's still %d tiles left", static_cast<int>(tiles.size()));
                ++dealReport.stuckDigging;
            } else if (MAHJONG_CHIP* w = fFirstFree(tiles, closest)) {
                dealPair(w, closest);
                KOR::fLog("remove closest");
                ++dig;
                paired = true;
            }
            if (!paired) KOR::fLog("NO PAIR FOR CLOSEST LEFT");
            last = closest;
        }
        // After the digging limit the special tile is paired even while still covered.
        if (MAHJONG_CHIP* t = fFirstFree(tiles, specchip)) {
            if (!specchip->bFreee) ++dealReport.pairedCovered;
            dealPair(t, specchip);
            moves.push_back(++dig);
        }
    }

    if (!keepSpecials) {
        movesForGold = 0;
        for (int m : moves) movesForGold += m;
        KOR::fLogf(" TOTAL = %d MOVES !", movesForGold);
    }
    KOR::fLogf("assign what left %d", static_cast<int>(tiles.size()));
    fUpdateFreeFlags(tiles);

    for (int r = 0;; ++r) {
        KOR::fLogf(" do while tiles.empty() != true %d", r);
        int attempts = 0;
        for (size_t x = 0; x < tiles.size();) {
            if (!tiles[x]->bFreee) {
                ++x;
                continue;
            }
            ++attempts;
            MAHJONG_CHIP* y = nullptr;
            for (size_t k = x + 1; k < tiles.size() && !y; ++k)
                if (tiles[k]->bFreee) y = tiles[k];
            if (!y) {
                ++x;
                continue;
            }
            ++attempts;
            dealPair(tiles[x], y);  // x now indexes the chip that followed
        }
        if (attempts < 2) {
            if (tiles.empty()) break;
            // Nothing free is left to pair: finish regardless of the layout.
            KOR::fLog("unresolved tiles left!");
            ++dealReport.unresolved;
            for (MAHJONG_CHIP* c : tiles) c->bFreee = true;
        }
        if (tiles.size() == 1) {
            dropped.push_back(tiles.front());
            tiles.clear();
        }
        if (tiles.empty() || r + 1 == REST_PASSES) break;
    }
    dropped.insert(dropped.end(), tiles.begin(), tiles.end());
    // A shuffle takes nothing off the board in play: a tile left over keeps its face where it lies.
    if (keepSpecials) {
        out.insert(out.end(), dropped.begin(), dropped.end());
        dropped.clear();
    }
    dealReport.dropped = static_cast<int>(dropped.size());

    chips = out;
    for (MAHJONG_CHIP* chip : dropped) {
        fForgetChip(chip);
        delete chip;
    }
    fSortChips(1, true);
    KOR::fLog("altern build path end ////////////// ");
}
