#include "chars/walk_sound.h"

#include "audio/sound_channels.h"
#include "game/engine.h"
#include "util/text.h"
#include "world/limits.h"

namespace qm {

void updateWalkSound(Engine& engine, Rroomchar& character, bool moving) {
    Mixer& mixer = *engine.audio;
    if (!moving) {
        if (character.iswalking) mixer.stopDecoding(character.walksound_decode);
        character.iswalking = false;
        return;
    }
    if (!character.iswalking) {
        rewindChannel(mixer, character.walksound_decode);
        character.walksound_padding = mixer.bytesOfSeconds(character.walksound, 8.0);
        mixer.setVolume(character.walksound, static_cast<float>(engine.sound.soundVolume) / 100.0f);
        mixer.setLooping(character.walksound_decode, true);
        mixer.play(character.walksound, true);
    }
    character.iswalking = true;
}

void loadWalkSound(Engine& engine, Rroomchar& character) {
    character.walksound_on = true;
    const std::optional<std::filesystem::path> file = soundFile(engine, character.walksound_name);
    Mixer& mixer = *engine.audio;
    mixer.free(character.walksound);
    uint32_t channel = 0;
    if (file) {
        channel = openChannel(engine, *file, SilenceTail::WholeBuffer);
        character.walksound_padding = mixer.bytesOfSeconds(channel, 8.0);
        character.walksound_freq = mixer.baseFrequency(channel);
        applyPreset(engine, channel, engine.sound.defaultPreset, kWalkSoundEffectTypes);
        mixer.setVolume(channel, static_cast<float>(engine.sound.soundVolume) / 100.0f);
        character.iswalking = false;
    }
    // One mixer channel is both the decoding and the playback side.
    character.walksound = character.walksound_decode = channel;
    character.walksound_on = channel != 0;
}

void setWalkSound(Engine& engine, int slot, std::string_view sound) {
    Rroomchar* character = engine.world.chars.at(slot);
    if (!character || slot > kMaxActiveCharacters) return;
    character->walksound_name = lowerAscii(sound);
    loadWalkSound(engine, *character);
}

}  // namespace qm
