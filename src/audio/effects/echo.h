#pragma once

#include <vector>

#include "audio/effects/sound_effect.h"

namespace qm {

struct EchoParams {
    float dryMix = 1.0f;    // linear gain of the input, -2..2
    float wetMix = 0.5f;    // linear gain of the echoes, -2..2
    float feedback = 0.5f;  // gain from one echo to the next, -1..1 (used as at most +-0.99)
    float delay = 0.25f;    // seconds between echoes, 0.001..6 (rounded to whole frames)
};

// A feedback delay: the input comes back after `delay`, scaled by the wet mix, and again every
// `delay` after that, each time scaled by the feedback. Each channel echoes on its own.
class Echo final : public SoundEffect {
  public:
    Echo(const EchoParams& params, int sampleRate, int channels);
    void process(float* samples, size_t frames) override;

  private:
    float dry_;
    float wet_;
    float feedback_;
    int channels_;
    size_t delayFrames_;
    size_t pos_ = 0;
    std::vector<float> line_;  // delayFrames_ interleaved frames
};

}  // namespace qm
