/*
 * Turns a local time into a day count on the true calendar, then splits that count by a simpler
 * leap rule. The two agree until 28 February 2100; the next day, 1 March, comes out as 29
 * February.
 */
#include "script/calendar.h"

#include <chrono>

namespace qm {

int64_t calendarDayNumber(const WallTime& time) {
    using namespace std::chrono;
    const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                              day{static_cast<unsigned>(time.day)}};
    const year_month_day origin{year{2000}, December, day{31}};
    return (sys_days(date) - sys_days(origin)).count();
}

CalendarDate splitDayNumber(int64_t dayNumber) {
    if (dayNumber < 0) return {};
    auto leap = [](int64_t y) { return y % 4 == 0; };
    // Whole four-year cycles first (2001..2004 and so on: 1461 days each).
    const int64_t cycles = dayNumber > 0 ? (dayNumber - 1) / 1461 : 0;
    // Day 1461 stays in cycle 0 and becomes 31 December 2004; day 1462 opens cycle 1 as 1 January
    // 2005.
    int64_t y = 2001 + 4 * cycles;
    int64_t days = dayNumber - 1461 * cycles;
    while (days > (leap(y) ? 366 : 365)) {
        days -= leap(y) ? 366 : 365;
        ++y;
    }
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int m = 1;
    while (m < 12) {
        const int length = m == 2 && leap(y) ? 29 : kMonthDays[m - 1];
        if (days <= length) break;
        days -= length;
        ++m;
    }
    return {static_cast<int>(y), m, static_cast<int>(days)};
}

}  // namespace qm
