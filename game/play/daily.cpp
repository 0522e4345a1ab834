/*
 * Keeps a sorted list of daily attempts and derives streaks and calendar marks from it. Beginning
 * a day inserts an attempt as lost, and winning it later fills in the stars and result and raises
 * the best streak. Lookups are binary searches, so the list must stay ascending with one entry per
 * day.
 */
#include "game/play/daily.h"

#include <algorithm>

namespace {

std::vector<MAHJONG_DAILY_DAY>::const_iterator fAt(const MAHJONG_DAILY& daily, int day) {
    return std::lower_bound(daily.days.begin(), daily.days.end(), day,
                            [](const MAHJONG_DAILY_DAY& d, int wanted) { return d.day < wanted; });
}

}  // namespace

void fTrimDaily(MAHJONG_DAILY& daily) {
    std::vector<MAHJONG_DAILY_DAY>& days = daily.days;
    if (days.size() <= DAILY_KEPT_DAYS) return;
    // Index where the closing run of wins starts; a last day not won is stepped over, whatever the
    // gap before it. With 801 days, the last just begun and 800 wins in a row before it, run falls
    // to 0 and nothing is dropped; had the run started at index 5, one day would go.
    size_t run = days.size() - (days.back().won ? 0 : 1);
    while (run > 0 && days[run - 1].won &&
           (run == days.size() || !days[run].won || days[run].day == days[run - 1].day + 1))
        --run;
    const size_t drop = std::min(days.size() - DAILY_KEPT_DAYS, run);
    days.erase(days.begin(), days.begin() + static_cast<long>(drop));
}

const MAHJONG_DAILY_DAY* fDailyDay(const MAHJONG_DAILY& daily, int day) {
    const auto at = fAt(daily, day);
    return at != daily.days.end() && at->day == day ? &*at : nullptr;
}

bool fBeginDaily(MAHJONG_DAILY& daily, int day) {
    if (fDailyDay(daily, day)) return false;
    MAHJONG_DAILY_DAY attempt;
    attempt.day = day;
    // Inserting at the lower bound keeps the order even when the day is earlier than the last one
    // stored.
    daily.days.insert(daily.days.begin() + (fAt(daily, day) - daily.days.begin()), attempt);
    fTrimDaily(daily);
    return true;
}

bool fWinDaily(MAHJONG_DAILY& daily, int day, int stars, const MAHJONG_GAME_RESULT& result) {
    const auto at = fAt(daily, day);
    if (at == daily.days.end() || at->day != day || at->won) return false;
    MAHJONG_DAILY_DAY& attempt = daily.days[static_cast<size_t>(at - daily.days.begin())];
    attempt.won = true;
    attempt.stars = std::clamp(stars, 1, 3);
    attempt.result = result;
    // Taking the maximum keeps a record whose days have since been trimmed from the list.
    daily.bestStreak = std::max(daily.bestStreak, fLongestStreak(daily));
    return true;
}

int fDailyStreak(const MAHJONG_DAILY& daily, int today) {
    const MAHJONG_DAILY_DAY* now = fDailyDay(daily, today);
    // An untried today does not break the streak: with days 10 and 11 won and today 12, counting
    // starts at 11 and gives 2.
    int day = now ? today : today - 1;
    int streak = 0;
    for (const MAHJONG_DAILY_DAY* d = fDailyDay(daily, day); d && d->won; d = fDailyDay(daily, --day)) ++streak;
    return streak;
}

int fLongestStreak(const MAHJONG_DAILY& daily) {
    int longest = 0, run = 0, last = 0;
    for (const MAHJONG_DAILY_DAY& d : daily.days) {
        // Wins on days 5, 6 and 8 give runs of 1, 2 and 1, so the longest is 2.
        run = d.won ? (run > 0 && d.day == last + 1 ? run + 1 : 1) : 0;
        last = d.day;
        longest = std::max(longest, run);
    }
    return longest;
}

MAHJONG_DAILY_MARK fDailyMark(const MAHJONG_DAILY& daily, int day, int today) {
    // Tested first, so a stored attempt dated after today still shows as coming.
    if (day > today) return DAILY_COMING;
    if (const MAHJONG_DAILY_DAY* d = fDailyDay(daily, day)) return d->won ? DAILY_WON : DAILY_LOST;
    if (day == today) return DAILY_OPEN;
    return !daily.days.empty() && day > daily.days.front().day ? DAILY_MISSED : DAILY_NONE;
}
