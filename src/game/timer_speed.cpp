#include "game/timer_speed.h"

#include <algorithm>

#include "game/engine.h"
#include "util/numbers.h"

namespace qm {

namespace {

constexpr double kSkipTimerSpeed = 10000.0;

}  // namespace

void timerSpeedStep(Engine& engine) {
    TickState& t = engine.tick;
    if (t.slowMotionActive && t.slowMotionTarget < t.SlowMotionLevel) {
        t.SlowMotionLevel = t.slowMotionFade ? t.SlowMotionLevel - 1 : t.slowMotionTarget;
    } else if (!t.slowMotionActive && t.SlowMotionLevel < 255) {
        t.SlowMotionLevel = t.slowMotionFade ? t.SlowMotionLevel + 1 : 255;
    }
    // Without slow motion the speed is only recomputed when it is not yet the game speed's.
    if (t.slowMotionActive ||
        static_cast<double>(roundHalfEven(t.GameSpeed * 50.0)) != t.timerSpeed)
        t.timerSpeed = std::max(normalTimerSpeed(t), 1.0);

    const Rcutmode& cut = engine.script.cutmode;
    if (cut.incutscene && cut.jumpover) t.timerSpeed = kSkipTimerSpeed;
}

}  // namespace qm
