/*
 * Formats Unix seconds as UTC text with integer arithmetic alone, so no time zone or locale plays
 * a part: whole days become a civil date, the remainder the clock time.
 */
#include "core/base/iso_time.h"

#include <cstdio>

namespace quorrel {
namespace {

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// The proleptic Gregorian date of a day count since 1970-01-01, by eras of 400 years.
CivilDate civil_from_days(std::int64_t days) {
  days += 719468;  // from 0000-03-01, so that the leap day ends each year
  // Division truncates toward zero, so negative days are shifted to round down: day -1 gives era
  // -1, not 0.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto day_of_era = static_cast<unsigned>(days - era * 146097);
  const unsigned year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const unsigned day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // From March, each five months span 153 days: day_of_year 31 gives (155 + 2) / 153 = 1, which is
  // April, and the next line makes it day 1.
  const unsigned month_from_march = (5 * day_of_year + 2) / 153;
  const unsigned day = day_of_year - (153 * month_from_march + 2) / 5 + 1;
  const unsigned month = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
  // January and February close a year counted from March, so they belong to the next civil year.
  return {static_cast<std::int64_t>(year_of_era) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

std::string iso_utc_time(std::uint64_t unix_seconds) {
  const CivilDate date = civil_from_days(static_cast<std::int64_t>(unix_seconds / 86400));
  const std::uint64_t second_of_day = unix_seconds % 86400;
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02u:%02u:%02uZ",
                static_cast<long long>(date.year), date.month, date.day,
                static_cast<unsigned>(second_of_day / 3600),
                static_cast<unsigned>(second_of_day / 60 % 60),
                static_cast<unsigned>(second_of_day % 60));
  return text;
}

}  // namespace quorrel
