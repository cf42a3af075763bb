/*
 * Starts, stops and sets the volume of named sounds and loops, and keeps the speech volume and the
 * default effect preset. A name that already holds a slot reuses its channel, otherwise loadSound
 * fills the next slot of the ring; a channel being started is rewound, then given its effect and
 * volume, then played. Names are compared in lower case. While a cutscene is being skipped,
 * playSound and loopSound do nothing.
 */
#include "audio/sounds.h"

#include <algorithm>
#include <string>

#include "audio/sound_channels.h"
#include "game/cutscene_skip.h"
#include "game/engine.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/limits.h"

namespace qm {

namespace {

// A volume argument scaled by the sound volume, 0..100.
int appliedVolume(const Engine& engine, int volume) {
    // A volume of 50 at sound volume 50 gives 25. The clamp catches arguments out of range: 300 at
    // 50 would be 150 and becomes 100.
    const double scaled = static_cast<double>(volume) * engine.sound.soundVolume / 100.0;
    return static_cast<int>(std::clamp<int64_t>(roundHalfEven(scaled), 0, 100));
}

int loopHolding(const SoundState& s, const std::string& name) {
    for (int i = 1; i <= SoundState::kLoops; ++i) {
        if (s.loops[i].name == name) return i;
    }
    // Slots count from 1, so 0 means that no loop has the name.
    return 0;
}

}  // namespace

void playSound(Engine& engine, std::string_view name, int volume, std::string_view effect) {
    if (skipInProgress(engine)) return;
    SoundState& s = engine.sound;
    const std::string key = lowerAscii(name);
    int slot = 0;
    for (int i = 1; i <= SoundState::kSounds && slot == 0; ++i) {
        // Unused slots have an empty name, which an empty key would match; hence the check.
        if (!key.empty() && s.sounds[i].name == key) slot = i;
    }
    if (slot == 0) {
        // A sound that cannot be had plays nothing; its slot is not taken.
        slot = loadSound(engine, key, SoundRing::Sounds);
        if (slot == 0) return;
        // loadSound names loop slots but not these. Without this line the slot would keep the name
        // of the sound it held before.
        s.sounds[slot].name = key;
    }
    const uint32_t channel = s.sounds[slot].channel;
    Mixer& mixer = *engine.audio;
    // A reused channel may be in the middle of its sound or at its end, and its silence budget may
    // be partly spent.
    rewindChannel(mixer, channel);
    applyPreset(engine, channel, presetOf(engine, effect));
    mixer.setVolume(channel, static_cast<float>(appliedVolume(engine, volume)) / 100.0f);
    mixer.play(channel, true);
}

void stopSound(Engine& engine, std::string_view name) {
    const std::string key = lowerAscii(name);
    for (const SoundSlot& slot : engine.sound.sounds) {
        // The slot keeps its name and channel, so the next playSound of this name rewinds it
        // without loading the file again.
        if (slot.name == key) engine.audio->stopDecoding(slot.channel);
    }
}

void loopSound(Engine& engine, std::string_view name, int volume, std::string_view effect) {
    if (skipInProgress(engine)) return;
    SoundState& s = engine.sound;
    const std::string key = lowerAscii(name);
    int slot = loopHolding(s, key);
    if (slot == 0) slot = loadSound(engine, key, SoundRing::Loops);
    if (slot == 0) return;
    LoopSlot& loop = s.loops[slot];
    // Kept as asked, before scaling, so that setSoundVolume can work out the loop's volume anew.
    loop.requestedVolume = volume;
    Mixer& mixer = *engine.audio;
    // A loop stopped by leaving its room keeps its slot; entering the room again starts it
    // anew, as a newly loaded loop.
    const bool start = !mixer.playing(loop.channel);
    // A loop that is already playing goes on from where it is: it takes the new volume, but its
    // effect stays as it was.
    if (start) {
        rewindChannel(mixer, loop.channel);
        applyPreset(engine, loop.channel, presetOf(engine, effect));
    }
    mixer.setVolume(loop.channel, static_cast<float>(appliedVolume(engine, volume)) / 100.0f);
    mixer.setLooping(loop.channel, true);
    if (start) mixer.play(loop.channel, true);
}

void loopStop(Engine& engine, std::string_view name) {
    const std::string key = lowerAscii(name);
    for (LoopSlot& loop : engine.sound.loops) {
        if (loop.name != key) continue;
        engine.audio->stopDecoding(loop.channel);
        // An empty name marks the slot as free, so loopSound loads the sound anew and
        // setSoundVolume passes the slot over. The channel itself is freed when loadSound reuses
        // the slot.
        loop.name.clear();
    }
}

// Unlike loopStop, this leaves the names in place, which is how loopSound finds a stopped loop and
// restarts it. A count above the ring's size is cut to it.
void stopLoopChannels(Engine& engine, int count) {
    for (int i = 1; i <= std::min(count, SoundState::kLoops); ++i)
        engine.audio->stop(engine.sound.loops[i].channel);
}

void stopVoicesAndSounds(Engine& engine, int voices, int sounds) {
    SoundState& s = engine.sound;
    // The counts cover slots 1 up to the number given; larger counts stop at the end of the ring.
    for (int i = 1; i <= std::min(voices, SoundState::kVoices); ++i)
        engine.audio->stop(s.voices[i]);
    for (int i = 1; i <= std::min(sounds, SoundState::kSounds); ++i)
        engine.audio->stop(s.sounds[i].channel);
}

void setSoundVolume(Engine& engine, int volume) {
    if (volume < 0 || volume > 100) return;
    SoundState& s = engine.sound;
    s.soundVolume = volume;
    for (const LoopSlot& loop : s.loops) {
        if (loop.name.empty()) continue;
        // A loop asked for at 80 with sound volume 50 gets 40 percent, set as 0.4.
        const double v = roundHalfEven(volume / 100.0 * loop.requestedVolume / 100.0 * 100.0);
        engine.audio->setVolume(loop.channel, static_cast<float>(v / 100.0));
    }
}

void setSpeechVolume(Engine& engine, int volume) {
    if (volume < 0 || volume > 100) return;
    // Just stored: no channel is touched here, so a voice already playing keeps its volume.
    engine.sound.speechVolume = volume;
}

void setDefaultPreset(Engine& engine, std::string_view name) {
    engine.sound.defaultPreset = presetOf(engine, name);
    // Walk sounds already loaded take the new default at once, while the sound and loop channels
    // are left as they are. A default of type 4 or 5 is above the walk sound limit of 3 and leaves
    // them without an effect.
    for (int slot = 1; slot <= kMaxActiveCharacters; ++slot) {
        const uint32_t walkSound = engine.world.chars.get(slot).walksound;
        if (walkSound != 0)
            applyPreset(engine, walkSound, engine.sound.defaultPreset, kWalkSoundEffectTypes);
    }
}

}  // namespace qm
