#include "audio/effects/echo.h"

#include <cmath>

#include "audio/effects/effect_math.h"

namespace qm {

Echo::Echo(const EchoParams& params, int sampleRate, int channels)
    : dry_(fx::clampParam(params.dryMix, -2.0f, 2.0f, EchoParams{}.dryMix)),
      wet_(fx::clampParam(params.wetMix, -2.0f, 2.0f, EchoParams{}.wetMix)),
      feedback_(fx::clampFeedback(params.feedback, EchoParams{}.feedback)),
      channels_(channels) {
    const float delay = fx::clampParam(params.delay, 0.001f, 6.0f, EchoParams{}.delay);
    delayFrames_ = std::max<size_t>(1, std::lround(double(delay) * sampleRate));
    line_.assign(delayFrames_ * channels_, 0.0f);
}

void Echo::process(float* samples, size_t frames) {
    // The line holds, for each of the last delayFrames_ frames, the input plus the feedback of
    // the echo heard then; what is read now was written exactly one delay ago.
    for (size_t f = 0; f < frames; ++f) {
        float* slot = &line_[pos_ * channels_];
        for (int c = 0; c < channels_; ++c) {
            const float x = samples[c];
            const float delayed = slot[c];
            samples[c] = dry_ * x + wet_ * delayed;
            slot[c] = fx::keep(x + feedback_ * delayed);
        }
        samples += channels_;
        if (++pos_ == delayFrames_) pos_ = 0;
    }
}

}  // namespace qm
