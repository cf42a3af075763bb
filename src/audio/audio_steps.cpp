/*
 * Keeps sounds in line with the game's speed and with who is speaking. The steps share the
 * engine's state: one remembers the last speed it applied, the others work from speech countdowns.
 */
#include "audio/audio_steps.h"

#include "audio/music.h"
#include "audio/sound_channels.h"
#include "game/cutscene_skip.h"
#include "game/engine.h"
#include "world/limits.h"

namespace qm {

namespace {

// Scales from the channel's base frequency, not its current one, so repeated speed changes do not
// pile up. Channel 0 means there is nothing to adjust.
void followPitch(Engine& engine, uint32_t channel) {
    Mixer& mixer = *engine.audio;
    if (channel != 0)
        mixer.setFrequency(channel,
                           scaledFrequency(mixer.baseFrequency(channel), engine.tick.timerSpeed));
}

bool anybodySpeaks(const Engine& engine) {
    for (int slot = 1; slot <= kMaxActiveCharacters; ++slot) {
        if (engine.world.chars.get(slot).speaktime >= 1) return true;
    }
    return engine.offSpeech.time >= 1;
}

}  // namespace

void audioPitchStep(Engine& engine) {
    TickState& t = engine.tick;
    // During a skip `previousTimerSpeed` stays untouched, so a speed that still differs afterwards
    // is applied then.
    if (t.timerSpeed == t.previousTimerSpeed || skipInProgress(engine)) return;
    const SoundState& s = engine.sound;
    for (const SoundSlot& slot : s.sounds)
        followPitch(engine, slot.channel);
    for (uint32_t channel : s.voices)
        followPitch(engine, channel);
    for (const LoopSlot& slot : s.loops)
        followPitch(engine, slot.channel);
    for (int slot = 1; slot <= kMaxActiveCharacters; ++slot)
        followPitch(engine, engine.world.chars.get(slot).walksound);
    for (uint32_t channel : s.music)
        followPitch(engine, channel);
    t.previousTimerSpeed = t.timerSpeed;
}

void speechIdleStep(Engine& engine) {
    if (!anybodySpeaks(engine)) engine.sound.voicePlaying = false;
    duckingStep(engine);
}

// Off-screen speech counts down like a character's speech: its text fades in over the first and
// out over the last `fading` ticks of its font.
void offSpeechCountdownStep(Engine& engine) {
    OffScreenSpeech& off = engine.offSpeech;
    if (off.time >= 1) {
        const int32_t fading = engine.world.fonts.get(off.font).fading;
        --off.time;
        // With `fading` 5, `time` 20 and `fade` 0, the fade climbs to 5 while `time` runs from 19
        // to 15, holds, and drops back to 0 while it runs from 4 to 0.
        if (fading < off.time && off.fade < fading) ++off.fade;
        if (off.time < fading && off.fade > 0) --off.fade;
    }
    engine.tick.offSpeechRunning = off.time >= 1;
}

}  // namespace qm
