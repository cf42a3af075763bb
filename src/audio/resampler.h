#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace qm {

// Turns source frames into output frames at a step (source frames per output frame) that may
// change from one call to the next, so that pitch can follow the game speed every tick.
// Interpolates between four neighbouring frames (cubic Hermite): a step of exactly 1 passes
// the source through unchanged. No allocation after construction.
class Resampler {
  public:
    static constexpr double kMaxStep = 8.0;

    explicit Resampler(int channels)
        : channels_(channels), buffer_(static_cast<size_t>(kCapacity) * channels, 0.0f) {}

    int channels() const { return channels_; }

    // Forgets buffered frames: the next frame made is the next frame pulled.
    void reset() {
        std::fill(buffer_.begin(), buffer_.begin() + channels_, 0.0f);
        have_ = 1;
        position_ = 1.0;
        end_.reset();
    }

    // Makes up to `frames` frames into `out` (interleaved), pulling source frames through
    // `pull(float* into, size_t wanted) -> size_t got`; a source that gives fewer frames than
    // wanted has ended. Returns the frames made: fewer than `frames` once everything pulled has
    // been played out.
    template <class Pull>
    size_t render(float* out, size_t frames, double step, Pull&& pull) {
        step = std::clamp(step, 1e-6, kMaxStep);
        size_t made = 0;
        while (made < frames) {
            const size_t n = std::min(frames - made, kChunk);
            fill(static_cast<size_t>(position_ + (n - 1) * step) + 3, pull);
            if (step == 1.0 && position_ == std::floor(position_)) {
                // The source's own rate: frames are copied.
                const size_t i = static_cast<size_t>(position_);
                const size_t count = end_ ? std::min(n, *end_ > i ? *end_ - i : 0) : n;
                std::memcpy(out + made * channels_, &buffer_[i * channels_],
                            count * channels_ * sizeof(float));
                position_ += static_cast<double>(count);
                made += count;
                if (count < n) return made;
            } else {
                for (size_t k = 0; k < n; ++k) {
                    const size_t i = static_cast<size_t>(position_);
                    if (end_ && i >= *end_) return made;
                    const float t = static_cast<float>(position_ - static_cast<double>(i));
                    interpolate(&buffer_[(i - 1) * channels_], t, out + made * channels_);
                    position_ += step;
                    ++made;
                }
            }
            // Frames stepped over are pulled too, so that a large step keeps the source's time.
            fill(static_cast<size_t>(position_) + 3, pull);
            compact();
        }
        return made;
    }

  private:
    static constexpr size_t kChunk = 256;

    // Cubic Hermite interpolation at `t` (0..1) between frames p[1] and p[2] of p[0..3].
    void interpolate(const float* p, float t, float* out) const {
        for (int c = 0; c < channels_; ++c) {
            const float p0 = p[c], p1 = p[channels_ + c], p2 = p[2 * channels_ + c],
                        p3 = p[3 * channels_ + c];
            const float c1 = 0.5f * (p2 - p0);
            const float c2 = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
            const float c3 = 0.5f * (p3 - p0) + 1.5f * (p1 - p2);
            out[c] = ((c3 * t + c2) * t + c1) * t + p1;
        }
    }
    static constexpr size_t kCapacity = static_cast<size_t>(kChunk * kMaxStep) + 16;

    // Makes frames 0..need-1 available; past the source's end they are silence.
    template <class Pull>
    void fill(size_t need, Pull& pull) {
        if (need <= have_) return;
        float* at = &buffer_[have_ * channels_];
        size_t got = 0;
        if (!end_) {
            got = pull(at, need - have_);
            if (got < need - have_) end_ = have_ + got;
        }
        std::memset(at + got * channels_, 0, (need - have_ - got) * channels_ * sizeof(float));
        have_ = need;
    }

    // Drops the frames played, keeping the one before the read position.
    void compact() {
        const size_t drop = static_cast<size_t>(position_) - 1;
        if (drop == 0) return;
        const size_t keep = have_ - drop;
        std::memmove(buffer_.data(), &buffer_[drop * channels_], keep * channels_ * sizeof(float));
        have_ = keep;
        position_ -= static_cast<double>(drop);
        if (end_) *end_ = *end_ > drop ? *end_ - drop : 0;
    }

    int channels_;
    std::vector<float> buffer_;
    size_t have_ = 1;            // frames in the buffer; frame 0 is the one before the first
    double position_ = 1.0;      // read position in frames of the buffer
    std::optional<size_t> end_;  // where the source ended, once it has
};

}  // namespace qm
