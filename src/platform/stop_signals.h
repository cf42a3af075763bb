#pragma once

#include <csignal>
#include <optional>

namespace qm {

// SIGINT and SIGTERM as requests the main loop polls, so the engine ends in order (close
// request, work folder emptied, marker removed) instead of dying mid-tick. While an object
// lives the two signals are blocked in the calling thread (and in threads it starts) and stay
// pending until take() collects them.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The number of a pending stop signal, which is consumed; nullopt when none is pending.
    std::optional<int> take();

  private:
    sigset_t stop_;
    sigset_t previous_;
};

}  // namespace qm
