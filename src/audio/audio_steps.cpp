#include "audio/audio_steps.h"

#include "game/engine.h"

namespace qm {

void AudioPitchStep(Engine&) {}
void SpeechIdleStep(Engine&) {}
void SoundCountdownStep(Engine&) {}
void MusicStep(Engine&) {}
void OffSpeechCountdownStep(Engine&) {}

}  // namespace qm
