#pragma once

namespace qm {

struct Engine;

// Per-tick audio work: pitch following the game speed, music ducking, channel countdowns, music
// fades, off-screen speech. No sound is mixed yet, so only the off-screen speech countdown does
// something; the other steps are empty.
void AudioPitchStep(Engine& engine);
void SpeechIdleStep(Engine& engine);
void SoundCountdownStep(Engine& engine);
void MusicStep(Engine& engine);
void OffSpeechCountdownStep(Engine& engine);

}  // namespace qm
