#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "audio/mixer.h"

namespace qm {

struct Engine;

// The playback frequency of a channel at the timer speed: round(base / 50 × min(speed, 125)).
float scaledFrequency(float base, double timerSpeed);

// The file of a sound in the work folder, extracted from sfx.dat when it is not there yet
// (and remembered as extracted); nullopt when the sound list lacks the name, or (with a
// console line) when the file cannot be had.
std::optional<std::filesystem::path> soundFile(Engine& engine, std::string_view name);

// Opens a channel on `file` at the pitch of the current timer speed, with 8 seconds of
// silence after its end; 0 when it cannot be decoded (a console line says why).
uint32_t openChannel(Engine& engine, const std::filesystem::path& file, SilenceTail tail);

// Back to the file's start with a fresh silence budget.
void rewindChannel(Mixer& mixer, uint32_t channel);

// The preset an effect argument names: "" the default preset, "off" none, else the preset of
// that name (lower case); 0 for none.
int presetOf(const Engine& engine, std::string_view argument);

// Applies preset `preset` (0 none) to a channel, replacing its effect; a preset whose type is
// above `maxType` applies none.
void applyPreset(Engine& engine, uint32_t channel, int preset, int maxType = 5);

// Walk sounds take only reverb, echo and chorus presets, not distortion or phaser.
inline constexpr int kWalkSoundEffectTypes = 3;

// Which ring `loadSound` fills.
enum class SoundRing { Sounds, Voices, Loops };

// Loads a sound into the next slot of a ring: the sound-effect ring takes its next index
// (advanced after use), the voice and loop rings advance first (a loop slot takes the name).
// The slot's old channel is freed. Returns the slot, or 0 when the sound list lacks the name
// or its file cannot be had (nothing changes then).
int loadSound(Engine& engine, std::string_view name, SoundRing ring);

}  // namespace qm
