// The keys' tile cursor on the board: the free tile it moves to in a direction, and where it starts.
#include <cmath>

#include "game/board/layout.h"
#include "game/board/tile_metrics.h"

namespace {

// Scores within this much are a tie, which the higher level wins.
constexpr float TIE = 0.01f;

// Whether candidate beats best (null: anything does) at the same or a lower score.
bool fBetter(const MAHJONG_CHIP* candidate, float score, const MAHJONG_CHIP* best, float bestScore) {
    if (!best || score < bestScore - TIE) return true;
    return score <= bestScore + TIE && candidate->level > best->level;
}

}  // namespace

MAHJONG_CHIP* MAHJONG_LAYOUT::fCursorStep(const MAHJONG_CHIP* from, int dx, int dy) const {
    if (!from) return fCursorStart();
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    const float w = m.sizeX > 0 ? static_cast<float>(m.sizeX) : 1.0f,
                h = m.sizeY > 0 ? static_cast<float>(m.sizeY) : 1.0f;
    MAHJONG_CHIP* best[2] = {nullptr, nullptr};  // inside the cone, anywhere ahead
    float bestScore[2] = {0.0f, 0.0f};
    for (MAHJONG_CHIP* chip : chips) {
        if (chip == from || !chip->bFreee || chip->bRemoved) continue;
        // In tiles: a step of one tile either way counts one.
        const float tx = (chip->pos.x - from->pos.x) / w, ty = (chip->pos.y - from->pos.y) / h;
        const float along = tx * static_cast<float>(dx) + ty * static_cast<float>(dy);
        const float across = std::fabs(tx * static_cast<float>(dy) - ty * static_cast<float>(dx));
        // A quarter of a tile ahead at least: a tile half over this one is not "that way".
        if (along < 0.25f) continue;
        const float score = along + 2.0f * across;
        // The cone lets a neighbour half a tile off to the side count as straight ahead.
        const int wide = across <= along + 0.5f ? 0 : 1;
        for (int k = wide; k < 2; ++k)
            if (fBetter(chip, score, best[k], bestScore[k])) {
                best[k] = chip;
                bestScore[k] = score;
            }
    }
    return best[0] ? best[0] : best[1];
}

MAHJONG_CHIP* MAHJONG_LAYOUT::fCursorStart() const {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    return fCursorNearest(KOR::KC_VEC2(origin.x + static_cast<float>(m.sizeX * m.columns) / 2.0f,
                                       origin.y + static_cast<float>(m.sizeY * m.rows) / 2.0f));
}

MAHJONG_CHIP* MAHJONG_LAYOUT::fCursorNearest(const KOR::KC_VEC2& at) const {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    const float w = m.sizeX > 0 ? static_cast<float>(m.sizeX) : 1.0f,
                h = m.sizeY > 0 ? static_cast<float>(m.sizeY) : 1.0f;
    MAHJONG_CHIP* best = nullptr;
    float bestScore = 0.0f;
    for (MAHJONG_CHIP* chip : chips) {
        if (!chip->bFreee || chip->bRemoved) continue;
        const float tx = (chip->pos.x - at.x) / w, ty = (chip->pos.y - at.y) / h;
        const float score = std::sqrt(tx * tx + ty * ty);
        if (fBetter(chip, score, best, bestScore)) {
            best = chip;
            bestScore = score;
        }
    }
    return best;
}
