#include "input/keyboard_steps.h"

#include "game/engine.h"

namespace qm {

void DeveloperKeyHoldStep(Engine&) {}
void MenuFadeStep(Engine&) {}
void GamepadStep(Engine&) {}

}  // namespace qm
