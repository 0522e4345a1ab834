#pragma once
// Calendar dates as the daily deal counts them: the local date the player's clock shows (no time zone
// or network involved), numbered as days since 1970-01-01 in the proleptic Gregorian calendar, so
// that days follow each other across months and years by adding one.
#include <compare>
#include <string>

struct MAHJONG_DATE {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    auto operator<=>(const MAHJONG_DATE&) const = default;
};

// Days in that month (February by the leap-year rule); 0 for a month outside 1..12.
int fDaysInMonth(int year, int month);
// True for a date that exists, years 1..9999.
bool fValidDate(const MAHJONG_DATE& date);
// Days since 1970-01-01 (negative before it); the inverse of fDateOfDay.
int fDayNumber(const MAHJONG_DATE& date);
MAHJONG_DATE fDateOfDay(int dayNumber);
// 0 for Monday .. 6 for Sunday.
int fWeekday(int dayNumber);
// "2026-11-01".
std::string fDateText(const MAHJONG_DATE& date);
// Reads exactly "YYYY-MM-DD" of a valid date; false (date unchanged) for anything else.
bool fParseDate(const std::string& text, MAHJONG_DATE& date);
// Today on the platform's clock, in its local time zone.
MAHJONG_DATE fToday();
