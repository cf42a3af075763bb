#pragma once

namespace qm {

// A local date and time: year (e.g. 2026), month 1..12, day 1..31, hour 0..23, minute, second.
struct WallTime {
    int year = 2001, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

// Where the scripts' [hour], [day] and friends come from.
class LocalClock {
  public:
    virtual ~LocalClock() = default;
    virtual WallTime now() const = 0;
};

// The system's local time.
class SystemLocalClock : public LocalClock {
  public:
    WallTime now() const override;
};

// A clock that always shows the time it was given (tests, replays).
class FixedLocalClock : public LocalClock {
  public:
    explicit FixedLocalClock(WallTime time) : time_(time) {}
    WallTime now() const override { return time_; }

  private:
    WallTime time_;
};

}  // namespace qm
