#pragma once

namespace qm {

struct Engine;

// Per-tick keyboard, menu and gamepad work.
// Each fills in with the subsystem that owns it; until then it does nothing.
void DeveloperKeyHoldStep(Engine& engine);
void MenuFadeStep(Engine& engine);
void GamepadStep(Engine& engine);

}  // namespace qm
