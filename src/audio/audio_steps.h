#pragma once

namespace qm {

struct Engine;

// Per-tick audio work: pitch following the game speed, music ducking, channel countdowns, music
// fades, off-screen speech. Each fills in with the subsystem that owns it; until then it does
// nothing.
void AudioPitchStep(Engine& engine);
void SpeechIdleStep(Engine& engine);
void SoundCountdownStep(Engine& engine);
void MusicStep(Engine& engine);
void OffSpeechCountdownStep(Engine& engine);

}  // namespace qm
