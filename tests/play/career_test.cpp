// The career's rules on the game's own tables (content/default_player.xml): ranks, which packs a
// refresh opens and in what order, which levels are open, the page the levels screen opens on, the
// notice for a locked pack, and what a finished level records.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "game/play/career.h"
#include "game/play/player_profile.h"

namespace {

class CareerTest : public ::testing::Test {
protected:
    // The counts are asserted here because the tests index up to pack 6 and rely on the rank
    // thresholds; a changed table stops each test before it can give misleading results.
    void SetUp() override {
        const std::string path = std::string(KOR_SOURCE_DIR) + "/content/default_player.xml";
        ASSERT_TRUE(tables.load_file(path.c_str())) << path;
        ASSERT_EQ(fReadCareerTables(tables, career), 1);
        ASSERT_EQ(career.ranks.size(), 6u);
        ASSERT_EQ(career.packs.size(), 6u);
    }
    // Levels 1..count of a pack finished with the given stars.
    static void fFinish(MAHJONG_PLAYER& player, int pack, int count, int stars = 1) {
        // Packs and levels are numbered from 1 throughout, while the results array counts from 0.
        for (int level = 1; level <= count; ++level) player.levels[pack - 1][level - 1] = stars;
    }
    // The packs a player sees open after refreshing until nothing more opens, in opening order.
    std::vector<int> fOpenAll(MAHJONG_PLAYER& player) {
        // Each call opens at most one pack and returns its number, or 0 when nothing can open. The
        // loop ends because an opened pack is recorded in the player and is not offered again.
        std::vector<int> opened;
        while (const int pack = fUnlockNextPack(career, player)) opened.push_back(pack);
        return opened;
    }
    static std::vector<int> fOpenPacks(const MAHJONG_PLAYER& player) {
        std::vector<int> open;
        for (int pack = 1; pack <= MAHJONG_PLAYER::PACKS; ++pack)
            if (fPackEnabled(player, pack)) open.push_back(pack);
        return open;
    }
    static std::vector<int> fOpenLevels(const MAHJONG_PLAYER& player, int pack) {
        std::vector<int> open;
        for (int level = 1; level <= MAHJONG_PLAYER::LEVELS; ++level)
            if (fLevelEnabled(player, pack, level)) open.push_back(level);
        return open;
    }

    pugi::xml_document tables;
    MAHJONG_CAREER career;
};

// Both ends are included: fRange(1, 3) gives 1, 2, 3.
std::vector<int> fRange(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

TEST_F(CareerTest, UnlockTableOfExperienceAndFinishedLevels) {
    // A pack opens when the player's rank is high enough and the last level of the pack before it
    // has a result. The rows move one condition at a time: 14 and 15 XP stand on either side of
    // Novice, and 19 and 20 finished levels on either side of the last level. Within a pack, the
    // finished levels and the one after them are open, so 7 finished gives 1 to 8.
    struct Case {
        const char* what;
        float xp;
        std::vector<int> finished;    // levels finished per pack, packs 1..
        std::vector<int> opened;      // packs opened by refreshing, in order
        std::vector<int> levels1;     // open levels of pack 1
        std::vector<int> levelsLast;  // open levels of the last opened pack (pack 1 when none)
    };
    const Case cases[] = {
        {"a new player", 0.0f, {}, {}, {1}, {1}},
        {"pack 1 up to 19 with XP for pack 2", 20.0f, {19}, {}, fRange(1, 20), fRange(1, 20)},
        {"pack 1 finished, one XP short of Novice", 14.0f, {20}, {}, fRange(1, 20), fRange(1, 20)},
        {"pack 1 finished with Novice XP", 15.0f, {20}, {2}, fRange(1, 20), {1}},
        {"two packs eligible open one per refresh", 45.0f, {20, 20}, {2, 3}, fRange(1, 20), {1}},
        {"XP for pack 3 without pack 2's last level", 45.0f, {20, 19}, {2}, fRange(1, 20), fRange(1, 20)},
        {"every pack finished with the top rank", 200.0f, {20, 20, 20, 20, 20}, {2, 3, 4, 5, 6}, fRange(1, 20), {1}},
        {"the top rank with pack 4 unfinished", 200.0f, {20, 20, 20, 7}, {2, 3, 4}, fRange(1, 20), fRange(1, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MAHJONG_PLAYER player;
        player.XP = c.xp;
        for (size_t pack = 0; pack < c.finished.size(); ++pack)
            fFinish(player, static_cast<int>(pack) + 1, c.finished[pack]);
        const std::vector<int> opened = fOpenAll(player);
        EXPECT_EQ(opened, c.opened);
        // Pack 1 is open from the start and never appears among the opened ones, so it is put in
        // front.
        std::vector<int> open = {1};
        open.insert(open.end(), opened.begin(), opened.end());
        EXPECT_EQ(fOpenPacks(player), open);
        EXPECT_EQ(fOpenLevels(player, 1), c.levels1);
        const int last = opened.empty() ? 1 : opened.back();
        EXPECT_EQ(fOpenLevels(player, last), c.levelsLast);
        if (!opened.empty()) {
            EXPECT_EQ(player.lastPack, last) << "the player starts on the pack just opened";
            EXPECT_EQ(player.lastLevel, 1);
        }
    }
}

TEST_F(CareerTest, ALastLevelResultOfZeroDoesNotOpenTheNextPack) {
    MAHJONG_PLAYER player;
    player.XP = 50.0f;
    fFinish(player, 1, 19);
    // A stored 0 is a result of its own, different from a level never played: it counts in the
    // pack average but does not satisfy the unlock rule.
    player.levels[0][19] = 0;  // as the cheat mode's unlock request leaves it
    EXPECT_EQ(fUnlockNextPack(career, player), 0);
    // The last argument names a pack whose unlocking is already under way; that pack is not
    // returned a second time.
    EXPECT_EQ(fUnlockNextPack(career, player, 2), 0);
    player.levels[0][19] = 1;
    EXPECT_EQ(fUnlockNextPack(career, player, 2), 0) << "a pack already unlocking is left alone";
    EXPECT_EQ(fUnlockNextPack(career, player), 2);
}

TEST_F(CareerTest, RanksAndTheExperienceGoal) {
    // The goal is the XP at which the next rank begins, and the fill is the share of the way there
    // from the current rank's own threshold. At 39.9 XP, Novice runs from 15 to 40, so the fill is
    // 24.9 / 25 = 0.996. A threshold belongs to the new rank: exactly 15 is already Novice with an
    // empty bar.
    struct Case {
        float xp;
        const char* title;
        int goal;
        float fill;
    };
    const Case cases[] = {
        {0.0f, "Candidate", 15, 0.0f},     {7.5f, "Candidate", 15, 0.5f},
        {15.0f, "Novice", 40, 0.0f},       {39.9f, "Novice", 40, 0.996f},
        {40.0f, "Experienced", 80, 0.0f},  {179.0f, "Master", 180, 54.0f / 55.0f},
        {180.0f, "Grand Master", 0, 1.0f}, {900.0f, "Grand Master", 0, 1.0f},
        {-3.0f, "Candidate", 15, 0.0f},  // below the first rank the bar stays empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        const MAHJONG_RANK_STATE state = fRankState(career, c.xp);
        EXPECT_EQ(career.ranks[state.rank].title, c.title);
        EXPECT_EQ(state.goal, c.goal) << "0 at the top rank: no XP text is drawn";
        EXPECT_NEAR(state.fill, c.fill, 0.001f);
    }
    const MAHJONG_RANK_STATE nowhere = fRankState(MAHJONG_CAREER(), 50.0f);
    EXPECT_EQ(nowhere.rank, 0) << "an empty table stands nowhere";
    EXPECT_EQ(nowhere.goal, 0);
    EXPECT_EQ(nowhere.fill, 0.0f);
}

// A locked pack names what it waits for: the rank when the player's experience is short of it,
// the pack before when its last level is not finished, or both.
TEST_F(CareerTest, ALockedPackNamesWhatIsMissing) {
    struct Case {
        float xp;
        int finished1, finished2;
        int pack;
        const char* rank;      // "" when the rank is reached
        const char* previous;  // "" when the pack before is finished
    };
    const Case cases[] = {
        {14.0f, 19, 0, 2, "Novice", "Flourishing Lotus"},  // a Candidate three levels in: both
        {16.0f, 19, 0, 2, "", "Flourishing Lotus"},        // a Novice: only the last level
        {20.0f, 20, 0, 3, "Experienced", "Golden Shadoof"},
        {45.0f, 20, 19, 3, "", "Golden Shadoof"},
        {10.0f, 20, 0, 2, "Novice", ""},  // pack 1 done with too few stars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xp) + " pack " + std::to_string(c.pack));
        MAHJONG_PLAYER player;
        player.XP = c.xp;
        fFinish(player, 1, c.finished1);
        fFinish(player, 2, c.finished2);
        const MAHJONG_PACK_LOCK lock = fPackLock(career, player, c.pack);
        EXPECT_EQ(lock.rank, c.rank);
        EXPECT_EQ(lock.previous, c.previous);
    }
}

TEST_F(CareerTest, LevelOrderAndTheStartPage) {
    // Next is the level after the last finished one, and 0 when the pack is untouched or complete.
    // A page holds ten levels, so level 10 is still on page 1 and level 11 is on page 2; with no
    // next level the screen opens on page 1.
    struct Case {
        int finished;
        int next, page;
    };
    const Case cases[] = {{0, 0, 1}, {1, 2, 1}, {9, 10, 1}, {10, 11, 2}, {19, 20, 2}, {20, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished);
        MAHJONG_PLAYER player;
        fFinish(player, 3, c.finished);
        EXPECT_EQ(fNextLevel(player, 3), c.next);
        EXPECT_EQ(fLevelsStartPage(player, 3), c.page);
    }
    // A level played out of order (the unlock request) opens itself, not the gap before it.
    MAHJONG_PLAYER player;
    // Index 5 is level 6. Its result opens level 6 itself and level 7, while 2 to 5 stay closed
    // because level 1 has no result.
    player.levels[0][5] = 2;
    EXPECT_EQ(fOpenLevels(player, 1), (std::vector<int>{1, 6, 7}));
}

TEST_F(CareerTest, PackAverageIsTheIntegerMeanOfFinishedLevels) {
    MAHJONG_PLAYER player;
    EXPECT_EQ(fPackAverage(player, 1), 0);
    // Only levels with a result enter the mean, and the division drops the fraction: (3 + 2) / 2 =
    // 2.
    player.levels[0][0] = 3;
    player.levels[0][1] = 2;
    EXPECT_EQ(fPackAverage(player, 1), 2);
    player.levels[0][2] = 0;
    EXPECT_EQ(fPackAverage(player, 1), 1) << "(3 + 2 + 0) / 3";
}

TEST_F(CareerTest, AFinishedLevelMovesTheCareerOnOnlyTheFirstTime) {
    // Whether the end is new is judged by the level that follows: if that one already has a
    // result, the career does not move. After level 20 the following level is the first of the
    // next pack; the end still counts as new there, but the start position stays as it was. Pack 6
    // level 20 has nothing after it and is never new.
    struct Case {
        int pack, level;
        bool nextHasResult;
        bool newly;
        int lastPack, lastLevel;  // 0: unchanged (stays 1, 1)
    };
    const Case cases[] = {
        {1, 1, false, true, 1, 2},  {1, 1, true, false, 0, 0},  {2, 19, false, true, 2, 20},
        {2, 20, false, true, 0, 0}, {2, 20, true, false, 0, 0}, {6, 20, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pack) + "/" + std::to_string(c.level));
        MAHJONG_PLAYER player;
        player.levels[c.pack - 1][c.level - 1] = 2;
        if (c.nextHasResult) {
            const bool last = c.level == MAHJONG_PLAYER::LEVELS;
            // The following level is the next entry in the same row or, after level 20, the first
            // entry of the next row; c.pack as an index already means the next pack. The last
            // pack's final level must not be given a next result here, as that row does not exist.
            player.levels[last ? c.pack : c.pack - 1][last ? 0 : c.level] = 1;
        }
        EXPECT_EQ(fRecordLevelEnd(player, c.pack, c.level), c.newly);
        EXPECT_EQ(player.lastPack, c.lastPack ? c.lastPack : 1);
        EXPECT_EQ(player.lastLevel, c.lastLevel ? c.lastLevel : 1);
    }
}

TEST_F(CareerTest, TablesMissingFromTheFileComeFromTheDefaultsWithALogLine) {
    MAHJONG_CAREER fromNothing;
    // The file cannot be read, so the tables come from the defaults document passed in, and the
    // call still reports success.
    EXPECT_EQ(fLoadCareerTables("/nonexistent/player.xml", &tables, fromNothing), 1);
    EXPECT_EQ(fromNothing.packs.size(), 6u);
    pugi::xml_document odd;
    ASSERT_TRUE(odd.load_string(
        "<ranks><rank title=\"Candidate\" xp=\"0\"/></ranks><packs><pack id=\"2\" rank=\"Nobody\"/></packs>"));
    MAHJONG_CAREER strange;
    EXPECT_EQ(fReadCareerTables(odd, strange), 1);
    MAHJONG_PLAYER player;
    // With ample XP and pack 1's last level finished, the unknown rank name is the only thing left
    // to keep pack 2 shut.
    player.XP = 1e6f;
    player.levels[0][19] = 3;
    EXPECT_EQ(fUnlockNextPack(strange, player), 0) << "a pack whose rank is unknown stays locked";
}

}  // namespace
