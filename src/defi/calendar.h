// The challenge's calendar: whole local calendar days counted from the first day of the
// challenge, 1 January 2026, which is day 1. A day is a date on the calendar, never a count of
// seconds, so a change of daylight-saving time (a day of 23 or 25 hours) never shifts it.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tivlo::defi {

struct Date {
  int year = 2026, month = 1, day = 1;
  bool operator==(const Date&) const = default;
};

inline constexpr Date kFirstDay{2026, 1, 1};

// Days since 1 January 1970 of the proleptic Gregorian calendar (negative before).
constexpr long long civilDays(Date d) {
  const long long y = d.year - (d.month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long mp = (d.month + 9) % 12;  // March is 0
  const long long doy = (153 * mp + 2) / 5 + d.day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The challenge's number of the day: 1 for 1 January 2026, 0 and below before it.
constexpr long long dayNumber(Date d) { return civilDays(d) - civilDays(kFirstDay) + 1; }
// The date of a day number.
Date dateOfDay(long long day);
// 0 for Monday ... 6 for Sunday.
constexpr int weekday(Date d) {
  const long long z = civilDays(d);  // 1 January 1970 was a Thursday (3)
  return static_cast<int>(((z % 7) + 7 + 3) % 7);
}
constexpr bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
constexpr int daysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// The date a challenge opened on that date plays: the date itself when it is a real date from
// the first day on; the first day for a clock set before it (a phone reset to 1970) or a date
// that is no date, so that the day's result is one the results file reads back.
Date playableDate(Date d);

// "YYYY-MM-DD", a real date from 2026-01-01 to 9999-12-31; nullopt for anything else.
std::optional<Date> parseDate(std::string_view text);
std::string dateText(Date d);

// The local calendar date at that moment (the system's time zone, daylight-saving included).
Date localDate(std::time_t when);
// Today's local date: read by the host once, when the challenge opens.
Date today();

}  // namespace tivlo::defi
