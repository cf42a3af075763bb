/*
 * Starts a speech's voice in a voice slot and works out how long the speech lasts, leaving
 * lastSlot untouched whenever it returns nullopt.
 */
#include "audio/voices.h"

#include <string>

#include "audio/sound_channels.h"
#include "game/engine.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/media.h"

namespace qm {

std::optional<int32_t> playVoice(Engine& engine, std::string_view voice, std::string_view effect,
                                 int32_t fading, int32_t& lastSlot) {
    const std::string name = lowerAscii(voice);
    if (name.empty() || name == "dontwait" || engine.world.sounds.find(name) < 1)
        return std::nullopt;
    const int slot = loadSound(engine, name, SoundRing::Voices);
    SoundState& s = engine.sound;
    const uint32_t channel = slot ? s.voices[slot] : 0;
    if (channel == 0) return std::nullopt;

    Mixer& mixer = *engine.audio;
    // The mixer's seconds become ticks at 50 per second: a 2 s voice with fading 10 gives 100 + 20
    // + 15 = 135.
    const int32_t ticks =
        static_cast<int32_t>(roundHalfEven(mixer.seconds(channel) * 50.0)) + 2 * fading + 15;
    // The range check keeps an unset slot from indexing the array; a slot reused for the new
    // channel must not be stopped here.
    if (lastSlot >= 1 && lastSlot <= SoundState::kVoices && s.voices[lastSlot] != channel)
        mixer.stopDecoding(s.voices[lastSlot]);
    rewindChannel(mixer, channel);
    applyPreset(engine, channel, presetOf(engine, lowerAscii(effect) == "dontwait" ? "" : effect));
    mixer.setVolume(channel, static_cast<float>(s.speechVolume) / 100.0f);
    mixer.play(channel, true);
    s.voicePlaying = true;
    lastSlot = slot;
    return ticks;
}

}  // namespace qm
