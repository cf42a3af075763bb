#include "audio/audio_steps.h"

#include "game/engine.h"

namespace qm {

void audioPitchStep(Engine&) {}
void speechIdleStep(Engine&) {}
void soundCountdownStep(Engine&) {}
void musicStep(Engine&) {}
// Off-screen speech counts down like a character's speech: its text fades in over the first and
// out over the last `fading` ticks of its font.
void offSpeechCountdownStep(Engine& engine) {
    OffScreenSpeech& off = engine.offSpeech;
    if (off.time >= 1) {
        const int32_t fading = engine.world.fonts.get(off.font).fading;
        --off.time;
        if (fading < off.time && off.fade < fading) ++off.fade;
        if (off.time < fading && off.fade > 0) --off.fade;
    }
    engine.tick.offSpeechRunning = off.time >= 1;
}

}  // namespace qm
