/*
 * Converts dates to a running day count and back, and to and from text, with integer arithmetic
 * alone. Both day conversions split time into 400-year eras of 146097 days, after which the
 * Gregorian leap pattern repeats. Dates read from text or the platform's clock must pass
 * fValidDate before they are handed out; fDayNumber and fDateText take theirs unchecked.
 */
#include "game/play/calendar.h"

#include <cstdio>

#include "engine/platform/platform.h"

int fDaysInMonth(int year, int month) {
    static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return DAYS[month - 1] + (month == 2 && leap ? 1 : 0);
}

// A month outside 1..12 has 0 days, so no day passes and the month needs no test of its own.
bool fValidDate(const MAHJONG_DATE& date) {
    return date.year >= 1 && date.year <= 9999 && date.day >= 1 && date.day <= fDaysInMonth(date.year, date.month);
}

// Howard Hinnant's days-from-civil: the year is counted from March, so the leap day ends it.
int fDayNumber(const MAHJONG_DATE& date) {
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
    // for May. 1 January becomes day 306.
    const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

MAHJONG_DATE fDateOfDay(int dayNumber) {
    const int z = dayNumber + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // The corrections take out the leap days before dividing by 365; the last one keeps day
    // 146096, an era's closing 29 February, in year 399.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    MAHJONG_DATE date;
    date.day = dayOfYear - (153 * mp + 2) / 5 + 1;
    date.month = mp < 10 ? mp + 3 : mp - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int fWeekday(int dayNumber) {
    // 1970-01-01 was a Thursday.
    const int weekday = (dayNumber + 3) % 7;
    // The remainder keeps a negative sign: day -4 gives -1, which becomes 6, a Sunday.
    return weekday < 0 ? weekday + 7 : weekday;
}

std::string fDateText(const MAHJONG_DATE& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

bool fParseDate(const std::string& text, MAHJONG_DATE& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < lengths[p]; ++i) {
            const char c = text[static_cast<size_t>(starts[p] + i)];
            if (c < '0' || c > '9') return false;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    const MAHJONG_DATE read{parts[0], parts[1], parts[2]};
    if (!fValidDate(read)) return false;
    date = read;
    return true;
}

MAHJONG_DATE fToday() {
    MAHJONG_DATE today;
    KOR::fPlatform()->fLocalDate(today.year, today.month, today.day);
    // A clock the platform could not read gives the epoch's first day rather than an impossible date.
    return fValidDate(today) ? today : MAHJONG_DATE();
}
