#pragma once

#include <chrono>
#include <cstdint>

namespace qm {

// Milliseconds on a monotonic clock, for frame timing and the tick's burst guard.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t nowMs() const = 0;
};

class SteadyClock : public Clock {
  public:
    int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

// A clock that only moves when told: headless runs advance it 20 ms per frame, so a run is
// repeatable and as fast as the machine allows.
class VirtualClock : public Clock {
  public:
    int64_t nowMs() const override { return now_; }
    void advance(int64_t ms) { now_ += ms; }

  private:
    int64_t now_ = 0;
};

}  // namespace qm
