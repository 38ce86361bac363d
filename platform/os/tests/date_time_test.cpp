/*
 * Tests the date and time helpers: local_date against fixed UTC instants and offsets, the two UTC
 * text formats across the epoch, early and negative years and the calendar's limits, and
 * local_time_now against the system clock. Table rows run in loops, each under a SCOPED_TRACE of
 * its seconds so that a failing row can be found.
 */
#include "kx/platform/date_time.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kx::platform {
namespace {

using namespace std::chrono;

// Widens whole seconds to the system clock's own duration to build a LocalTime; the offset is kept
// as given.
LocalTime at(sys_seconds utc, seconds offset) {
    return {time_point_cast<system_clock::duration>(utc), offset};
}

TEST(LocalDate, TheOffsetMovesTheDateAcrossMidnightBothWays) {
    const struct {
        sys_seconds utc;
        seconds offset;
        year_month_day date;
    } cases[] = {
        // 00:30 on 1 March in UTC+3 while UTC is still on the last day of February.
        {sys_days{2026y / February / 28} + 21h + 30min, 3h, 2026y / March / 1},
        {sys_days{2026y / February / 28} + 20h + 59min + 59s, 3h, 2026y / February / 28},
        {sys_days{2025y / December / 31} + 21h, 3h, 2026y / January / 1},
        // West of UTC the local date is still the day before.
        {sys_days{2026y / March / 1} + 2h, -5h, 2026y / February / 28},
        {sys_days{2024y / March / 1} + 1h, -2h, 2024y / February / 29},
        {sys_days{2026y / June / 15} + 12h, 0s, 2026y / June / 15},
    };
    // For example, 21:30 on 28 February UTC plus 3 hours is 00:30 on 1 March, while 20:59:59 plus
    // 3 hours is still 23:59:59 on 28 February.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utc.time_since_epoch().count());
        EXPECT_EQ(local_date(at(c.utc, c.offset)), c.date);
    }
}

TEST(UtcClockText, BothPatternsAndTheEndsOfTheCalendar) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    const auto seconds_of = [](sys_seconds t) { return t.time_since_epoch().count(); };
    // Years are expected padded to four characters with the sign counted, so year 5 reads 0005 and
    // year -5 reads -005.
    const struct {
        std::int64_t unix_seconds;
        const char* day_month_time;
        const char* date_time;
    } cases[] = {
        {0, "01.01 00:00", "1970-01-01 00:00"},
        // 23:30 local in UTC+2 is 21:30 UTC; stored seconds never carry the zone.
        {seconds_of(sys_days{2026y / March / 14} + 21h + 30min + 59s), "14.03 21:30",
         "2026-03-14 21:30"},
        {-1, "31.12 23:59", "1969-12-31 23:59"},
        {-86400, "31.12 00:00", "1969-12-31 00:00"},
        {seconds_of(sys_days{year{5} / July / 4}), "04.07 00:00", "0005-07-04 00:00"},
        {seconds_of(sys_days{year{-5} / July / 4}), "04.07 00:00", "-005-07-04 00:00"},
        {seconds_of(sys_days{year{32767} / December / 31} + 23h + 59min), "31.12 23:59",
         "32767-12-31 23:59"},
        {seconds_of(sys_days{year{-32767} / January / 1}), "01.01 00:00", "-32767-01-01 00:00"},
        {seconds_of(sys_days{year{32767} / December / 31}) + 86400, "", ""},
        {seconds_of(sys_days{year{-32767} / January / 1}) - 1, "", ""},
        {highest, "", ""},
        {lowest, "", ""},
    };
    // Past 32767-12-31 23:59:59, before -32767-01-01 and at either int64 end, both formatters are
    // expected to return an empty string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unix_seconds);
        EXPECT_EQ(format_utc_day_month_time(c.unix_seconds), c.day_month_time);
        EXPECT_EQ(format_utc_date_time(c.unix_seconds), c.date_time);
    }
}

TEST(LocalTimeNow, IsTheSystemClockWithAnOffsetOfAtMostFourteenHours) {
    const auto before = system_clock::now();
    const LocalTime now = local_time_now();
    const auto after = system_clock::now();
    EXPECT_LE(before - milliseconds(1), now.utc);
    EXPECT_LE(now.utc, after + milliseconds(1));
    // Zone offsets run from UTC-12 to UTC+14, so 14 hours bounds the offset in either direction.
    EXPECT_LE(abs(now.utc_offset), 14h);
}

}  // namespace
}  // namespace kx::platform
