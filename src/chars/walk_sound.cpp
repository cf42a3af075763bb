#include "chars/walk_sound.h"

#include "game/engine.h"

namespace qm {

namespace {

// The game's sound volume in percent. The sound commands do not keep one yet, so walk sounds
// play at full volume.
int soundVolume(const Engine&) {
    return 100;
}

}  // namespace

void updateWalkSound(Engine& engine, Rroomchar& character, bool moving) {
    AudioOutput& audio = *engine.audio;
    if (!moving) {
        if (character.iswalking) audio.stop(character.walksound_decode);
        character.iswalking = false;
        return;
    }
    if (!character.iswalking) {
        character.walksound_padding = audio.bytesOfSeconds(character.walksound, 8.0);
        audio.setVolume(character.walksound, static_cast<float>(soundVolume(engine)) / 100.0f);
        audio.setLooping(character.walksound_decode, true);
        // Starting from the beginning also rewinds the decoding side.
        audio.play(character.walksound, true);
    }
    character.iswalking = true;
}

// Walk sounds named by scripts are not kept yet: the sound commands do not open sound files.
void setWalkSound(Engine&, int, std::string_view) {}

}  // namespace qm
