// The daily deal of a date on the forged career: the same layout and deal on every run, another from
// day to day, and a deal the generator made without a fall-back, whose removal order clears the board.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/career.h"
#include "game/play/daily_deal.h"
#include "game/play/pack_keys.h"
#include "tests/harness/forged_files.h"
#include "tests/harness/prerequisite.h"

namespace {

class DailyDeal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!forged.fReady()) KC_PREREQUISITE_MISSING() << "no forged levels in " << forged.resources;
        ASSERT_EQ(fAddPasswordPack("XML/levels"), 1);
        ASSERT_EQ(fAddPasswordPack("data/tiles"), 1);
        saved = gTileMetrics;
        fReadTileSet(forged.loader.fLoadXml("tiles.xml"), "2", gTileMetrics);
        ASSERT_GT(gTileMetrics.sizeX, 1);
    }
    void TearDown() override { gTileMetrics = saved; }
    MAHJONG_DAILY_DEAL fDealOf(const MAHJONG_DATE& date) {
        MAHJONG_DAILY_DEAL deal;
        EXPECT_TRUE(fChooseDailyDeal(
            date, [this](int pack, int level) { return forged.loader.fLoadXml(fLevelFileName(pack, level)); }, deal));
        return deal;
    }
    KOR::KC_LOG_CAPTURE log;
    KOR::KC_FORGED_FILES forged;
    MAHJONG_TILE_METRICS saved;
};

TEST_F(DailyDeal, ADateGivesTheSameProvedDealOnEveryRunAndAnotherOnTheNextDay) {
    const MAHJONG_DATE day{2026, 11, 1};
    const MAHJONG_DAILY_DEAL first = fDealOf(day);
    // A second run: another board, the generator left elsewhere in between.
    forged.random.fSetSeed(12345);
    forged.random.fNext();
    const MAHJONG_DAILY_DEAL again = fDealOf(day);
    EXPECT_EQ(std::tie(first.pack, first.level, first.seed, first.attempt),
              std::tie(again.pack, again.level, again.seed, again.attempt));
    EXPECT_TRUE(log.fHasLine("daily deal of 2026-11-01: " + fLevelFileName(first.pack, first.level) + ", deal " +
                             std::to_string(first.seed) + " (candidate " + std::to_string(first.attempt) + ")"))
        << log.text;

    // Day after day the deals differ, and each is proved: dealt from its seed without a fall-back.
    std::set<std::tuple<int, int, uint32_t>> seen;
    std::set<std::pair<int, int>> layouts;
    for (int n = fDayNumber(day); n < fDayNumber(day) + 14; ++n) {
        const MAHJONG_DATE date = fDateOfDay(n);
        const MAHJONG_DAILY_DEAL deal = fDealOf(date);
        SCOPED_TRACE(fDateText(date));
        EXPECT_TRUE(seen.insert({deal.pack, deal.level, deal.seed}).second) << "two days share a deal";
        layouts.insert({deal.pack, deal.level});
        EXPECT_GE(deal.level, DAILY_FIRST_LEVEL);
        const pugi::xml_document* level = forged.loader.fLoadXml(fLevelFileName(deal.pack, deal.level));
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(fDealIsProved(*level, "daily", deal.seed));

        // The game's deal of that seed is the proved one: its removal order takes the whole board.
        MAHJONG_LAYOUT board;
        ASSERT_EQ(board.fLoadLevelDocument(level, fLevelFileName(deal.pack, deal.level)), 1);
        board.fStartGame(deal.pack, deal.level, deal.seed);
        EXPECT_FALSE(board.dealReport.fFellBack());
        const std::vector<MAHJONG_CHIP*> order = board.dealOrder;  // erasing a chip takes it out of the list
        ASSERT_EQ(order.size(), board.chips.size());
        for (size_t i = 0; i + 1 < order.size(); i += 2) {
            MAHJONG_CHIP* a = order[i];
            MAHJONG_CHIP* b = order[i + 1];
            board.fUpdateFreeFlags();
            ASSERT_TRUE(a->bFreee && b->bFreee && MAHJONG_LAYOUT::fIsLegalPair(a, b)) << "pair " << i / 2;
            board.fEraseChip(a);
            board.fEraseChip(b);
        }
        EXPECT_TRUE(board.chips.empty());
    }
    EXPECT_GT(layouts.size(), 7u) << "the days wander over the career's layouts";
}

TEST_F(DailyDeal, TheHashOfADateIsFixed) {
    // FNV-1a (0xE40C292C for "a") through MurmurHash3's finaliser: the same numbers on every machine
    // and in every build, since a change here changes everyone's days.
    EXPECT_EQ(fDailyHash("a"), 444641715u);
    EXPECT_EQ(fDailyHash("amberfall-daily 2026-11-01 0"), 1269094033u);
    EXPECT_NE(fDailyHash("amberfall-daily 2026-11-01 0"), fDailyHash("amberfall-daily 2026-11-02 0"));
    const MAHJONG_DAILY_DEAL a = fDailyCandidate({2026, 11, 1}, 0), b = fDailyCandidate({2026, 11, 1}, 0);
    EXPECT_EQ(std::tie(a.pack, a.level, a.seed), std::tie(b.pack, b.level, b.seed));
    EXPECT_NE(fDailyCandidate({2026, 11, 1}, 1).seed, a.seed);
}

}  // namespace
