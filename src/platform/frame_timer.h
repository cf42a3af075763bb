#pragma once

namespace qm {

// The logic clock of the game loop: the loop tells it how much time each rendered frame took,
// and it answers how many ticks are due. Over time the logic runs at speed() ticks per second
// whatever the frame rate, with at most kMaxTicksPerFrame catch-up ticks per frame.
class FrameTimer {
  public:
    static constexpr int kMaxTicksPerFrame = 8;

    // Ticks per second; values below 1 (and NaN) become 1.
    void setSpeed(double ticksPerSecond);
    double speed() const { return speed_; }

    // Adds elapsedMs * speed / 1000 (at most kMaxTicksPerFrame; nothing while disabled or for a
    // negative time) and returns the whole ticks now due; the fraction is carried over.
    int framePassed(double elapsedMs);

    bool enabled = true;

  private:
    double speed_ = 50.0;
    double accumulated_ = 0.0;
};

// Frames are limited to 50 per second: each frame has a 20 ms slot.
inline constexpr double kFrameSlotMs = 20.0;

// How long to sleep after a frame whose work took `usedMs` of its slot; 0 when it took longer.
double frameSleepMs(double usedMs);

}  // namespace qm
