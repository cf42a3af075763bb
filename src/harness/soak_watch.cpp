/*
 * Compares a hash of the play state after an in-game tick with the last one seen and keeps the
 * longest run of equal hashes, which the closing report prints with the bot's counts and the
 * memory in use.
 */
#include "harness/soak_watch.h"

#include <string>

#include "game/engine.h"
#include "harness/soak_bot.h"
#include "harness/state_fingerprint.h"
#include "platform/process_memory.h"

namespace qm {

namespace {

void writeMemory(std::ostream& err, const std::string& when) {
    err << "soak: resident memory " << when << ": ";
    if (const std::optional<int64_t> kb = residentMemoryKb()) {
        err << *kb << " kB\n";
    } else {
        err << "unknown\n";
    }
}

}  // namespace

void SoakWatch::afterTick(const Engine& engine, std::ostream& err) {
    const int64_t tick = engine.timing.inGameTicks;
    const uint64_t now = stateFingerprint(engine);
    // On the first call fingerprint_ is empty and so unequal to any hash, which starts the first
    // stretch at that tick.
    if (now != fingerprint_) {
        fingerprint_ = now;
        changedAt_ = tick;
    } else if (tick - changedAt_ > longest_) {
        // With the last change at tick 100 and the same hash at 130, this stores 30 from tick 100.
        longest_ = tick - changedAt_;
        longestFrom_ = changedAt_;
    }
    if (tick == kMemoryTick) {
        writeMemory(err, "at tick " + std::to_string(kMemoryTick));
        err.flush();
    }
}

void SoakWatch::report(const Engine& engine, const SoakBotCounts& bot, std::ostream& err) const {
    err << "soak: " << engine.timing.inGameTicks << " ticks, " << bot.actions
        << " actions: " << bot.clicks << " clicks, " << bot.rightClicks << " right clicks, "
        << bot.rowChoices << " row choices, " << bot.saves << " saves, " << bot.loads << " loads\n";
    err << "soak: longest stretch without a state change: " << longest_ << " ticks (from tick "
        << longestFrom_ << ")\n";
    writeMemory(err, "at the end");
}

}  // namespace qm
