#pragma once

namespace qm {

struct Engine;

// Per-tick audio work: pitch following the game speed, music ducking, channel countdowns, music
// fades, off-screen speech. No sound is mixed yet, so only the off-screen speech countdown does
// something; the other steps are empty.
void audioPitchStep(Engine& engine);
void speechIdleStep(Engine& engine);
void soundCountdownStep(Engine& engine);
void musicStep(Engine& engine);
void offSpeechCountdownStep(Engine& engine);

}  // namespace qm
