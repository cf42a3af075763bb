#pragma once

#include <array>

#include "audio/effects/sound_effect.h"

namespace qm {

struct PhaserParams {
    float dryMix = 0.5f;           // linear gain of the input, -2..2
    float wetMix = 0.5f;           // linear gain of the phase-shifted signal, -2..2
    float feedback = 0.0f;         // shifted signal fed back into the chain, -1..1 (at most
                                   // +-0.99): deepens the notches into resonances
    float rate = 0.5f;             // sweeps per second in Hz, 0..10
    float range = 4.0f;            // octaves swept above the base frequency, 0..10
    float baseFrequency = 100.0f;  // lowest break frequency in Hz, 20..5000; the sweep's top is
                                   // kept below 0.45 of the sample rate
};

// A chain of first-order all-passes whose break frequency a sine sweeps over `range` octaves
// above the base frequency. Mixed with the dry input at equal gains, the shifted signal
// cancels it in moving notches. The right channel's sweep runs a quarter cycle ahead.
class Phaser final : public SoundEffect {
  public:
    Phaser(const PhaserParams& params, int sampleRate, int channels);
    void process(float* samples, size_t frames) override;

  private:
    static constexpr int kStages = 6;
    // The all-pass coefficient is computed every kControlFrames frames and ramped in between.
    static constexpr int kControlFrames = 32;

    struct Channel {
        std::array<float, kStages> state{};
        float last = 0.0f;  // the chain's last output, for the feedback
        float coef = 0.0f;
        float coefStep = 0.0f;
    };

    float coefficientAt(double phase) const;
    void nextControlBlock();

    float dry_;
    float wet_;
    float feedback_;
    float range_;
    float baseFrequency_;
    float maxFrequency_;
    float sampleRate_;
    double phaseStep_;  // sweep cycles per control block
    double phase_ = 0.0;
    int channels_;
    int untilControl_ = 0;
    std::array<Channel, 2> channel_{};
};

}  // namespace qm
