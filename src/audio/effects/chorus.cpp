/*
 * Mixes the sound with a copy whose delay swings back and forth. The constructor converts
 * milliseconds and Hz into frames and phase steps; `process` reads each channel's delay line
 * behind the write position, then stores input plus feedback there. Position and phase persist
 * between calls, so consecutive blocks join up.
 */
#include "audio/effects/chorus.h"

#include <algorithm>
#include <cmath>

#include "audio/effects/effect_math.h"

namespace qm {

namespace {

// sin(2 pi phase) for phase in 0..1 from two parabolas, within 0.001 of the real sine and
// never outside -1..1: cheap enough to run for every frame.
float sweepSine(double phase) {
    // Centring the phase flips the sine's sign, which the final minus undoes: phase 0.25 gives t =
    // -0.25, y = -1 and a result of 1.
    const float t = static_cast<float>(phase) - 0.5f;
    const float y = 8.0f * t - 16.0f * t * std::fabs(t);
    return -(0.225f * (y * std::fabs(y) - y) + y);
}

}  // namespace

Chorus::Chorus(const ChorusParams& params, int sampleRate, int channels) : channels_(channels) {
    const ChorusParams def;
    dry_ = fx::clampParam(params.dryMix, -2.0f, 2.0f, def.dryMix);
    wet_ = fx::clampParam(params.wetMix, -2.0f, 2.0f, def.wetMix);
    feedback_ = fx::clampFeedback(params.feedback, def.feedback);
    float lo = fx::clampParam(params.minSweep, 0.0f, 6000.0f, def.minSweep);
    float hi = fx::clampParam(params.maxSweep, 0.0f, 6000.0f, def.maxSweep);
    if (hi < lo) std::swap(lo, hi);
    const float framesPerMs = sampleRate / 1000.0f;
    // At least one frame, because `process` reads before it writes: at delay 0 the slot would
    // still hold the oldest frame.
    minDelay_ = std::max(1.0f, lo * framesPerMs);
    maxDelay_ = std::max(1.0f, hi * framesPerMs);
    delaySpan_ = maxDelay_ - minDelay_;
    // The quarter of the sample rate keeps the step at or below 0.25, so one subtraction is enough
    // to wrap the phase.
    const float maxRate = std::min(1000.0f, sampleRate / 4.0f);
    phaseStep_ = fx::clampParam(params.rate, 0.0f, maxRate, def.rate) / double(sampleRate);
    // Linear interpolation reads one frame past the longest delay.
    lineSize_ = static_cast<int>(std::ceil(maxDelay_)) + 2;
    // A longest delay of 15 ms at 48000 Hz is 720 frames and makes 722 slots, as reads go back up
    // to 721.
    line_.assign(static_cast<size_t>(lineSize_) * channels_, 0.0f);
}

void Chorus::process(float* samples, size_t frames) {
    for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels_; ++c) {
            double phase = phase_ + 0.25 * c;
            if (phase >= 1.0) phase -= 1.0;
            const float sweep = 0.5f + 0.5f * sweepSine(phase);
            const float delay = std::clamp(minDelay_ + delaySpan_ * sweep, 1.0f, maxDelay_);
            // A delay of 240.25 mixes three quarters of the frame 240 back with one quarter of the
            // frame 241 back.
            const int whole = static_cast<int>(delay);
            const float frac = delay - static_cast<float>(whole);
            int newer = writePos_ - whole;
            if (newer < 0) newer += lineSize_;
            int older = newer - 1;
            if (older < 0) older += lineSize_;
            float* line = &line_[static_cast<size_t>(c) * lineSize_];
            const float delayed = line[newer] + frac * (line[older] - line[newer]);

            const float x = samples[c];
            samples[c] = dry_ * x + wet_ * delayed;
            line[writePos_] = fx::keep(x + feedback_ * delayed);
        }
        samples += channels_;
        if (++writePos_ == lineSize_) writePos_ = 0;
        phase_ += phaseStep_;
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
}

}  // namespace qm
