/*
 * Turns elapsed frame time into whole logic ticks and works out the sleep that fills a frame's
 * slot.
 */
#include "platform/frame_timer.h"

#include <algorithm>
#include <cmath>

namespace qm {

void FrameTimer::setSpeed(double ticksPerSecond) {
    speed_ = ticksPerSecond >= 1.0 ? ticksPerSecond : 1.0;
}

int FrameTimer::framePassed(double elapsedMs) {
    if (!enabled) return 0;
    if (elapsedMs > 0.0)
        accumulated_ += std::min(elapsedMs * speed_ / 1000.0, double{kMaxTicksPerFrame});
    // From 0 at speed 50, a 30 ms frame adds 1.5: one tick is due and 0.5 waits.
    const double whole = std::floor(accumulated_);
    accumulated_ -= whole;
    return static_cast<int>(whole);
}

double frameSleepMs(double usedMs) {
    return usedMs < kFrameSlotMs ? kFrameSlotMs - std::max(usedMs, 0.0) : 0.0;
}

}  // namespace qm
