/*
 * Mixes each sample with a copy sent through six all-passes whose shared coefficient follows a
 * sine. The constructor clamps the parameters and sets the starting coefficients; process then
 * fetches a new slope from nextControlBlock every 32 frames and adds it frame by frame. Filter
 * memory, sweep phase and the block countdown persist between calls, so a control block may span
 * two buffers.
 */
#include "audio/effects/phaser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/effects/effect_math.h"

namespace qm {

Phaser::Phaser(const PhaserParams& params, int sampleRate, int channels)
    : sampleRate_(static_cast<float>(sampleRate)), channels_(channels) {
    const PhaserParams def;
    dry_ = fx::clampParam(params.dryMix, -2.0f, 2.0f, def.dryMix);
    wet_ = fx::clampParam(params.wetMix, -2.0f, 2.0f, def.wetMix);
    feedback_ = fx::clampFeedback(params.feedback, def.feedback);
    range_ = fx::clampParam(params.range, 0.0f, 10.0f, def.range);
    maxFrequency_ = 0.45f * sampleRate_;
    // A low sample rate can put the cap under the permitted base: at 1000 Hz the cap is 450, so a
    // base of 5000 becomes 450.
    baseFrequency_ = std::min(
        fx::clampParam(params.baseFrequency, 20.0f, 5000.0f, def.baseFrequency), maxFrequency_);
    const float rate = fx::clampParam(params.rate, 0.0f, 10.0f, def.rate);
    phaseStep_ = double(rate) * kControlFrames / sampleRate;
    // Start on the sweep's first coefficient rather than ramping up from 0.
    for (int c = 0; c < channels_; ++c)
        channel_[c].coef = coefficientAt(0.25 * c);
}

// The coefficient of a first-order all-pass whose phase shift is -90 degrees at the frequency
// the sweep reaches at `phase` (cycles).
float Phaser::coefficientAt(double phase) const {
    const double sweep = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * phase);
    // Base 100 and range 4 sweep from 100 to 1600 Hz, passing 400 at phase 0. The cap keeps the
    // tangent's argument below half pi, where it would blow up.
    const double hz = std::min<double>(baseFrequency_ * std::exp2(range_ * sweep), maxFrequency_);
    const double t = std::tan(std::numbers::pi * hz / sampleRate_);
    return static_cast<float>((t - 1.0) / (t + 1.0));
}

void Phaser::nextControlBlock() {
    phase_ += phaseStep_;
    phase_ -= std::floor(phase_);
    for (int c = 0; c < channels_; ++c) {
        Channel& ch = channel_[c];
        // The slope starts from the coefficient actually reached, so rounding in the ramp does not
        // build up from block to block.
        ch.coefStep = (coefficientAt(phase_ + 0.25 * c) - ch.coef) / kControlFrames;
    }
    untilControl_ = kControlFrames;
}

void Phaser::process(float* samples, size_t frames) {
    for (size_t f = 0; f < frames; ++f) {
        if (untilControl_ == 0) nextControlBlock();
        --untilControl_;
        for (int c = 0; c < channels_; ++c) {
            Channel& ch = channel_[c];
            ch.coef += ch.coefStep;
            const float a = ch.coef;
            const float x = samples[c];
            float u = x + feedback_ * ch.last;
            for (float& s : ch.state) {
                const float y = a * u + s;
                s = fx::keep(u - a * y);
                u = y;
            }
            ch.last = fx::keep(u);
            samples[c] = dry_ * x + wet_ * u;
        }
        samples += channels_;
    }
}

}  // namespace qm
