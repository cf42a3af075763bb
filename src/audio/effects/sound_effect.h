#pragma once

#include <cstddef>
#include <memory>

#include "world/audio_presets.h"

namespace qm {

// A sound effect that changes interleaved float samples in place.
class SoundEffect {
  public:
    virtual ~SoundEffect() = default;
    // `samples` holds `frames` frames of the channel count the effect was made for (1 or 2).
    virtual void process(float* samples, size_t frames) = 0;
};

// Sample rates an effect can be made for; outside them makeSoundEffect gives nullptr. The effect
// classes themselves expect a rate in this range and 1 or 2 channels.
inline constexpr int kMinEffectRate = 1000;
inline constexpr int kMaxEffectRate = 384000;

// The effect of `preset` for audio of `sampleRate` Hz and `channels` (1 or 2) channels;
// nullptr when the preset's typ is not 1..5, or the rate or channel count is not supported.
// Preset values outside an effect's ranges are clamped, NaN values take the default.
std::unique_ptr<SoundEffect> makeSoundEffect(const Rdsp& preset, int sampleRate, int channels);

}  // namespace qm
