/*
 * Decides which trophy an event earns and where trophies stand on the shelf. An event picks an
 * ordered list of rules, and the first one met whose trophy the player lacks gives the result. The
 * player is only read here: the caller must add the returned id to the list, or the same trophy
 * comes back on the next call. The shelf functions share one table of id ranges.
 */
#include "game/play/trophies.h"

#include <algorithm>
#include <initializer_list>

#include <pugixml.hpp>

namespace {

// A rule: its trophy and whether the player's state meets it.
struct RULE {
    int id;
    bool met;
};

// A held trophy is passed over, not a stop: with 500000 points the first call gives 1, and once
// that is in the list the next gives 2.
int fFirstNew(const MAHJONG_PLAYER& player, std::initializer_list<RULE> rules) {
    for (const RULE& rule : rules)
        if (rule.met && !fHasTrophy(player, rule.id)) return rule.id;
    return 0;
}

// Packs count from 1, and only the last level's stars are looked at.
bool fPackFinished(const MAHJONG_PLAYER& player, int pack) {
    return player.levels[pack - 1][MAHJONG_PLAYER::LEVELS - 1] >= 1;
}

// The slots' groups: the trophies each slot can show, best last.
struct SLOT {
    int first, last;
};
// The ranges must stay ascending and without gaps up to TROPHY_COUNT, since fTrophyPlace finds a
// slot by comparing last ids alone.
constexpr SLOT SLOTS[SHELF_SLOTS] = {{1, 3},   {4, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 12}, {13, 13},
                                     {14, 14}, {15, 17}, {18, 20}, {21, 23}, {24, 26}, {27, 27}, {28, 28}};

}  // namespace

bool fHasTrophy(const MAHJONG_PLAYER& player, int id) {
    return std::find(player.trophies.begin(), player.trophies.end(), id) != player.trophies.end();
}

int fThreeStarLevels(const MAHJONG_PLAYER& player) {
    int count = 0;
    for (const auto& pack : player.levels)
        for (int stars : pack) count += stars >= 3;
    return count;
}

std::vector<float> fReadRankXp(const pugi::xml_document* document) {
    std::vector<float> xp;
    if (!document) return xp;
    for (pugi::xml_node rank : document->child("ranks").children("rank")) xp.push_back(rank.attribute("xp").as_float());
    return xp;
}

int fTrophyToAward(const MAHJONG_PLAYER& p, int event, const MAHJONG_TROPHY_FACTS& facts) {
    switch (event) {
    case TROPHY_EVENT_PAIR:
        // Totals are thresholds, so a trophy passed over now can come with a later pair; the
        // multiplier must equal its step at that very pair.
        return fFirstNew(p, {{1, p.totalScore >= 100000},
                             {2, p.totalScore >= 500000},
                             {3, p.totalScore >= 1000000},
                             {15, p.tilesRemoved >= 1000},
                             {16, p.tilesRemoved >= 5000},
                             {17, p.tilesRemoved >= 10000},
                             {21, facts.multiplier == 5},
                             {22, facts.multiplier == 10},
                             {23, facts.multiplier == 15}});
    case TROPHY_EVENT_BONUS:
        return fFirstNew(p, {{18, p.bonusesUsed >= 50}, {19, p.bonusesUsed >= 100}, {20, p.bonusesUsed > 249}});
    case TROPHY_EVENT_LEVEL_WON: {
        // A pack trophy wins over the star trophies, which then wait for another level won with
        // three stars.
        if (int id = fFirstNew(p, {{9, fPackFinished(p, 1)},
                                   {10, fPackFinished(p, 2)},
                                   {11, fPackFinished(p, 3)},
                                   {12, fPackFinished(p, 4)},
                                   {13, fPackFinished(p, 5)},
                                   {14, fPackFinished(p, 6)}}))
            return id;
        if (facts.levelStars < 3) return 0;
        const int threeStars = fThreeStarLevels(p);
        return fFirstNew(p, {{24, threeStars >= 30},
                             {25, threeStars >= 60},
                             {26, threeStars >= MAHJONG_PLAYER::PACKS * MAHJONG_PLAYER::LEVELS}});
    }
    case TROPHY_EVENT_DAILY_WON:
        return fFirstNew(p, {{27, facts.dailyStreak >= DAILY_STREAK_WEEK}, {28, facts.dailyStreak >= DAILY_STREAK_MONTH}});
    case TROPHY_EVENT_XP_STEP: {
        // Trophy 3 + i for the rank at index i, from the second rank to the sixth.
        for (int i = 1; i <= 5; ++i) {
            // A rank table shorter than six entries leaves the missing ranks unreached instead of
            // being read past its end.
            const bool reached = i < static_cast<int>(facts.rankXp.size()) && p.XP >= facts.rankXp[i];
            if (int id = fFirstNew(p, {{3 + i, reached}})) return id;
        }
        return 0;
    }
    default: return 0;
    }
}

std::vector<int> fShelfIds(const MAHJONG_PLAYER& player) {
    std::vector<int> ids;
    for (const SLOT& slot : SLOTS) {
        int shown = -slot.first;
        // The highest held id wins even if lower ones are missing: 1 and 3 held show 3, none held
        // shows -1.
        for (int id = slot.first; id <= slot.last; ++id)
            if (fHasTrophy(player, id)) shown = id;
        ids.push_back(shown);
    }
    return ids;
}

void fTrophyPlace(int id, int w, int h, float& x, float& y) {
    x = y = 0.0f;
    if (id == 0) return;
    // The negative ids of fShelfIds land here too, so drop the sign before asking for a place.
    if (id < 0 || id > TROPHY_COUNT) {
        x = y = -1000.0f;
        return;
    }
    // Trophy 20 gives slot 9: second page, middle row, right column, y = h - 316.
    int slot = 0;
    while (id > SLOTS[slot].last) ++slot;
    const float left = static_cast<float>(w) / 2.0f - 97.0f;
    const float right = static_cast<float>(static_cast<int>(static_cast<float>(w) / 2.0f + 229.6f));
    // Slots fill the rows of a page left, right; three rows a page, from the top.
    const int page = slot / 6, row = (slot % 6) / 2;
    x = (slot % 2 == 0 ? left : right) + page * SHELF_PAGE_WIDTH;
    y = static_cast<float>(h - 516 + 200 * row);
}
