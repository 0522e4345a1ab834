#pragma once
// The daily deal's history: one scored attempt per calendar day (won or lost, with how it ended), the
// streak of days won and the marks of a month's calendar. Days are day numbers (calendar.h). The
// attempt of a day is scored when its first pair is taken: it counts as lost until it is won, so a
// game left, lost or closed never lets the day be tried again for a score; replays are unscored.
#include <vector>

#include "game/play/records.h"

struct MAHJONG_DAILY_DAY {
    int day = 0;  // day number
    bool won = false;
    int stars = 0;               // of a win, 1..3
    MAHJONG_GAME_RESULT result;  // of a win
};

struct MAHJONG_DAILY {
    std::vector<MAHJONG_DAILY_DAY> days;  // ascending, one per day
    int bestStreak = 0;                   // the longest run of days won, kept when old days are dropped
};

// What a day of the calendar shows.
enum MAHJONG_DAILY_MARK : int {
    DAILY_NONE = 0,  // before the first daily deal the player tried
    DAILY_WON,
    DAILY_LOST,
    DAILY_MISSED,  // a day gone by without an attempt, since the player's first daily deal
    DAILY_OPEN,    // today, not tried yet
    DAILY_COMING,  // after today
};

// Days kept in the history; older ones are dropped when a new one is added (fTrimDaily).
constexpr size_t DAILY_KEPT_DAYS = 800;
// The streaks the two daily trophies ask for.
constexpr int DAILY_STREAK_WEEK = 7, DAILY_STREAK_MONTH = 30;

// Drops the oldest days beyond DAILY_KEPT_DAYS, but never a day of the run of wins the history ends
// with (before a day just begun): that run may still grow into the best streak.
void fTrimDaily(MAHJONG_DAILY& daily);
// The attempt of that day, or null.
const MAHJONG_DAILY_DAY* fDailyDay(const MAHJONG_DAILY& daily, int day);
// The day's first pair taken: when the day has no attempt yet this one is scored (kept as lost until
// won) and true is returned; false for a replay.
bool fBeginDaily(MAHJONG_DAILY& daily, int day);
// The scored attempt of that day won: true when it was scored and not won before (a replay's win
// changes nothing); the best streak follows.
bool fWinDaily(MAHJONG_DAILY& daily, int day, int stars, const MAHJONG_GAME_RESULT& result);
// Days won one after another up to today, or up to yesterday while today is not tried yet; 0 once
// today or the last day tried was lost or a day was missed.
int fDailyStreak(const MAHJONG_DAILY& daily, int today);
// The longest run of days won in the history.
int fLongestStreak(const MAHJONG_DAILY& daily);
MAHJONG_DAILY_MARK fDailyMark(const MAHJONG_DAILY& daily, int day, int today);
