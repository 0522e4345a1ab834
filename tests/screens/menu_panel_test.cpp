// The menu panel's rank reckoning: where an XP value stands in the career's rank table, and the
// table read from player.xml, including files it cannot read.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/screens/menu_panel.h"
#include "tests/harness/temp_folder.h"

namespace {

const std::vector<MAHJONG_RANK> kRanks = {{"Candidate", 0}, {"Novice", 15}, {"Experienced", 40}, {"Expert", 80}};

TEST(MenuPanelRanks, StandingInTheTable) {
    struct Case {
        float xp;
        int rank, rankXp, goal;
        float fill;
    };
    const Case cases[] = {
        {0.0f, 0, 0, 15, 0.0f},
        {14.9f, 0, 0, 15, 14.9f / 15.0f},   // just short of the next rank
        {15.0f, 1, 15, 40, 0.0f},           // a rank is reached at its XP exactly
        {27.5f, 1, 15, 40, 0.5f},
        {79.0f, 2, 40, 80, 39.0f / 40.0f},
        {80.0f, 3, 80, 0, 1.0f},            // the top rank has no goal: its XP text is not drawn
        {5000.0f, 3, 80, 0, 1.0f},
        {-3.0f, 0, 0, 15, 0.0f},            // below the first rank the bar stays empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        const MAHJONG_RANK_STANDING standing = fRankStanding(kRanks, c.xp);
        EXPECT_EQ(standing.rank, c.rank);
        EXPECT_EQ(standing.rankXp, c.rankXp);
        EXPECT_EQ(standing.goal, c.goal);
        EXPECT_NEAR(standing.fill, c.fill, 1e-5f);
    }
}

TEST(MenuPanelRanks, EmptyTableStandsNowhere) {
    const MAHJONG_RANK_STANDING standing = fRankStanding({}, 50.0f);
    EXPECT_EQ(standing.rank, 0);
    EXPECT_EQ(standing.goal, 0);
    EXPECT_EQ(standing.fill, 0.0f);
}

TEST(MenuPanelRanks, RanksComeFromThePlayerFile) {
    KOR::KC_TEMP_FOLDER folder;
    struct Case {
        const char* name;
        const char* content;  // null: no file at all
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"table", "<lastplayer lpname=\"A\"/>\n<ranks><rank title=\"Candidate\" xp=\"0\"/><rank title=\"Grand Master\" xp=\"180\"/></ranks>\n"
                  "<player name=\"A\"/>",
         {"Candidate", "Grand Master"}},
        {"no_ranks", "<lastplayer lpname=\"\"/>", {}},
        {"broken", "<ranks><rank title=\"Candidate\" xp=\"0\"", {}},
        {"missing", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path + "/" + c.name + ".xml";
        if (c.content) std::ofstream(path) << c.content;
        std::vector<std::string> titles;
        for (const MAHJONG_RANK& rank : fReadRanks(path)) titles.push_back(rank.title);
        EXPECT_EQ(titles, c.titles);
    }
    const std::vector<MAHJONG_RANK> ranks = fReadRanks(folder.path + "/table.xml");
    ASSERT_EQ(ranks.size(), 2u);
    EXPECT_EQ(ranks[1].xp, 180);
}

}  // namespace
