/*
 * Turns sound names into mixer channels. loadSound gets the file from soundFile, which extracts it
 * when needed, picks a slot in a ring, frees the channel there and opens a new one through
 * openChannel. Slots are reused in turn, so the one loaded longest ago gives way. presetOf and
 * applyPreset turn an effect name into a preset and put it on a channel.
 */
#include "audio/sound_channels.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "audio/script_sounds.h"
#include "game/engine.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/media.h"

namespace qm {

namespace {

constexpr double kSilenceSeconds = 8.0;
constexpr double kPitchLimit = 125.0;  // timer speeds above this play at the pitch of 125

bool isFile(const std::filesystem::path& path) {
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

int advance(int32_t& index, int size) {
    // Steps a 1-based index round its ring: for size 40, 39 becomes 40 and 40 becomes 1. The
    // starting 0 of the voice and loop rings becomes 1.
    index = index % size + 1;
    return index;
}

}  // namespace

float scaledFrequency(float base, double timerSpeed) {
    // Speed 50 is normal pitch: a base of 44100 stays 44100 at 50, becomes 88200 at 100 and stops
    // at 110250 from 125 upward.
    return static_cast<float>(
        roundHalfEven(static_cast<double>(base) / 50.0 * std::min(timerSpeed, kPitchLimit)));
}

std::optional<std::filesystem::path> soundFile(Engine& engine, std::string_view name) {
    const std::string key = lowerAscii(name);
    const std::optional<std::string> extension = soundExtension(engine.world.sounds, key);
    if (key.empty() || !extension) return std::nullopt;
    const std::filesystem::path file = engine.folders.work / (key + *extension);
    // extractSoundList skips names handled earlier, so it may do nothing; the second check decides
    // whether there is a file.
    if (!isFile(file)) extractSoundList(engine, TStringList{key});
    if (isFile(file)) return file;
    engine.console.add("Sound file missing: " + key + *extension);
    return std::nullopt;
}

uint32_t openChannel(Engine& engine, const std::filesystem::path& file, SilenceTail tail) {
    Mixer& mixer = *engine.audio;
    std::string error;
    const uint32_t channel = mixer.openSound(file, tail, error);
    if (channel == 0) {
        engine.console.add("Cannot play " + file.filename().string() + ": " + error);
        return 0;
    }
    // The budget is counted in the channel's own bytes, so it can be worked out once the channel
    // is open.
    mixer.setSilenceBudget(channel, mixer.bytesOfSeconds(channel, kSilenceSeconds));
    mixer.setFrequency(channel,
                       scaledFrequency(mixer.baseFrequency(channel), engine.tick.timerSpeed));
    return channel;
}

void rewindChannel(Mixer& mixer, uint32_t channel) {
    mixer.rewind(channel);
    mixer.setSilenceBudget(channel, mixer.bytesOfSeconds(channel, kSilenceSeconds));
}

int presetOf(const Engine& engine, std::string_view argument) {
    const std::string name = lowerAscii(argument);
    if (name.empty()) return engine.sound.defaultPreset;
    if (name == "off") return 0;
    const auto& presets = engine.world.dsp;
    for (int i = 1; i <= presets.size(); ++i) {
        // The first preset of that name wins. Presets without a name are passed over.
        if (!presets[i].name.empty() && lowerAscii(presets[i].name) == name) return i;
    }
    return 0;
}

void applyPreset(Engine& engine, uint32_t channel, int preset, int maxType) {
    const Rdsp* p = engine.world.dsp.at(preset);
    // A type outside 1..maxType hands the mixer a null effect, as preset 0 is meant to.
    const bool applies = p && p->typ >= 1 && p->typ <= maxType;
    engine.audio->setEffect(channel, applies ? p : nullptr);
}

int loadSound(Engine& engine, std::string_view name, SoundRing ring) {
    const std::optional<std::filesystem::path> file = soundFile(engine, name);
    if (!file) return 0;
    SoundState& s = engine.sound;
    int slot = 0;
    uint32_t* channel = nullptr;
    SilenceTail tail = SilenceTail::AfterData;
    switch (ring) {
        case SoundRing::Sounds:
            // This ring uses its index before advancing it: at 40 the sound takes slot 40 and the
            // next one takes slot 1.
            slot = s.nextSound;
            advance(s.nextSound, SoundState::kSounds);
            channel = &s.sounds[slot].channel;
            break;
        case SoundRing::Voices:
            slot = advance(s.voiceSlot, SoundState::kVoices);
            channel = &s.voices[slot];
            break;
        case SoundRing::Loops:
            slot = advance(s.loopSlot, SoundState::kLoops);
            s.loops[slot].name = lowerAscii(name);
            channel = &s.loops[slot].channel;
            tail = SilenceTail::WholeBuffer;
            break;
    }
    engine.audio->free(*channel);
    *channel = openChannel(engine, *file, tail);
    // The slot is returned even when openChannel gave 0, so a nonzero result means the file was
    // found, not that it could be decoded.
    return slot;
}

}  // namespace qm
