/*
 * One tick's hold count: a release resets it, and developer mode leaves it unchanged.
 */
#include "input/keyboard_steps.h"

#include "game/engine.h"

namespace qm {

void developerKeyHoldStep(Engine& engine) {
    if (engine.developerMode) return;
    DeveloperState& dev = engine.developer;
    dev.DevHoldTicks = dev.consoleKeyHeld ? dev.DevHoldTicks + 1 : 0;
}

}  // namespace qm
