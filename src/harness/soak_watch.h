#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

namespace qm {

struct Engine;
struct SoakBotCounts;

// Watches a soak run: the longest stretch of in-game ticks in which the play state did not
// change (by stateFingerprint), and the resident memory once the game has run kMemoryTick
// ticks and at the end. Its lines on `err` start with "soak:" for scripts to read.
class SoakWatch {
  public:
    static constexpr int64_t kMemoryTick = 10000;

    // After every in-game tick; at kMemoryTick it writes the resident memory.
    void afterTick(const Engine& engine, std::ostream& err);
    // At the end of the run: the resident memory now, the longest stretch and what the bot did.
    void report(const Engine& engine, const SoakBotCounts& bot, std::ostream& err) const;

  private:
    std::optional<uint64_t> fingerprint_;
    int64_t changedAt_ = 0;  // the in-game tick of the last change
    int64_t longest_ = 0;
    int64_t longestFrom_ = 0;
};

}  // namespace qm
