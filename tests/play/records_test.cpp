// Records and the daily deal's history: what a win, a loss and a replay change, the streak across won,
// lost and missed days and across the ends of months and years, the month's calendar marks, the
// calendar's arithmetic, and how player.xml keeps all of it (an older file loading with none).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/platform/virtual_platform.h"
#include "game/play/calendar.h"
#include "game/play/daily.h"
#include "game/play/player_profile.h"
#include "game/play/records.h"
#include "tests/harness/temp_folder.h"

namespace {

// Turns a calendar date into its day number, so the tests can subtract dates and step over a
// month's end with plain arithmetic such as day + 1.
int fDay(int year, int month, int day) { return fDayNumber({year, month, day}); }

// One record is carried through four games. fRecordBegun raises only the played count; fRecordWin
// raises the wins and replaces a best only when the new figure beats it. Time and moves improve
// downwards, score upwards. The braces read played, won, time, score, moves.
TEST(Records, AWinSetsTheBestsALossAndAReplayOfWorseFiguresLeaveThem) {
    MAHJONG_RECORD record;
    fRecordBegun(record);  // lost: played, nothing else
    EXPECT_EQ(record, (MAHJONG_RECORD{1, 0, 0, 0, 0}));
    fRecordBegun(record);
    // The stored time and moves are still 0 here, lower than any real figure, so a first win must
    // store 95 and 60 instead of keeping the smaller number.
    MAHJONG_NEW_BEST best = fRecordWin(record, {95, 1200, 60});
    EXPECT_FALSE(best.fAny()) << "a first win sets the bests without beating any";
    EXPECT_EQ(record, (MAHJONG_RECORD{2, 1, 95, 1200, 60}));
    fRecordBegun(record);
    best = fRecordWin(record, {120, 1500, 60});  // slower, higher score, as many moves
    EXPECT_FALSE(best.time);
    EXPECT_TRUE(best.score);
    EXPECT_FALSE(best.moves) << "equalling a best does not beat it";
    EXPECT_EQ(record, (MAHJONG_RECORD{3, 2, 95, 1500, 60}));
    fRecordBegun(record);
    // Each figure is judged by itself: 80 beats 95 and 58 beats 60, while the score of 100 leaves
    // the best of 1500 from the slower game before. A record can thus combine figures from
    // different games.
    best = fRecordWin(record, {80, 100, 58});
    EXPECT_TRUE(best.time && best.moves && !best.score);
    EXPECT_EQ(record, (MAHJONG_RECORD{4, 3, 80, 1500, 58}));
    // A game begun before records were kept, continued and won, is counted when it is won.
    MAHJONG_RECORD continued;
    // fRecordBegun was not called for this record, so the win has to lift played from 0 to 1
    // itself; otherwise the record would hold more wins than games.
    fRecordWin(continued, {10, 10, 10});
    EXPECT_EQ(continued.played, 1);
    EXPECT_EQ(fRecordTimeText(65), "1:05");
    // 3725 is 3600 + 2 * 60 + 5. From an hour on the minutes are padded to two digits, while below
    // an hour they are not, as 1:05 shows.
    EXPECT_EQ(fRecordTimeText(3725), "1:02:05");
}

// Day numbers count from 1 January 1970 as day 0 and rise by one per calendar day. The streaks
// rely on this: two dates are neighbours exactly when their numbers differ by 1.
TEST(Calendar, DayNumbersRunOnAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(fDay(1970, 1, 1), 0);
    EXPECT_EQ(fDay(2000, 3, 1) - fDay(2000, 2, 28), 2) << "2000 is a leap year";
    // A year divisible by 100 is a leap year only if 400 divides it too, so 2000 has a 29 February
    // and 1900 does not. This pair also lies before day 0, where the count has to run on just the
    // same.
    EXPECT_EQ(fDay(1900, 3, 1) - fDay(1900, 2, 28), 1) << "1900 is not";
    EXPECT_EQ(fDay(2027, 1, 1) - fDay(2026, 12, 31), 1);
    // Converts every day number to a date and back, from December 2023 to the end of March 2025.
    // The range takes in two changes of year, the leap day of 2024 and a February without one.
    for (int n = fDay(2023, 12, 1); n < fDay(2025, 3, 31); ++n) {
        const MAHJONG_DATE date = fDateOfDay(n);
        ASSERT_TRUE(fValidDate(date));
        ASSERT_EQ(fDayNumber(date), n);
    }
    // Weekdays count from Monday as 0, so Sunday is 6 and day 0, a Thursday, is 3.
    EXPECT_EQ(fWeekday(fDay(2026, 11, 1)), 6) << "1 November 2026 is a Sunday";
    EXPECT_EQ(fWeekday(fDay(1970, 1, 1)), 3) << "a Thursday";
    MAHJONG_DATE date;
    EXPECT_TRUE(fParseDate("2024-02-29", date));
    EXPECT_EQ(fDateText(date), "2024-02-29");
    // Parsing is strict: the day must exist in that month and year, month and day need two digits,
    // nothing may follow the date, and year 0 is refused.
    for (const char* bad : {"2023-02-29", "2026-13-01", "2026-1-01", "2026-01-01x", "", "abcd-ef-gh", "0000-01-01"})
        EXPECT_FALSE(fParseDate(bad, date)) << bad;
}

// Each case plays its days into a fresh history and then asks for two figures: the streak as seen
// from today, and the longest run anywhere in the history.
TEST(Daily, TheStreakCountsDaysWonInARowAcrossTheEndsOfMonthsAndYears) {
    struct DAY {
        MAHJONG_DATE date;
        bool won;
    };
    struct CASE {
        const char* what;
        std::vector<DAY> days;
        // The day the question is asked, which may lie after the last day played. A day not tried
        // yet does not break the streak: with wins up to 1 March and today 2 March, the streak is
        // still 3.
        MAHJONG_DATE today;
        // The two differ once a run has ended. Wins on 28 and 29 April and 1 May, with nothing on
        // the 30th, give a streak of 1 and a longest run of 2.
        int streak, longest;
    } cases[] = {
        {"nothing played", {}, {2026, 3, 1}, 0, 0},
        {"across the end of February",
         {{{2026, 2, 27}, true}, {{2026, 2, 28}, true}, {{2026, 3, 1}, true}},
         {2026, 3, 1},
         3,
         3},
        {"today not tried yet: the streak runs to yesterday",
         {{{2026, 2, 27}, true}, {{2026, 2, 28}, true}},
         {2026, 3, 1},
         2,
         2},
        {"across the end of the year", {{{2026, 12, 31}, true}, {{2027, 1, 1}, true}}, {2027, 1, 1}, 2, 2},
        {"a day lost ends it",
         {{{2026, 5, 30}, true}, {{2026, 5, 31}, false}, {{2026, 6, 1}, true}},
         {2026, 6, 1},
         1,
         1},
        {"today lost: no streak", {{{2026, 6, 1}, true}, {{2026, 6, 2}, false}}, {2026, 6, 2}, 0, 1},
        {"a day missed ends it",
         {{{2026, 4, 28}, true}, {{2026, 4, 29}, true}, {{2026, 5, 1}, true}},
         {2026, 5, 1},
         1,
         2},
        {"yesterday missed: no streak today", {{{2026, 4, 28}, true}}, {2026, 4, 30}, 0, 1},
        {"a leap day", {{{2024, 2, 28}, true}, {{2024, 2, 29}, true}, {{2024, 3, 1}, true}}, {2024, 3, 2}, 3, 3},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        MAHJONG_DAILY daily;
        for (const DAY& d : c.days) {
            ASSERT_TRUE(fBeginDaily(daily, fDayNumber(d.date)));
            // A lost day is one that was begun and never won, so it needs no call of its own. A
            // missed day has no entry in the history at all.
            if (d.won) {
                ASSERT_TRUE(fWinDaily(daily, fDayNumber(d.date), 2, {60, 500, 40}));
            }
        }
        EXPECT_EQ(fDailyStreak(daily, fDayNumber(c.today)), c.streak);
        EXPECT_EQ(fLongestStreak(daily), c.longest);
        // bestStreak is kept up to date as the wins come in, so it must agree with the run counted
        // afresh from the stored days.
        EXPECT_EQ(daily.bestStreak, c.longest);
    }
}

// The first fBeginDaily of a day opens its entry and returns true. fWinDaily then fills in that
// entry once; later calls for the day return false and leave the stored stars and result alone.
TEST(Daily, OnlyTheFirstAttemptOfADayIsScored) {
    MAHJONG_DAILY daily;
    const int today = fDay(2026, 11, 1);
    ASSERT_TRUE(fBeginDaily(daily, today));
    EXPECT_EQ(fDailyMark(daily, today, today), DAILY_LOST) << "begun counts as lost until it is won";
    EXPECT_FALSE(fBeginDaily(daily, today)) << "a replay is not scored";
    EXPECT_TRUE(fWinDaily(daily, today, 3, {100, 2000, 50}));
    EXPECT_FALSE(fWinDaily(daily, today, 1, {10, 9000, 5})) << "a replay's win changes nothing";
    // The lookup returns a pointer that can be null, so the assertion has to stop the test before
    // the fields are read.
    const MAHJONG_DAILY_DAY* day = fDailyDay(daily, today);
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(day->won);
    EXPECT_EQ(day->stars, 3);
    EXPECT_EQ(day->result.score, 2000);
    // A day lost stays lost: its replay's win is not scored.
    ASSERT_TRUE(fBeginDaily(daily, today + 1));
    // The false return is what tells a replay apart. The mark cannot, since a first attempt still
    // under way shows as lost too.
    EXPECT_FALSE(fBeginDaily(daily, today + 1));
    EXPECT_FALSE(fWinDaily(daily, today + 2, 1, {})) << "a day never begun cannot be won";
    // The day before was won, yet a loss today brings the streak to 0 at once, unlike a day that
    // has not been tried.
    EXPECT_EQ(fDailyStreak(daily, today + 1), 0);
}

TEST(Daily, TheMonthShowsWonLostMissedTodayAndTheDaysToCome) {
    MAHJONG_DAILY daily;
    // The first day in the history is the boundary between the marks: an unplayed day before it is
    // DAILY_NONE, an unplayed day after it and before today is DAILY_MISSED.
    const int first = fDay(2026, 10, 30);
    fBeginDaily(daily, first);
    fWinDaily(daily, first, 1, {});
    // Begun but never won, so 2 November has to show as lost.
    fBeginDaily(daily, fDay(2026, 11, 2));
    fBeginDaily(daily, fDay(2026, 11, 3));
    fWinDaily(daily, fDay(2026, 11, 3), 2, {});
    const int today = fDay(2026, 11, 5);
    struct CASE {
        int day;
        MAHJONG_DAILY_MARK mark;
    } cases[] = {
        {fDay(2026, 10, 29), DAILY_NONE},   {first, DAILY_WON},
        {fDay(2026, 10, 31), DAILY_MISSED}, {fDay(2026, 11, 1), DAILY_MISSED},
        {fDay(2026, 11, 2), DAILY_LOST},    {fDay(2026, 11, 3), DAILY_WON},
        {fDay(2026, 11, 4), DAILY_MISSED},  {today, DAILY_OPEN},
        {fDay(2026, 11, 6), DAILY_COMING},
    };
    for (const CASE& c : cases) EXPECT_EQ(fDailyMark(daily, c.day, today), c.mark) << fDateText(fDateOfDay(c.day));
    EXPECT_EQ(fDailyMark(MAHJONG_DAILY(), today - 3, today), DAILY_NONE) << "nothing is missed before the first day";
}

TEST(Daily, TheHistoryKeepsItsLastDaysAndTheBestStreakBeyondThem) {
    MAHJONG_DAILY daily;
    // The run is 20 days longer than the history normally keeps, so trimming by count alone would
    // cut into a streak that is still going.
    const int start = fDay(2024, 1, 1), run = static_cast<int>(DAILY_KEPT_DAYS) + 20;
    for (int i = 0; i < run; ++i) {
        fBeginDaily(daily, start + i);
        fWinDaily(daily, start + i, 1, {});
    }
    EXPECT_EQ(daily.days.size(), static_cast<size_t>(run)) << "a run still going keeps every day of it";
    EXPECT_EQ(fDailyStreak(daily, start + run - 1), run);
    // A day lost ends the run; from then on the oldest days go, and the best streak stays.
    fBeginDaily(daily, start + run);
    // With the lost day these make run + 6 entries, none of the last six won. The run no longer
    // protects its days, so the 26 oldest go and DAILY_KEPT_DAYS remain.
    for (int i = 1; i <= 5; ++i) fBeginDaily(daily, start + run + i);
    EXPECT_EQ(daily.days.size(), DAILY_KEPT_DAYS);
    EXPECT_EQ(daily.days.back().day, start + run + 5);
    // The days left can no longer prove this figure, as at most DAILY_KEPT_DAYS - 6 of them are
    // wins. The best streak therefore has to be stored and not recounted from the history.
    EXPECT_EQ(daily.bestStreak, run);
    EXPECT_EQ(fDailyStreak(daily, start + run + 5), 0);
}

// player.xml in a scratch home, as the game keeps it.
class RecordsFile : public ::testing::Test {
protected:
    // The virtual platform is installed before the path is asked for. The folder must be created
    // here because opening a std::ofstream creates the file but not its parent folders.
    void SetUp() override {
        previous = KOR::fSetPlatform(&platform);
        path = fPlayerFilePath();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    }
    // The platform in use is a member of this fixture, so the previous one has to be put back
    // before the members are destroyed; otherwise the global pointer would dangle.
    void TearDown() override { KOR::fSetPlatform(previous); }
    // Takes only the player element and puts the career tables in front of it. The stream is a
    // temporary, so the file is closed and complete when the call returns and a profile can load
    // it straight away.
    void fWrite(const std::string& player) {
        std::ofstream(path) << "<lastplayer lpname=\"Mei\"/><ranks><rank title=\"Novice\" xp=\"0\"/></ranks>"
                               "<packs><pack id=\"1\"/></packs>"
                            << player;
    }
    std::string fRead() const {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    KOR::KC_VIRTUAL_PLATFORM platform;
    KOR::KC_PLATFORM* previous = nullptr;
    KOR::KC_SCRATCH_HOME home;
    std::string path;
};

TEST_F(RecordsFile, TodaysFileLoadsWithEmptyRecordsAndIsWrittenBackUnchanged) {
    // A player.xml written by the game before it kept records (the fixture holds a career under way).
    std::filesystem::copy_file(std::string(KOR_SOURCE_DIR) + "/tests/play/fixtures/player_before_records.xml", path);
    const std::string before = fRead();
    // The capture starts before the profile is built, because loading happens in the constructor
    // and its complaints would otherwise be missed.
    KOR::KC_LOG_CAPTURE log;
    MAHJONG_PLAYER player(path, u"");
    ASSERT_EQ(player.name, u"Mei");
    EXPECT_EQ(player.money, 4210);
    EXPECT_EQ(player.levels[0][2], 3);
    for (const auto& pack : player.levelRecords)
        for (const MAHJONG_RECORD& record : pack) EXPECT_TRUE(record.fEmpty());
    EXPECT_TRUE(player.layoutRecords.empty());
    EXPECT_TRUE(player.daily.days.empty());
    EXPECT_EQ(player.daily.bestStreak, 0);
    // The loader's complaints about bad records start with this prefix, so its absence shows that
    // an older file is accepted without a remark.
    EXPECT_EQ(log.text.find("player.xml:"), std::string::npos) << log.text;
    ASSERT_EQ(player.fSave(), 1);
    // The profile writes settings of its own that an older file lacked (the language, the display
    // aids); records add nothing for a player who has none.
    const std::string after = fRead();
    EXPECT_EQ(after.find("<records"), std::string::npos) << after;
    EXPECT_EQ(after.find("<daily"), std::string::npos) << after;
    // Line counts are compared instead of the full text, since the save may add attributes to
    // existing elements but must not add or drop an element's line.
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), std::count(before.begin(), before.end(), '\n'))
        << "no element added or lost";
}

TEST_F(RecordsFile, RecordsAndTheDailyHistoryComeBackFromTheFile) {
    fWrite("<player name=\"Mei\"/>");
    MAHJONG_PLAYER player(path, u"Mei");
    player.levelRecords[2][6] = {5, 2, 95, 1200, 60};
    player.layoutRecords["career:pk1lv3"] = {1, 1, 80, 990, 41};
    // The quotes and angle brackets in this key have to be escaped in the XML and come back
    // exactly. The record itself is of a layout played three times and never won.
    player.layoutRecords["file:/home/mei/my \"turtle\" <1>.layout"] = {3, 0, 0, 0, 0};
    const int day = fDay(2026, 10, 31);
    fBeginDaily(player.daily, day);
    fWinDaily(player.daily, day, 2, {95, 1234, 60});
    fBeginDaily(player.daily, day + 1);
    ASSERT_EQ(player.fSave(), 1);

    // A second profile reads the same file, so the checks below see what reached the disk and not
    // what the first object still holds in memory.
    const MAHJONG_PLAYER again(path, u"Mei");
    EXPECT_EQ(again.levelRecords[2][6], (MAHJONG_RECORD{5, 2, 95, 1200, 60}));
    EXPECT_EQ(again.layoutRecords, player.layoutRecords);
    ASSERT_EQ(again.daily.days.size(), 2u);
    EXPECT_EQ(again.daily.days[0].day, day);
    EXPECT_TRUE(again.daily.days[0].won);
    EXPECT_EQ(again.daily.days[0].stars, 2);
    EXPECT_EQ(again.daily.days[0].result.score, 1234);
    EXPECT_FALSE(again.daily.days[1].won);
    EXPECT_EQ(again.daily.bestStreak, 1);
    // The file stores a day as a readable date, not as its day number; day + 1 after 31 October
    // has to come out as 1 November.
    EXPECT_NE(fRead().find("<day date=\"2026-11-01\" won=\"false\""), std::string::npos) << fRead();
}

// Loads one file full of bad values. Numbers out of range are pulled to the nearest limit, while
// entries that cannot be placed, such as an unknown level, a layout without an id or an impossible
// date, are dropped.
TEST_F(RecordsFile, DamagedRecordsAreKeptInRangeOrLeftOutEachWithALine) {
    fWrite(
        "<player name=\"Mei\"><records>"
        "<level pack=\"1\" level=\"2\" played=\"-4\" won=\"9\" time=\"99999999\" score=\"1e12\" moves=\"-1\"/>"
        "<level pack=\"7\" level=\"1\" played=\"1\"/>"
        "<level pack=\"1\" level=\"3\" played=\"5\" won=\"9\"/>"
        "<layout played=\"2\"/>"
        "<layout id=\"a\" played=\"2\" won=\"1\"/><layout id=\"a\" played=\"8\"/>"
        "</records><daily best=\"-3\">"
        "<day date=\"2026-11-03\" won=\"true\" stars=\"9\"/><day date=\"2026-11-02\" won=\"true\" stars=\"1\"/>"
        "<day date=\"2026-11-03\" won=\"false\"/><day date=\"yesterday\"/><day date=\"2026-02-30\"/>"
        "</daily></player>");
    KOR::KC_LOG_CAPTURE log;
    const MAHJONG_PLAYER player(path, u"Mei");
    // The score "1e12" is read as a whole number up to the e, which gives 1. The time is cut to
    // its upper limit, and the negative played and moves become 0.
    EXPECT_EQ(player.levelRecords[0][1], (MAHJONG_RECORD{0, 0, 360000, 1, 0}));
    EXPECT_TRUE(log.fHasLine("player.xml: level played -4 is not 0..999999999, 0 is used")) << log.text;
    // The limit for won is the played count after its own repair, here 0, so played has to be read
    // and corrected first.
    EXPECT_TRUE(log.fHasLine("player.xml: level won 9 is not 0..0, 0 is used")) << log.text;
    EXPECT_TRUE(log.fHasLine("player.xml: level time 99999999 is not 0..360000, 360000 is used")) << log.text;
    EXPECT_TRUE(log.fHasLine("player.xml: a record of pack 7 level 1 is no career level's and is left out"));
    EXPECT_EQ(player.levelRecords[0][2].won, 5) << "never more wins than games";
    ASSERT_EQ(player.layoutRecords.size(), 1u);
    EXPECT_EQ(player.layoutRecords.at("a").played, 2) << "the first of two records of a layout is kept";
    // Of five entries two have no valid date and one repeats 3 November, which leaves two. They
    // stand in the file newest first and have to be sorted, as the streak is counted over
    // neighbouring days.
    ASSERT_EQ(player.daily.days.size(), 2u);
    EXPECT_EQ(player.daily.days[0].day, fDay(2026, 11, 2)) << "the days are put in order";
    EXPECT_EQ(player.daily.days[1].stars, 3);
    EXPECT_TRUE(player.daily.days[1].won) << "the first entry of a day is kept";
    EXPECT_EQ(player.daily.bestStreak, 2) << "the streak the days show, whatever best says";
    EXPECT_TRUE(log.fHasLine("player.xml: a daily day dated \"yesterday\" is no date and is left out"));
    EXPECT_TRUE(log.fHasLine("player.xml: a daily day dated \"2026-02-30\" is no date and is left out"));
    EXPECT_TRUE(log.fHasLine("player.xml: the daily day 2026-11-03 is there twice; the first is kept"));
}

}  // namespace
