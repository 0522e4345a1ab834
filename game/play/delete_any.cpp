// The chisel's partner: the clicked tile leaves with one other tile of its kind, so no tile is left
// without a partner (or alone, where its kind was left odd), chosen so that the tiles left can still
// all be cleared. Taking tiles away never covers another, so any partner the clicked tile has in
// some clearing of the board keeps the rest clearable; a search finds one.
#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"

namespace {

// How much searching a partner may cost: positions tried per candidate.
constexpr int SEARCH_BUDGET = 20000;

// The kind a tile pairs by: its type, with all flowers and all seasons one kind each.
int fKind(int type) {
    if (type >= 34 && type <= 37) return 34;
    if (type >= 38 && type <= 41) return 38;
    return type;
}

// The tiles left as a search graph: who covers whom and who stands beside whom, by the free-tile
// rule of the board (a tile is free when nothing lies on it and one of its sides is empty).
struct BOARD_GRAPH {
    std::vector<const MAHJONG_CHIP*> tiles;
    std::vector<int> kind;
    std::vector<std::vector<int>> covers, leftOf, rightOf;  // what tile i covers / is the left / right neighbour of
    std::vector<int> cover, left, right;                    // counts of present blockers
    std::vector<char> present;
    std::vector<uint64_t> key;
    uint64_t hash = 0;
    int remaining = 0;

    explicit BOARD_GRAPH(const std::vector<MAHJONG_CHIP*>& chips) {
        for (const MAHJONG_CHIP* c : chips)
            if (!c->bRemoved) tiles.push_back(c);
        const size_t n = tiles.size();
        covers.resize(n);
        leftOf.resize(n);
        rightOf.resize(n);
        cover.assign(n, 0);
        left.assign(n, 0);
        right.assign(n, 0);
        present.assign(n, 1);
        remaining = static_cast<int>(n);
        std::mt19937_64 random(n);
        const float w = static_cast<float>(gTileMetrics.sizeX), h = static_cast<float>(gTileMetrics.sizeY);
        auto trunc = [](float v) { return static_cast<float>(static_cast<long long>(v * v)); };
        const float reachX = trunc(0.5f * w), reachY = trunc(0.5f * h);
        for (size_t i = 0; i < n; ++i) {
            kind.push_back(fKind(tiles[i]->type));
            key.push_back(random());
            hash ^= key.back();
        }
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) {
                if (i == j) continue;
                const MAHJONG_CHIP& c = *tiles[i];
                const MAHJONG_CHIP& r = *tiles[j];
                const float dx = r.pos.x - c.pos.x, dy = r.pos.y - c.pos.y;
                if (r.level == c.level + 1 && trunc(dx) <= reachX && trunc(dy) <= reachY) {
                    covers[j].push_back(static_cast<int>(i));
                    ++cover[i];
                } else if (r.level == c.level && trunc(dy) <= reachY) {
                    if (dx == w) {
                        rightOf[j].push_back(static_cast<int>(i));
                        ++right[i];
                    } else if (dx == -w) {
                        leftOf[j].push_back(static_cast<int>(i));
                        ++left[i];
                    }
                }
            }
    }
    int fIndex(const MAHJONG_CHIP* chip) const {
        auto it = std::find(tiles.begin(), tiles.end(), chip);
        return it == tiles.end() ? -1 : static_cast<int>(it - tiles.begin());
    }
    bool fFree(int i) const { return present[i] && cover[i] == 0 && (left[i] == 0 || right[i] == 0); }
    void fSet(int j, bool on) {
        const int d = on ? 1 : -1;
        present[j] = on;
        remaining += d;
        hash ^= key[j];
        for (int i : covers[j]) cover[i] += d;
        for (int i : leftOf[j]) left[i] += d;
        for (int i : rightOf[j]) right[i] += d;
    }

    // Depth-first search for a clearing, remembering positions known to lead nowhere. The first pair
    // of the clearing found is kept in firstMove (tile indexes).
    int budget = 0;
    std::unordered_set<uint64_t> dead;
    int depth = 0;
    int firstMove[2] = {-1, -1};
    bool fTry(int a, int b, const std::vector<int>& leaving) {
        for (int i : leaving) fSet(i, false);
        ++depth;
        const bool solved = fSolve();
        --depth;
        for (int i : leaving) fSet(i, true);
        if (solved && depth == 0) firstMove[0] = a, firstMove[1] = b;
        return solved;
    }
    bool fSolve() {
        if (remaining == 0) return true;
        if (--budget < 0 || dead.count(hash)) return false;
        std::vector<int> freeTiles;
        for (size_t i = 0; i < tiles.size(); ++i)
            if (fFree(static_cast<int>(i))) freeTiles.push_back(static_cast<int>(i));
        // A kind whose tiles left are all free can be cleared at once: that never hurts.
        for (int a : freeTiles) {
            int total = 0, free = 0;
            for (size_t i = 0; i < tiles.size(); ++i)
                if (present[i] && kind[i] == kind[a]) {
                    ++total;
                    free += fFree(static_cast<int>(i)) ? 1 : 0;
                }
            if (total != free || total % 2 != 0) continue;
            std::vector<int> group;
            for (size_t i = 0; i < tiles.size(); ++i)
                if (present[i] && kind[i] == kind[a]) group.push_back(static_cast<int>(i));
            // Any two of the group go first: the rest of it stays free.
            const bool solved = fTry(group[0], group[1], group);
            if (!solved && budget >= 0) dead.insert(hash);
            return solved;
        }
        for (size_t x = 0; x < freeTiles.size(); ++x)
            for (size_t y = x + 1; y < freeTiles.size(); ++y) {
                const int a = freeTiles[x], b = freeTiles[y];
                if (kind[a] != kind[b] || tiles[a]->fSamePlace(*tiles[b])) continue;
                if (fTry(a, b, {a, b})) return true;
                if (budget < 0) return false;
            }
        dead.insert(hash);
        return false;
    }
};

}  // namespace

bool MAHJONG_LAYOUT::fSolvable(int budget, const MAHJONG_CHIP* first, const MAHJONG_CHIP* second) const {
    BOARD_GRAPH graph(chips);
    for (const MAHJONG_CHIP* taken : {first, second})
        if (const int index = graph.fIndex(taken); index >= 0) graph.fSet(index, false);
    graph.budget = budget;
    return graph.fSolve();
}

bool MAHJONG_LAYOUT::fClearingPair(int budget, MAHJONG_CHIP*& first, MAHJONG_CHIP*& second) {
    BOARD_GRAPH graph(chips);
    graph.budget = budget;
    if (!graph.fSolve() || graph.firstMove[0] < 0) return false;
    // The graph holds the board's own tiles.
    first = const_cast<MAHJONG_CHIP*>(graph.tiles[static_cast<size_t>(graph.firstMove[0])]);
    second = const_cast<MAHJONG_CHIP*>(graph.tiles[static_cast<size_t>(graph.firstMove[1])]);
    return true;
}

MAHJONG_CHIP* MAHJONG_LAYOUT::fDeleteAnyPartner(const MAHJONG_CHIP* tile) {
    if (!tile) return nullptr;
    std::vector<MAHJONG_CHIP*> candidates;
    for (MAHJONG_CHIP* c : chips)
        if (c != tile && !c->bRemoved && fKind(c->type) == fKind(tile->type)) candidates.push_back(c);
    // With an even number of its kind left (none included) a partner taken would leave one of them
    // alone for good: the clicked tile goes by itself and its kind pairs up again.
    if (candidates.size() % 2 == 0) return nullptr;
    // Free tiles first (the player sees them leave the top), then the higher ones.
    std::stable_sort(candidates.begin(), candidates.end(), [](const MAHJONG_CHIP* a, const MAHJONG_CHIP* b) {
        if (a->bFreee != b->bFreee) return a->bFreee;
        return a->level > b->level;
    });
    BOARD_GRAPH graph(chips);
    for (MAHJONG_CHIP* candidate : candidates) {
        const int index = graph.fIndex(candidate);
        graph.fSet(index, false);
        graph.budget = SEARCH_BUDGET;
        const bool solved = graph.fSolve();
        graph.fSet(index, true);
        if (solved) return candidate;
    }
    KOR::fLog("delete any: no partner keeps the board clearable, the first of its kind goes");
    return candidates.front();
}
