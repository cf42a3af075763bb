#include "audio/effects/reverb.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "audio/effects/effect_math.h"

namespace qm {

namespace {

// Line lengths in frames at 44100 Hz, scaled to other rates; mutually prime-ish so that the
// combs' echoes do not pile up.
constexpr std::array<int, 8> kCombTuning = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassTuning = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr double kTuningRate = 44100.0;

// Input gain into the combs: eight combs with feedback near 1 sum to a loud tail.
constexpr float kInputGain = 0.015f;
constexpr float kAllPassFeedback = 0.5f;
// Room size 0..1 maps to comb feedback 0.7..0.98, damp 0..1 to a low-pass pole 0..0.4.
constexpr float kRoomScale = 0.28f;
constexpr float kRoomOffset = 0.7f;
constexpr float kDampScale = 0.4f;

}  // namespace

Reverb::Reverb(const ReverbParams& params, int sampleRate, int channels) : channels_(channels) {
    const ReverbParams def;
    dry_ = fx::clampParam(params.dryMix, -2.0f, 2.0f, def.dryMix);
    const float wet = fx::clampParam(params.wetMix, -2.0f, 2.0f, def.wetMix);
    const float width = fx::clampParam(params.width, 0.0f, 1.0f, def.width);
    wet1_ = wet * (width / 2.0f + 0.5f);
    wet2_ = wet * ((1.0f - width) / 2.0f);
    wetMono_ = wet;
    combFeedback_ =
        fx::clampParam(params.roomSize, 0.0f, 1.0f, def.roomSize) * kRoomScale + kRoomOffset;
    damp1_ = fx::clampParam(params.damp, 0.0f, 1.0f, def.damp) * kDampScale;
    damp2_ = 1.0f - damp1_;

    const double scale = sampleRate / kTuningRate;
    auto length = [scale](int tuning) {
        return static_cast<unsigned>(std::max(1L, std::lround(tuning * scale)));
    };
    const int lanes = kCombs * channels_;
    unsigned longest = 0;
    for (int lane = 0; lane < lanes; ++lane) {
        combLength_[lane] = length(kCombTuning[lane % kCombs] + lane / kCombs * kStereoSpread);
        longest = std::max(longest, combLength_[lane]);
    }
    // A row is read `length` frames after it was written, so the ring needs one row more.
    combMask_ = std::bit_ceil(longest + 1) - 1;
    combRing_.assign(static_cast<size_t>(combMask_ + 1) * lanes, 0.0f);

    longest = 0;
    for (int i = 0; i < kAllPasses * channels_; ++i) {
        allPassLength_[i] = length(kAllPassTuning[i % kAllPasses] + i / kAllPasses * kStereoSpread);
        longest = std::max(longest, allPassLength_[i]);
    }
    allPassMask_ = std::bit_ceil(longest + 1) - 1;
    allPassRing_.assign(static_cast<size_t>(allPassMask_ + 1) * kAllPasses * channels_, 0.0f);
}

template <int Banks>
void Reverb::run(float* samples, size_t frames) {
    constexpr int kLanes = Banks * kCombs;
    // Local copies of the lane state, which the compiler knows the rings cannot alias, let the
    // per-lane arithmetic run in vector registers.
    std::array<float, kLanes> store;
    std::copy_n(combStore_.begin(), kLanes, store.begin());
    std::array<unsigned, kLanes> length;
    std::copy_n(combLength_.begin(), kLanes, length.begin());
    std::array<float, kLanes> delayed;
    float* const ring = combRing_.data();
    const unsigned mask = combMask_;
    float* const allPasses = allPassRing_.data();
    const unsigned allPassMask = allPassMask_;
    const size_t allPassSize = allPassMask + 1;
    const float damp1 = damp1_;
    const float damp2 = damp2_;
    const float feedback = combFeedback_;
    // A mono sample is fed as if both channels held it.
    const float inputGain = Banks == 1 ? 2.0f * kInputGain : kInputGain;

    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * Banks;
        const unsigned now = frame_++;
        const float input = (Banks == 1 ? frame[0] : frame[0] + frame[1]) * inputGain;
        for (int lane = 0; lane < kLanes; ++lane)
            delayed[lane] = ring[((now - length[lane]) & mask) * kLanes + lane];
        // Only the low-pass memory is the recursion's state: keeping it clean keeps the ring
        // clean, since with silent input a comb writes nothing but its filtered feedback.
        float* row = ring + (now & mask) * kLanes;
        for (int lane = 0; lane < kLanes; ++lane) {
            store[lane] = fx::keep(delayed[lane] * damp2 + store[lane] * damp1);
            row[lane] = input + store[lane] * feedback;
        }

        std::array<float, Banks> tail;
        for (int bank = 0; bank < Banks; ++bank) {
            float sum = 0.0f;
            for (int lane = 0; lane < kCombs; ++lane)
                sum += delayed[bank * kCombs + lane];
            // The all-passes in series.
            for (int i = kAllPasses * bank; i < kAllPasses * (bank + 1); ++i) {
                float* line = allPasses + i * allPassSize;
                const float d = line[(now - allPassLength_[i]) & allPassMask];
                line[now & allPassMask] = fx::keep(sum + d * kAllPassFeedback);
                sum = d - sum;
            }
            tail[bank] = sum;
        }
        if constexpr (Banks == 1) {
            frame[0] = dry_ * frame[0] + wetMono_ * tail[0];
        } else {
            frame[0] = dry_ * frame[0] + wet1_ * tail[0] + wet2_ * tail[1];
            frame[1] = dry_ * frame[1] + wet1_ * tail[1] + wet2_ * tail[0];
        }
    }
    std::copy_n(store.begin(), kLanes, combStore_.begin());
}

void Reverb::process(float* samples, size_t frames) {
    if (channels_ == 1)
        run<1>(samples, frames);
    else
        run<2>(samples, frames);
}

}  // namespace qm
