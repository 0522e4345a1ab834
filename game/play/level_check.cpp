/*
 * Judges a level in three ways: by the geometry of its tiles, by its deals over a run of seeds,
 * and by whole games of a simulated player. Each deal or game starts from a new layout read from
 * the same document, so no board state carries over between them. The random generator, the log
 * sink and the frame delta are globals that a run replaces and must put back before it returns.
 * The results of games then feed the quantiles from which task limits are suggested.
 */
#include "game/play/level_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/board/tile_types.h"
#include "game/play/game_panel.h"

namespace LEVELCHECK {

namespace {

using CHIPS = std::vector<MAHJONG_CHIP*>;

// A board freshly read from the level document, dealt with the generator seeded by seed.
std::unique_ptr<MAHJONG_LAYOUT> fDealtBoard(const pugi::xml_document& level, const std::string& path, unsigned seed,
                                            KOR::KC_RANDOM& random) {
    auto layout = std::make_unique<MAHJONG_LAYOUT>();
    layout->fLoadLevelDocument(&level, path);
    random.fSetSeed(seed);
    // The global generator now points at the caller's object, so the caller must save the old
    // pointer first and restore it before random goes out of scope. Seeding comes before the deal,
    // which makes the same seed repeatable.
    KOR::gRandom = &random;
    layout->fAlternBuildPath(false);
    layout->fUpdateFreeFlags();
    return layout;
}

// Replays the deal's removal sequence on a copy of the board; false when a pair is not legal at its
// turn or tiles are left over.
bool fReplayLegal(const MAHJONG_LAYOUT& dealt) {
    MAHJONG_LAYOUT copy;
    // Maps each dealt tile to its copy, because dealOrder holds pointers to the original tiles and
    // the replay must work on the copies.
    std::map<const MAHJONG_CHIP*, MAHJONG_CHIP*> twin;
    for (const MAHJONG_CHIP* chip : dealt.chips) {
        auto* c = new MAHJONG_CHIP(nullptr, chip->pos, chip->level, chip->isbonus, chip->isspecial);
        c->type = chip->type;
        copy.chips.push_back(c);
        twin[chip] = c;
    }
    // The removal sequence must be as long as the board. With an odd length the loop below leaves
    // the last tile untaken, so the final test returns false.
    if (dealt.dealOrder.size() != dealt.chips.size()) return false;
    CHIPS remaining = copy.chips;
    for (size_t k = 0; k + 1 < dealt.dealOrder.size(); k += 2) {
        MAHJONG_CHIP* a = twin[dealt.dealOrder[k]];
        MAHJONG_CHIP* b = twin[dealt.dealOrder[k + 1]];
        // Freedom is judged against the tiles still remaining, and both tiles are tested before
        // either is removed. A tile that only its own partner's removal would free therefore
        // fails.
        if (!a || !b || !copy.fIsChipFree(a, remaining) || !copy.fIsChipFree(b, remaining) ||
            !MAHJONG_LAYOUT::fIsLegalPair(a, b))
            return false;
        remaining.erase(std::find(remaining.begin(), remaining.end(), a));
        remaining.erase(std::find(remaining.begin(), remaining.end(), b));
    }
    return remaining.empty();
}

// True when upper is exactly one level higher and its centre is at most half a tile away on both
// axes. The limit is inclusive, so a tile shifted by exactly half a width still covers.
bool fCovers(const MAHJONG_CHIP* upper, const MAHJONG_CHIP* lower) {
    const float w = static_cast<float>(gTileMetrics.sizeX), h = static_cast<float>(gTileMetrics.sizeY);
    return upper->level == lower->level + 1 && std::fabs(upper->pos.x - lower->pos.x) <= w / 2 &&
           std::fabs(upper->pos.y - lower->pos.y) <= h / 2;
}

// How much taking each free tile helps to reach the special tiles left: a special tile itself most,
// then every tile lying on a special tile (directly or through others), then tiles in a special
// tile's row, the nearer the better.
std::map<const MAHJONG_CHIP*, float> fUsefulness(const CHIPS& live) {
    // The values add up over all special tiles: a tile lying on two of them gets 20 twice. A tile
    // that gets nothing has no entry, which the caller reads as 0.
    std::map<const MAHJONG_CHIP*, float> value;
    const float w = static_cast<float>(gTileMetrics.sizeX), h = static_cast<float>(gTileMetrics.sizeY);
    for (const MAHJONG_CHIP* special : live) {
        if (!special->isspecial) continue;
        value[special] += 1000.0f;
        // Everything resting on the special tile, level by level upwards.
        std::set<const MAHJONG_CHIP*> above{special};
        // Repeats until a pass adds nothing, since live is in no assumed order: a tile on level 2
        // may be visited before the level 1 tile that links it to the special one, and is then
        // caught by the next pass.
        for (bool grew = true; grew;) {
            grew = false;
            for (const MAHJONG_CHIP* c : live)
                if (!above.count(c))
                    for (const MAHJONG_CHIP* a : above)
                        if (fCovers(c, a)) {
                            // The break that follows leaves the loop over the set as soon as it
                            // has grown, so the enlarged set is scanned afresh for the next tile.
                            above.insert(c);
                            grew = true;
                            break;
                        }
        }
        for (const MAHJONG_CHIP* c : above)
            if (c != special) value[c] += 20.0f;
        // The share falls with horizontal distance: one tile width away gives 8 / 2 = 4, three
        // widths give 8 / 4 = 2. Even the nearest neighbour in a row thus counts for less than a
        // tile lying on the special one.
        for (const MAHJONG_CHIP* c : live)
            if (c != special && c->level == special->level && std::fabs(c->pos.y - special->pos.y) <= h / 2)
                value[c] += 8.0f / (1.0f + std::fabs(c->pos.x - special->pos.x) / w);
    }
    return value;
}

}  // namespace

int fCheckPlacement(const MAHJONG_LAYOUT& layout, std::vector<std::string>& faults) {
    std::vector<PLACEMENT_FAULT> found;
    const int count = fCheckPlacement(layout, found);
    for (const PLACEMENT_FAULT& f : found) faults.push_back(f.text);
    return count;
}

int fCheckPlacement(const MAHJONG_LAYOUT& layout, std::vector<PLACEMENT_FAULT>& faults) {
    // The vector may already hold faults from earlier checks, so only the growth from this size is
    // returned.
    const size_t before = faults.size();
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    const float w = static_cast<float>(m.sizeX), h = static_cast<float>(m.sizeY);
    // Half sizes come from integer division, so the grid step is a whole number even for an odd
    // tile size.
    const float halfX = static_cast<float>(m.sizeX / 2), halfY = static_cast<float>(m.sizeY / 2);
    const float left = layout.origin.x, top = layout.origin.y;
    const float right = left + w * static_cast<float>(m.columns), bottom = top + h * static_cast<float>(m.rows);
    auto where = [&](const MAHJONG_CHIP* c) {
        const KOR::KC_VEC2 g = layout.fScreenToGrid(c->pos);
        char text[64];
        std::snprintf(text, sizeof text, "tile (%g, %g) level %d", g.x, g.y, c->level);
        return std::string(text);
    };
    // Each quarter of a raised tile's footprint must lie on a tile of the level below.
    auto rests = [&](const MAHJONG_CHIP* c) {
        // The four probe points are the centres of the footprint's quarters. A tile shifted half a
        // width over two neighbours passes, its left probes resting on one and its right probes on
        // the other; if one neighbour is missing, two probes find nothing and the tile counts as
        // floating.
        for (const float qx : {-w / 4, w / 4})
            for (const float qy : {-h / 4, h / 4}) {
                const float x = c->pos.x + qx, y = c->pos.y + qy;
                if (std::none_of(layout.chips.begin(), layout.chips.end(), [&](const MAHJONG_CHIP* b) {
                        return b->level == c->level - 1 && std::fabs(b->pos.x - x) <= w / 2 &&
                               std::fabs(b->pos.y - y) <= h / 2;
                    }))
                    return false;
            }
        return true;
    };
    int dealable = 0, candidates = 0;
    const CHIPS& chips = layout.chips;
    for (size_t i = 0; i < chips.size(); ++i) {
        const MAHJONG_CHIP* c = chips[i];
        // Fixed tiles are left out of the count whose parity is tested after the loop.
        if (!c->fixed) ++dealable;
        if (c->isspecial) ++candidates;
        // Position in half-tile steps from the board's origin. Both results must be whole numbers,
        // and the comparison is exact, with no tolerance.
        const float gx = (c->pos.x - left) / halfX, gy = (c->pos.y - top) / halfY;
        if (gx != std::floor(gx) || gy != std::floor(gy))
            faults.push_back({where(c) + " is off the half-tile grid", c, PLACEMENT_FAULT::OFF_GRID});
        if (!(c->pos.x > left && c->pos.x < right && c->pos.y > top && c->pos.y < bottom) || c->pos.x - w / 2 < left ||
            c->pos.x + w / 2 > right || c->pos.y - h / 2 < top || c->pos.y + h / 2 > bottom)
            faults.push_back({where(c) + " is not inside the board area", c, PLACEMENT_FAULT::OUTSIDE});
        if (c->level < 0) faults.push_back({where(c) + " has a negative level", c, PLACEMENT_FAULT::OUTSIDE});
        // Looking only at earlier tiles reports each overlapping pair once, under the tile that
        // comes later in the list. The strict comparison lets tiles exactly one width or height
        // apart touch.
        for (size_t j = 0; j < i; ++j) {
            const MAHJONG_CHIP* o = chips[j];
            if (o->level == c->level && std::fabs(o->pos.x - c->pos.x) < w && std::fabs(o->pos.y - c->pos.y) < h)
                faults.push_back({where(c) + " overlaps " + where(o), c, PLACEMENT_FAULT::OVERLAP});
        }
        if (c->level > 0 && !rests(c))
            faults.push_back({where(c) + " does not rest on the level below", c, PLACEMENT_FAULT::FLOATING});
    }
    if (dealable % 2 != 0)
        faults.push_back(
            {"odd number of dealable tiles: " + std::to_string(dealable), nullptr, PLACEMENT_FAULT::ODD_COUNT});
    if (candidates == 0)
        faults.push_back({"no special-tile candidate: the level would be won by the first pair", nullptr,
                          PLACEMENT_FAULT::SPECIALS});
    if (candidates < layout.specsTotal)
        faults.push_back({"specsTotal " + std::to_string(layout.specsTotal) + " but only " +
                              std::to_string(candidates) + " candidates",
                          nullptr, PLACEMENT_FAULT::SPECIALS});
    // One allowed suit is enough to pass.
    if (std::none_of(std::begin(layout.suits), std::end(layout.suits), [](bool s) { return s; }))
        faults.push_back({"the level allows no suit", nullptr, PLACEMENT_FAULT::SUITS});
    return static_cast<int>(faults.size() - before);
}

void fCheckDeals(const pugi::xml_document& level, const std::string& path, int seeds, DEAL_STATS& stats,
                 std::vector<std::string>& faults) {
    KOR::KC_RANDOM random(0);
    KOR::KC_RANDOM* previous = KOR::gRandom;
    int reported = 0;
    size_t tiles = 0;
    {
        // A load without a deal gives the tile count that each dealt board is compared with later.
        // The log is silenced for it, and the old sink goes back before quiet is destroyed.
        KOR::KC_LOG_NULL quiet;
        KOR::KC_LOG_SINK* previousSink = KOR::fSetLogSink(&quiet);
        MAHJONG_LAYOUT plain;
        plain.fLoadLevelDocument(&level, path);
        tiles = plain.chips.size();
        KOR::fSetLogSink(previousSink);
    }
    KOR::KC_LOG_NULL quiet;
    KOR::KC_LOG_SINK* previousSink = KOR::fSetLogSink(&quiet);
    for (int seed = 0; seed < seeds; ++seed) {
        std::unique_ptr<MAHJONG_LAYOUT> dealt = fDealtBoard(level, path, static_cast<unsigned>(seed), random);
        ++stats.deals;
        // Recorded for failing deals too, so the list stays as long as the number of deals.
        stats.movesForGold.push_back(dealt->movesForGold);
        const MAHJONG_DEAL_REPORT& report = dealt->dealReport;
        // Gathers all the reasons for one seed, separated by commas, so a deal with several
        // problems still counts as one fall-back and gives one message.
        std::string why;
        auto add = [&why](const char* reason) { why += (why.empty() ? "" : ", ") + std::string(reason); };
        if (report.unresolved) add("unresolved tiles left");
        if (report.stuckDigging) add("no free tile while digging out a special tile");
        if (report.pairedCovered) add("a special tile paired while covered");
        if (report.dropped || dealt->chips.size() != tiles) add("a tile was dropped");
        if (!fReplayLegal(*dealt)) add("the removal sequence takes a covered tile");
        if (!why.empty()) {
            ++stats.fallbacks;
            // Only the first three failing seeds of a call get a message, but each one is counted:
            // five failures add 5 to fallbacks and 3 lines to faults.
            if (reported++ < 3) faults.push_back("seed " + std::to_string(seed) + ": " + why);
        }
    }
    // Both globals point at locals of this function, so they must be restored before it returns.
    KOR::fSetLogSink(previousSink);
    KOR::gRandom = previous;
}

std::pair<MAHJONG_CHIP*, MAHJONG_CHIP*> fChoosePair(const std::vector<MAHJONG_CHIP*>& live, PLAYER_KIND kind,
                                                    std::mt19937& choice) {
    std::vector<std::pair<MAHJONG_CHIP*, MAHJONG_CHIP*>> pairs;
    // Starting j after i considers each pair once and never a tile with itself.
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j)
            if (MAHJONG_LAYOUT::fIsLegalPair(live[i], live[j])) pairs.emplace_back(live[i], live[j]);
    if (pairs.empty()) return {nullptr, nullptr};
    // This draw is the careless player's final choice. For the careful player it is only the place
    // where the search begins.
    size_t pick = std::uniform_int_distribution<size_t>(0, pairs.size() - 1)(choice);
    if (kind == PLAYER_CAREFUL) {
        const std::map<const MAHJONG_CHIP*, float> useful = fUsefulness(live);
        auto worth = [&](const MAHJONG_CHIP* c) {
            const auto it = useful.find(c);
            return it == useful.end() ? 0.0f : it->second;
        };
        // Worth is never below 0, so the first pair looked at always beats this start value.
        float best = -1.0f;
        for (size_t k = 0; k < pairs.size(); ++k) {
            // With 5 pairs and pick 3 the order would be 3, 4, 0, 1, 2 if pick stayed put, but
            // pick moves whenever a better pair is found, and later steps count from the new
            // place.
            const size_t p = (pick + k) % pairs.size();  // a random start breaks ties
            const float v = worth(pairs[p].first) + worth(pairs[p].second);
            if (v > best) {
                best = v;
                pick = p;
            }
        }
    }
    return pairs[pick];
}

GAME_RESULT fPlayGame(const pugi::xml_document& level, const std::string& path, unsigned seed, PLAYER_KIND kind,
                      const MAHJONG_BALANCE& balance) {
    KOR::KC_LOG_NULL quiet;
    KOR::KC_LOG_SINK* previousSink = KOR::fSetLogSink(&quiet);
    KOR::KC_RANDOM random(0);
    KOR::KC_RANDOM* previousRandom = KOR::gRandom;
    std::unique_ptr<MAHJONG_LAYOUT> board = fDealtBoard(level, path, seed, random);
    // The player's choices have their own generator, apart from the one that deals, so the same
    // seed and kind repeat the same choices. Seed 2 gives 15838 for the careful player and 15839
    // for the careless one.
    std::mt19937 choice(seed * 7919u + static_cast<unsigned>(kind));
    const float pace = kind == PLAYER_CAREFUL ? CAREFUL_PACE : CARELESS_PACE;

    // The game's own play rules score the pairs and drain the multiplier; the panel holds the score
    // and the multiplier as it does in play.
    MAHJONG_GAME_PANEL panel(nullptr);
    board->panel = &panel;
    board->balance = balance;
    // Saved because the idle steps below overwrite the global frame delta.
    const float frameDelta = KOR::gFrameDelta;
    GAME_RESULT result;
    const float decayPeriod = static_cast<float>(balance.multiDecayTime) / 10.0f;
    for (;;) {
        // Taken tiles have flown off before the next pair is chosen.
        const CHIPS& live = board->chips;
        if (board->fIsLevelWon()) {
            result.won = true;
            break;
        }
        const auto [a, b] = fChoosePair(live, kind, choice);
        // A null first tile means no legal pair. Three shuffles are allowed, so the fourth dead
        // end leaves the loop with won still false. A shuffle adds no move.
        if (!a) {
            // The shuffle: the tiles left are dealt again where they lie.
            if (result.shuffles == 3) break;
            ++result.shuffles;
            board->fAlternBuildPath(true);
            board->fUpdateFreeFlags();
            continue;
        }
        // The idle time before the pair drains the multiplier, one decay period per update.
        if (decayPeriod > 0.0f) {
            // The number of updates is cut to a whole number: a pace of 5 with a period of 1.5
            // gives 3 updates, and the rest of the pause is dropped. A period of 0 would divide by
            // zero, hence the guard.
            KOR::gFrameDelta = decayPeriod;
            for (int step = static_cast<int>(pace / decayPeriod); step > 0; --step) board->fUpdateTimers();
        }
        ++board->movesMade;
        // The pair is scored after the idle updates, so it meets the drained multiplier, and
        // before the tiles are erased. The free flags are renewed only once both are gone.
        board->fScorePair(a, b);
        board->fEraseChip(a);
        board->fEraseChip(b);
        board->fUpdateFreeFlags();
        ++result.moves;
    }
    // A careful game of 20 pairs and one shuffle takes 6 + 5 * 20 + 3 = 109 seconds.
    result.seconds =
        FALL_IN_SECONDS + pace * static_cast<float>(result.moves) + 3.0f * static_cast<float>(result.shuffles);
    // Set before fCompleteLevel, so the level's end runs with the simulated time and not with what
    // the idle updates left there.
    board->elapsedTime = result.seconds;
    // The level's end adds the bonus for the tiles left, as the play rules pay it.
    if (result.won) board->fCompleteLevel();
    // Read after the end bonus has been paid; a lost game keeps just the score of its pairs.
    result.score = panel.score;
    KOR::gFrameDelta = frameDelta;
    KOR::gRandom = previousRandom;
    KOR::fSetLogSink(previousSink);
    return result;
}

bool fMeetsTask(const GAME_RESULT& result, int kind, int value) {
    // A lost game meets no task, not even TASK_NONE, which any won game meets.
    if (!result.won) return false;
    if (kind == TASK_NONE) return true;
    // The level's end compares the time in whole seconds.
    return MAHJONG_LAYOUT::fTaskMet({kind, value}, result.moves, result.score, std::round(result.seconds));
}

int fQuantile(std::vector<int> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank, counted from 1 and then shifted to an index: 10 values at q 0.8 give rank 8,
    // index 7. A q of 0 picks the smallest value, and the upper clamp keeps the index inside the
    // vector.
    const size_t index = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
    return values[std::min(values.size() - 1, index == 0 ? 0 : index - 1)];
}

TASK_SUGGESTION fSuggestTasks(const std::vector<GAME_RESULT>& careful) {
    std::vector<int> moves, seconds;
    for (const GAME_RESULT& r : careful) {
        moves.push_back(r.moves);
        // Rounds to whole seconds with halves going up, just as fMeetsTask does, so 16.5 becomes
        // 17 in both places.
        seconds.push_back(static_cast<int>(std::lround(r.seconds)));
    }
    TASK_SUGGESTION s;
    // Four careful games in five meet each task; the time is rounded up to five seconds.
    s.moves = fQuantile(moves, 0.8);
    // Adding 4 before the integer division rounds up: 101 becomes 105, while 105 stays 105. A
    // result of 25 is raised to MIN_TIME_TASK, and so is the 0 that an empty list gives.
    s.seconds = std::max(MIN_TIME_TASK, (fQuantile(seconds, 0.8) + 4) / 5 * 5);
    return s;
}

}  // namespace LEVELCHECK
