#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qm {

struct Engine;

// Plays the voice of a speech in the next voice slot at the speech volume, after letting the
// speaker's previous voice (`lastSlot`, 1..20) end; `lastSlot` becomes the new slot. Returns
// the ticks the speech then lasts: the voice's length, the fade in and out of `fading` ticks
// each, and 15 ticks; nullopt when the voice is empty, "dontwait" or cannot be played.
std::optional<int32_t> playVoice(Engine& engine, std::string_view voice, std::string_view effect,
                                 int32_t fading, int32_t& lastSlot);

}  // namespace qm
