/*
 * Turns day numbers, text and clock times into dates, on top of the header's civilDays arithmetic.
 * Both parseDate and playableDate hold a date to the same range, but parseDate refuses a bad one
 * while playableDate replaces it with the first day.
 */
#include "defi/calendar.h"

#include <cstdio>

#include "runtime/whole_number.h"

namespace tivlo::defi {

Date dateOfDay(long long day) {
  // The inverse of civilDays (H. Hinnant's days_from_civil, read backwards).
  const long long z = day - 1 + civilDays(kFirstDay) + 719468;
  // Division truncates toward zero, so the offset makes a negative z round down to its era. For
  // day 1, z is 739922, era 5, doe 9437, yoe 25, doy 306 and mp 10, which gives 1 January 2026.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long d = doy - (153 * mp + 2) / 5 + 1;
  const long long m = mp < 10 ? mp + 3 : mp - 9;
  const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

std::optional<Date> parseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Digits are checked one by one first, so a sign or a space inside a field is refused.
  auto number = [&](std::size_t at, std::size_t len, int& out) {
    for (std::size_t i = at; i < at + len; ++i)
      if (text[i] < '0' || text[i] > '9') return false;
    const auto value = parseWhole<int>(text.substr(at, len));
    if (value) out = *value;
    return value.has_value();
  };
  Date d;
  if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day)) return std::nullopt;
  // The month is tested before daysInMonth, which indexes its table with it.
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month))
    return std::nullopt;
  if (dayNumber(d) < 1) return std::nullopt;
  return d;
}

Date playableDate(Date d) {
  const bool real = d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
                    d.day <= daysInMonth(d.year, d.month);
  return real && dayNumber(d) >= 1 ? d : kFirstDay;
}

std::string dateText(Date d) {
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year, d.month, d.day);
  return out;
}

Date localDate(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

Date today() { return localDate(std::time(nullptr)); }

}  // namespace tivlo::defi
