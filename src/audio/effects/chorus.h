#pragma once

#include <vector>

#include "audio/effects/sound_effect.h"

namespace qm {

struct ChorusParams {
    float dryMix = 1.0f;     // linear gain of the input, -2..2
    float wetMix = 0.5f;     // linear gain of the swept copy, -2..2
    float feedback = 0.0f;   // swept copy fed back into the delay, -1..1 (at most +-0.99)
    float minSweep = 5.0f;   // shortest delay in milliseconds, 0..6000
    float maxSweep = 15.0f;  // longest delay in milliseconds, 0..6000 (swapped if below min)
    float rate = 0.5f;       // sweeps per second in Hz, 0..1000 and at most a quarter of the
                             // sample rate
};

// A copy of the input delayed by a time that a sine sweeps between the minimum and maximum
// sweep, mixed with the input. Delays below one frame act as one frame. The right channel's
// sweep runs a quarter cycle ahead of the left's, which widens the sound.
class Chorus final : public SoundEffect {
  public:
    Chorus(const ChorusParams& params, int sampleRate, int channels);
    void process(float* samples, size_t frames) override;

  private:
    float dry_;
    float wet_;
    float feedback_;
    float minDelay_;    // frames
    float delaySpan_;   // frames from the shortest to the longest delay
    float maxDelay_;    // frames
    double phaseStep_;  // sweep cycles per frame
    double phase_ = 0.0;
    int channels_;
    int lineSize_;  // frames per channel
    int writePos_ = 0;
    std::vector<float> line_;  // one line per channel, one after the other
};

}  // namespace qm
