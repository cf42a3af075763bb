#pragma once

#include <array>
#include <vector>

#include "audio/effects/sound_effect.h"

namespace qm {

struct ReverbParams {
    float dryMix = 1.0f;    // linear gain of the input, -2..2
    float wetMix = 0.5f;    // linear gain of the reverberation, -2..2
    float roomSize = 0.5f;  // 0..1: longer tails for larger rooms
    float damp = 0.5f;      // 0..1: how fast high frequencies die away in the tail
    float width = 1.0f;     // 0..1: stereo spread of the tail; 0 gives the same tail left and right
};

// A Schroeder-Moorer reverberator in the Freeverb layout: per channel eight damped feedback
// combs in parallel, then four all-passes in series. Both channels' comb banks hear the sum
// of the input; the right bank's lines are slightly longer, which decorrelates the two tails.
// Mono audio uses the left bank only, fed as if both channels held the sample.
class Reverb final : public SoundEffect {
  public:
    Reverb(const ReverbParams& params, int sampleRate, int channels);
    void process(float* samples, size_t frames) override;

  private:
    static constexpr int kCombs = 8;
    static constexpr int kAllPasses = 4;
    static constexpr int kMaxLanes = 2 * kCombs;

    // Banks is the channel count, a template argument so that the lane loops have a fixed
    // length.
    template <int Banks>
    void run(float* samples, size_t frames);

    float dry_;
    float wet1_;  // gain of a channel's own tail
    float wet2_;  // gain of the other channel's tail
    float wetMono_;
    float combFeedback_;
    float damp1_;
    float damp2_;
    int channels_;

    // All combs share one ring, a row of one sample per lane for each frame, so that a frame's
    // writes are one contiguous row; comb `lane` reads the row combLength_[lane] frames back.
    std::vector<float> combRing_;
    unsigned combMask_ = 0;  // ring rows - 1, a power of two minus 1
    unsigned frame_ = 0;     // frames run so far, wrapping
    std::array<unsigned, kMaxLanes> combLength_{};
    std::array<float, kMaxLanes> combStore_{};  // the damping low-passes' memory

    // The all-passes, bank by bank: ring `4 * bank + i` of allPassMask_ + 1 frames each.
    std::vector<float> allPassRing_;
    unsigned allPassMask_ = 0;
    std::array<unsigned, 2 * kAllPasses> allPassLength_{};
};

}  // namespace qm
