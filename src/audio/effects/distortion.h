#pragma once

#include <array>

#include "audio/effects/sound_effect.h"

namespace qm {

struct DistortionParams {
    float dryMix = 0.0f;    // linear gain of the input, -5..5
    float wetMix = 1.0f;    // linear gain of the distorted signal, -5..5
    float feedback = 0.0f;  // clipped signal fed back into the clipper, -1..1 (at most +-0.99):
                            // above 0 thickens the lows, below 0 sharpens the highs
    float volume = 1.0f;    // linear gain after the clipper, 0..2; the clipper's output peaks
                            // at +-1, so the distorted signal peaks at +-volume
    float drive = 1.0f;     // 0..5: gain before the clipper, 0 dB at 0 up to 40 dB at 5
};

// A soft clipper: the input, amplified by the drive, goes through a tanh-like curve that
// saturates at +-1. Higher drive clips more of the wave, adding harmonics. Fed silence it gives
// silence at once without feedback, and after the feedback has died away with it.
class Distortion final : public SoundEffect {
  public:
    Distortion(const DistortionParams& params, int channels);
    void process(float* samples, size_t frames) override;

  private:
    float dry_;
    float wet_;
    float feedback_;
    float volume_;
    float gain_;
    float invGain_;
    int channels_;
    std::array<float, 2> fed_{};  // last clipped sample per channel, at input scale
};

}  // namespace qm
