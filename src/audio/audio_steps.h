#pragma once

namespace qm {

struct Engine;

// Per-tick audio work.

// Every channel's pitch follows a changed timer speed (not while a cutscene is skipped).
void audioPitchStep(Engine& engine);
// The voice counts as playing until nobody speaks; then the music's ducking moves.
void speechIdleStep(Engine& engine);
// Off-screen speech counts down like a character's speech.
void offSpeechCountdownStep(Engine& engine);

}  // namespace qm
