#include "audio/effects/distortion.h"

#include <algorithm>
#include <cmath>

#include "audio/effects/effect_math.h"

namespace qm {

namespace {

// tanh(x) by a rational approximation, exact at 0 and reaching +-1 at +-3, where it is cut
// off. It never steepens beyond slope 1, so |softClip(x)| <= |x|.
float softClip(float x) {
    x = std::clamp(x, -3.0f, 3.0f);
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace

Distortion::Distortion(const DistortionParams& params, int channels) : channels_(channels) {
    const DistortionParams def;
    dry_ = fx::clampParam(params.dryMix, -5.0f, 5.0f, def.dryMix);
    wet_ = fx::clampParam(params.wetMix, -5.0f, 5.0f, def.wetMix);
    feedback_ = fx::clampFeedback(params.feedback, def.feedback);
    volume_ = fx::clampParam(params.volume, 0.0f, 2.0f, def.volume);
    const float drive = fx::clampParam(params.drive, 0.0f, 5.0f, def.drive);
    gain_ = std::pow(10.0f, 0.4f * drive);
    invGain_ = 1.0f / gain_;
}

void Distortion::process(float* samples, size_t frames) {
    // The loop feeds back the clipped signal scaled back to the input's level: since clipping
    // never amplifies, the loop gain stays at most |feedback| < 1 and the loop cannot latch.
    for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels_; ++c) {
            const float x = samples[c];
            const float clipped = softClip(gain_ * (x + feedback_ * fed_[c]));
            fed_[c] = fx::keep(clipped * invGain_);
            samples[c] = dry_ * x + wet_ * volume_ * clipped;
        }
        samples += channels_;
    }
}

}  // namespace qm
