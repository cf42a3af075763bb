#pragma once

#include <cstdint>

#include "platform/local_clock.h"

namespace qm {

// The script calendar's year, month and day; all 0 before its start.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CalendarDate&) const = default;
};

// Days since 31 December 2000 on the true calendar: 1 January 2001 is day 1, earlier dates
// give 0 or less.
int64_t calendarDayNumber(const WallTime& time);

// Splits a day number into years of 365 days (366 for every fourth year from 2004 on) and
// months (February has 29 days in a year divisible by 4). A negative day number gives all 0;
// day 0 gives day 0 of January 2001.
CalendarDate splitDayNumber(int64_t dayNumber);

// The date the scripts see for a local time.
inline CalendarDate calendarDate(const WallTime& time) {
    return splitDayNumber(calendarDayNumber(time));
}

}  // namespace qm
