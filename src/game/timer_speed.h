#pragma once

namespace qm {

struct Engine;

// Once per tick: moves SlowMotionLevel toward the slow-motion target while the effect is on and
// back to 255 when it is off (by 1 per tick when fading, else at once), then sets the timer
// speed to SlowMotionLevel * 50 / 255 * GameSpeed (at least 1) unless nothing has changed, and
// to 10000 while a cutscene is being skipped.
void timerSpeedStep(Engine& engine);

}  // namespace qm
