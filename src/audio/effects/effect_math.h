#pragma once

#include <algorithm>
#include <cmath>

namespace qm::fx {

// Feedback gains are used as at most this much, so that every loop decays, even for a preset
// feedback of exactly +-1.
inline constexpr float kMaxFeedback = 0.99f;

// `value` limited to lo..hi; `fallback` when it is NaN.
inline float clampParam(float value, float lo, float hi, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, lo, hi);
}

inline float clampFeedback(float value, float fallback) {
    return clampParam(value, -kMaxFeedback, kMaxFeedback, fallback);
}

// A value about to be stored in an effect's state (delay line, filter memory). Values below
// -300 dB become exact zeros, so that a decaying tail ends in true silence instead of
// lingering as slow denormals; NaN, Inf and absurd values become zeros too, so that one bad
// input sample cannot poison the state for good.
inline float keep(float value) {
    const float a = std::fabs(value);
    return (a > 1e-15f && a < 1e9f) ? value : 0.0f;
}

}  // namespace qm::fx
