// The trophies' award rules on a table of (player totals, event) -> trophy, and the shelf's slots
// and places.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <pugixml.hpp>

#include "game/play/trophies.h"

namespace {

// Checks which trophy fTrophyToAward picks for a player's totals and one event, then how the shelf
// chooses and places trophies. Each table row starts from a fresh player, lets its setup change
// the totals and the trophies already earned, and compares the returned id, where 0 means no
// trophy. A call returns a single id, so rows that expect a later trophy list the earlier ones as
// earned. The remaining tests call the award, rank-reading, shelf and placement functions
// directly.
const std::vector<float> RANKS = {0.0f, 15.0f, 40.0f, 80.0f, 125.0f, 180.0f};

// Levels start at -1, which differs from 0, an open level not yet finished; 1 to 3 are the stars
// of a finished one.
MAHJONG_PLAYER fFresh() {
    MAHJONG_PLAYER player;
    for (auto& pack : player.levels)
        for (int& level : pack) level = -1;
    player.trophies.clear();
    return player;
}

// n levels of the career with three stars, pack by pack (level 20 of a pack stays unfinished
// while it can, so that the pack trophies stay out of the way).
void fThreeStars(MAHJONG_PLAYER& player, int n) {
    // The first pass fills 19 levels in each of the six packs, up to 114; only a larger n reaches
    // the second pass, which adds the last levels up to 120. For example, 29 gives 19 levels in
    // the first pack and 10 in the second.
    for (int pack = 0; pack < MAHJONG_PLAYER::PACKS && n > 0; ++pack)
        for (int level = 0; level < MAHJONG_PLAYER::LEVELS - 1 && n > 0; ++level, --n) player.levels[pack][level] = 3;
    for (int pack = 0; pack < MAHJONG_PLAYER::PACKS && n > 0; ++pack, --n)
        player.levels[pack][MAHJONG_PLAYER::LEVELS - 1] = 3;
}

struct AWARD_CASE {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A std::function, so that plain lambdas and the capturing one made by fTrophies both fit.
    std::function<void(MAHJONG_PLAYER&)> setup;
    int event;
    int multiplier;
    int levelStars;
    // The ids run in groups: 1-3 score, 4-8 rank, 9-14 packs, 15-17 tiles, 18-20 bonuses, 21-23
    // multiplier, 24-26 three-star levels.
    int expected;
};

class TrophyRules : public ::testing::TestWithParam<AWARD_CASE> {};

TEST_P(TrophyRules, AwardsTheFirstRuleThatHolds) {
    const AWARD_CASE& c = GetParam();
    MAHJONG_PLAYER player = fFresh();
    c.setup(player);
    MAHJONG_TROPHY_FACTS facts;
    facts.multiplier = c.multiplier;
    facts.levelStars = c.levelStars;
    // Entry 1 (15 XP) is the second rank and leads to trophy 4; entry 5 (180 XP) is the sixth and
    // leads to trophy 8.
    facts.rankXp = RANKS;
    EXPECT_EQ(fTrophyToAward(player, c.event, facts), c.expected);
}

auto fTrophies(std::vector<int> ids) {
    // Captures the list by value, since the argument is gone by the time a test runs the setup.
    return [ids](MAHJONG_PLAYER& p) { p.trophies = ids; };
}

// Rows often sit on both sides of a threshold, such as 99999 and 100000 points. Where several
// rules hold at once, the expected id also fixes their order, so reordering the rules changes
// results here.
const AWARD_CASE CASES[] = {
    {"NothingForAFreshPlayer", [](MAHJONG_PLAYER&) {}, TROPHY_EVENT_PAIR, 1, 0, 0},
    {"ScoreJustBelow", [](MAHJONG_PLAYER& p) { p.totalScore = 99999; }, TROPHY_EVENT_PAIR, 1, 0, 0},
    {"Score100000", [](MAHJONG_PLAYER& p) { p.totalScore = 100000; }, TROPHY_EVENT_PAIR, 1, 0, 1},
    // One per call, in order: 1 first even when 2 holds too; 2 at the next removal.
    {"Score500000GivesOneFirst", [](MAHJONG_PLAYER& p) { p.totalScore = 500000; }, TROPHY_EVENT_PAIR, 1, 0, 1},
    {"Score500000ThenTwo",
     [](MAHJONG_PLAYER& p) {
         p.totalScore = 500000;
         p.trophies = {1};
     },
     TROPHY_EVENT_PAIR, 1, 0, 2},
    {"ScoreMillion",
     [](MAHJONG_PLAYER& p) {
         p.totalScore = 1000000;
         p.trophies = {1, 2};
     },
     TROPHY_EVENT_PAIR, 1, 0, 3},
    {"ScoreTrophiesAllEarned",
     [](MAHJONG_PLAYER& p) {
         p.totalScore = 2000000;
         p.trophies = {1, 2, 3};
     },
     TROPHY_EVENT_PAIR, 1, 0, 0},
    {"ScoreOnlyOnPairs", [](MAHJONG_PLAYER& p) { p.totalScore = 100000; }, TROPHY_EVENT_BONUS, 1, 0, 0},
    {"Tiles1000", [](MAHJONG_PLAYER& p) { p.tilesRemoved = 1000; }, TROPHY_EVENT_PAIR, 1, 0, 15},
    {"Tiles999", [](MAHJONG_PLAYER& p) { p.tilesRemoved = 999; }, TROPHY_EVENT_PAIR, 1, 0, 0},
    {"Tiles5000",
     [](MAHJONG_PLAYER& p) {
         p.tilesRemoved = 5000;
         p.trophies = {15};
     },
     TROPHY_EVENT_PAIR, 1, 0, 16},
    {"Tiles10000",
     [](MAHJONG_PLAYER& p) {
         p.tilesRemoved = 10000;
         p.trophies = {15, 16};
     },
     TROPHY_EVENT_PAIR, 1, 0, 17},
    {"ScoreBeforeTiles",
     [](MAHJONG_PLAYER& p) {
         // Trophies 1 and 15 are both due; score is looked at before tiles.
         p.totalScore = 100000;
         p.tilesRemoved = 1000;
     },
     TROPHY_EVENT_PAIR, 1, 0, 1},
    {"Multiplier5", [](MAHJONG_PLAYER&) {}, TROPHY_EVENT_PAIR, 5, 0, 21},
    {"Multiplier6IsNot5", [](MAHJONG_PLAYER&) {}, TROPHY_EVENT_PAIR, 6, 0, 0},
    {"Multiplier10", fTrophies({21}), TROPHY_EVENT_PAIR, 10, 0, 22},
    {"Multiplier10Without5", [](MAHJONG_PLAYER&) {}, TROPHY_EVENT_PAIR, 10, 0, 22},
    {"Multiplier15", fTrophies({21, 22}), TROPHY_EVENT_PAIR, 15, 0, 23},
    {"TilesBeforeMultiplier", [](MAHJONG_PLAYER& p) { p.tilesRemoved = 1000; }, TROPHY_EVENT_PAIR, 5, 0, 15},
    {"Bonuses49", [](MAHJONG_PLAYER& p) { p.bonusesUsed = 49; }, TROPHY_EVENT_BONUS, 1, 0, 0},
    {"Bonuses50", [](MAHJONG_PLAYER& p) { p.bonusesUsed = 50; }, TROPHY_EVENT_BONUS, 1, 0, 18},
    {"Bonuses100",
     [](MAHJONG_PLAYER& p) {
         p.bonusesUsed = 100;
         p.trophies = {18};
     },
     TROPHY_EVENT_BONUS, 1, 0, 19},
    {"Bonuses249IsNotEnough",
     [](MAHJONG_PLAYER& p) {
         // With 18 and 19 already earned, only 20 could follow, so the 0 pins its threshold at
         // 250.
         p.bonusesUsed = 249;
         p.trophies = {18, 19};
     },
     TROPHY_EVENT_BONUS, 1, 0, 0},
    {"Bonuses250",
     [](MAHJONG_PLAYER& p) {
         p.bonusesUsed = 250;
         p.trophies = {18, 19};
     },
     TROPHY_EVENT_BONUS, 1, 0, 20},
    {"BonusesOnlyOnBonus", [](MAHJONG_PLAYER& p) { p.bonusesUsed = 50; }, TROPHY_EVENT_PAIR, 1, 0, 0},
    {"Pack1Finished", [](MAHJONG_PLAYER& p) { p.levels[0][19] = 1; }, TROPHY_EVENT_LEVEL_WON, 1, 1, 9},
    {"Pack1Level19IsNotThePack", [](MAHJONG_PLAYER& p) { p.levels[0][18] = 3; }, TROPHY_EVENT_LEVEL_WON, 1, 1, 0},
    {"Pack1OpenButUnfinished", [](MAHJONG_PLAYER& p) { p.levels[0][19] = 0; }, TROPHY_EVENT_LEVEL_WON, 1, 1, 0},
    {"Pack6Finished", [](MAHJONG_PLAYER& p) { p.levels[5][19] = 2; }, TROPHY_EVENT_LEVEL_WON, 1, 2, 14},
    // Level 20 of pack 3 with three stars: the pack trophy only; the star rules wait.
    {"Pack3BeforeStars",
     [](MAHJONG_PLAYER& p) {
         // The 29 levels lie in packs 1 and 2, and pack 3's last level makes the thirtieth. The
         // star rule for 24 therefore holds too, yet the pack trophy comes first.
         fThreeStars(p, 29);
         p.levels[2][19] = 3;
     },
     TROPHY_EVENT_LEVEL_WON, 1, 3, 11},
    {"StarsAfterPack3",
     [](MAHJONG_PLAYER& p) {
         fThreeStars(p, 29);
         p.levels[2][19] = 3;
         // The same totals with the pack trophy earned let the star rule through.
         p.trophies = {11};
     },
     TROPHY_EVENT_LEVEL_WON, 1, 3, 24},
    {"ThreeStars29", [](MAHJONG_PLAYER& p) { fThreeStars(p, 29); }, TROPHY_EVENT_LEVEL_WON, 1, 3, 0},
    {"ThreeStars30", [](MAHJONG_PLAYER& p) { fThreeStars(p, 30); }, TROPHY_EVENT_LEVEL_WON, 1, 3, 24},
    {"ThreeStars30ButLevelTwoStars", [](MAHJONG_PLAYER& p) { fThreeStars(p, 30); }, TROPHY_EVENT_LEVEL_WON, 1, 2, 0},
    {"TwoStarsDoNotCount",
     [](MAHJONG_PLAYER& p) {
         // The extra level has two stars, so the count stays at 29.
         fThreeStars(p, 29);
         p.levels[4][0] = 2;
     },
     TROPHY_EVENT_LEVEL_WON, 1, 3, 0},
    {"ThreeStars60",
     [](MAHJONG_PLAYER& p) {
         fThreeStars(p, 60);
         p.trophies = {24};
     },
     TROPHY_EVENT_LEVEL_WON, 1, 3, 25},
    {"ThreeStars114",
     [](MAHJONG_PLAYER& p) {
         // 114 is 6 * 19: no pack's last level is finished, so no pack trophy is due, and 26 still
         // needs all 120.
         fThreeStars(p, 114);
         p.trophies = {24, 25};
     },
     TROPHY_EVENT_LEVEL_WON, 1, 3, 0},
    {"ThreeStarsAll120",
     [](MAHJONG_PLAYER& p) {
         fThreeStars(p, 120);
         // Every pack trophy has to be listed, because an unearned one would be returned before
         // 26.
         p.trophies = {9, 10, 11, 12, 13, 14, 24, 25};
     },
     TROPHY_EVENT_LEVEL_WON, 1, 3, 26},
    {"AllPacksFirst",
     [](MAHJONG_PLAYER& p) {
         fThreeStars(p, 120);
         // Packs 4, 5 and 6 are all unrewarded; the lowest of them wins.
         p.trophies = {9, 10, 11, 24, 25};
     },
     TROPHY_EVENT_LEVEL_WON, 1, 3, 12},
    {"XpBelowSecondRank", [](MAHJONG_PLAYER& p) { p.XP = 14.5f; }, TROPHY_EVENT_XP_STEP, 1, 0, 0},
    {"XpSecondRank", [](MAHJONG_PLAYER& p) { p.XP = 15.0f; }, TROPHY_EVENT_XP_STEP, 1, 0, 4},
    {"XpSixthRankGivesFourFirst", [](MAHJONG_PLAYER& p) { p.XP = 200.0f; }, TROPHY_EVENT_XP_STEP, 1, 0, 4},
    {"XpSixthRank",
     [](MAHJONG_PLAYER& p) {
         // Exactly on the sixth threshold: reaching it is enough.
         p.XP = 180.0f;
         p.trophies = {4, 5, 6, 7};
     },
     TROPHY_EVENT_XP_STEP, 1, 0, 8},
    {"XpFourthRank",
     [](MAHJONG_PLAYER& p) {
         // Between the fourth rank's 80 and the fifth's 125, so 6 is due and 7 is not.
         p.XP = 100.0f;
         p.trophies = {4, 5};
     },
     TROPHY_EVENT_XP_STEP, 1, 0, 6},
    {"XpOnlyOnTheCounter", [](MAHJONG_PLAYER& p) { p.XP = 200.0f; }, TROPHY_EVENT_LEVEL_WON, 1, 1, 0},
    {"UnknownEvent",
     [](MAHJONG_PLAYER& p) {
         // Totals, multiplier and stars would satisfy several rules, but each rule answers only to
         // its own event.
         p.totalScore = 2000000;
         p.tilesRemoved = 20000;
     },
     100507, 15, 3, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, TrophyRules, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<AWARD_CASE>& info) { return std::string(info.param.name); });

TEST(TrophyDaily, TheStreaksOfAWeekAndAMonthEachEarnTheirTrophyOnce) {
    // The streaks are minimums: 45 still earns 27 when nothing is owned, and 28 has to wait for a
    // later call.
    struct CASE {
        int streak;
        std::vector<int> earned;
        int expected;
    } cases[] = {
        {6, {}, 0}, {7, {}, 27}, {7, {27}, 0}, {29, {27}, 0}, {30, {27}, 28}, {45, {}, 27}, {45, {27, 28}, 0},
    };
    for (const CASE& c : cases) {
        MAHJONG_PLAYER player = fFresh();
        player.trophies = c.earned;
        MAHJONG_TROPHY_FACTS facts;
        facts.dailyStreak = c.streak;
        EXPECT_EQ(fTrophyToAward(player, TROPHY_EVENT_DAILY_WON, facts), c.expected) << c.streak;
        // The same streak on an ordinary win must not yield 27 or 28.
        EXPECT_EQ(fTrophyToAward(player, TROPHY_EVENT_LEVEL_WON, facts) >= 27, false) << "only the daily deal's win";
    }
}

TEST(TrophyRanks, WithoutARanksTableNoRankTrophy) {
    MAHJONG_PLAYER player = fFresh();
    player.XP = 1000.0f;
    MAHJONG_TROPHY_FACTS facts;
    // With no thresholds at all, even 1000 XP reaches no rank.
    EXPECT_EQ(fTrophyToAward(player, TROPHY_EVENT_XP_STEP, facts), 0);
    facts.rankXp = {0.0f, 15.0f};  // a short table: only the second rank exists
    player.trophies = {4};
    // Trophy 5 would need a third entry; a missing entry counts as not reached, whatever the XP.
    EXPECT_EQ(fTrophyToAward(player, TROPHY_EVENT_XP_STEP, facts), 0);
}

TEST(TrophyRanks, ReadsTheRanksTableInOrder) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<lastplayer/><ranks><rank title='a' xp='0'/><rank title='b' xp='15.5'/><rank xp='40'/></ranks>"));
    // The last rank has no title and is still read, so only xp matters.
    EXPECT_EQ(fReadRankXp(&doc), (std::vector<float>{0.0f, 15.5f, 40.0f}));
    EXPECT_TRUE(fReadRankXp(nullptr).empty());
}

TEST(TrophyShelf, EachSlotShowsItsBestEarnedOrItsFirstConcealed) {
    MAHJONG_PLAYER player = fFresh();
    // One entry per slot: a positive id is earned, a negative one is concealed. Ids 1-3, 4-8,
    // 15-17, 18-20, 21-23 and 24-26 share a slot each; the other eight have their own, which makes
    // 14.
    EXPECT_EQ(fShelfIds(player),
              (std::vector<int>{-1, -4, -9, -10, -11, -12, -13, -14, -15, -18, -21, -24, -27, -28}));
    // Trophies 1 and 3 without 2: slot 1 shows 3. Earning order does not matter.
    player.trophies = {3, 1, 5, 11, 17, 15, 26, 24, 22, 28};
    // The highest earned id of a slot wins even over gaps: 17 shows without 16, and 5 without 4.
    EXPECT_EQ(fShelfIds(player), (std::vector<int>{3, 5, -9, -10, 11, -12, -13, -14, 17, -18, 22, 26, -27, 28}));
}

struct PLACE_CASE {
    // Takes the plain trophy id; a negative id, as the shelf uses for concealed trophies, yields
    // -1000, -1000.
    int id;
    float x, y;
};

TEST(TrophyShelf, PlacesDependOnTheIdOnly) {
    // A 1024 x 768 window: L = 415, R = 741; page 2 is 1425 to the right, page 3 twice that.
    const PLACE_CASE cases[] = {{1, 415, 252},   {3, 415, 252},      {4, 741, 252},      {8, 741, 252},
                                {9, 415, 452},   {10, 741, 452},     {11, 415, 652},     {12, 741, 652},
                                {13, 1840, 252}, {14, 2166, 252},    {15, 1840, 452},    {17, 1840, 452},
                                {18, 2166, 452}, {21, 1840, 652},    {23, 1840, 652},    {24, 2166, 652},
                                {26, 2166, 652}, {27, 3265, 252},    {28, 3591, 252},    {29, -1000, -1000},
                                {-3, -1000, -1000}, {0, 0, 0}};
    for (const PLACE_CASE& c : cases) {
        float x = 0, y = 0;
        // Ids of one slot share a place, as 15 and 17 do. Id 27 opens the third page: 415 + 2 *
        // 1425 = 3265.
        fTrophyPlace(c.id, 1024, 768, x, y);
        EXPECT_EQ(x, c.x) << c.id;
        EXPECT_EQ(y, c.y) << c.id;
    }
    // R is truncated after adding 229.6 to the half width.
    float x = 0, y = 0;
    // 500.5 + 229.6 = 730.1, cut to 730; halving 1001 as an integer would give 729. The window is
    // 68 lower than 768, and the top row moves up by the same 68, from 252 to 184.
    fTrophyPlace(4, 1001, 700, x, y);
    EXPECT_EQ(x, 730.0f);
    EXPECT_EQ(y, 184.0f);
}

}  // namespace
