#pragma once

namespace qm {

struct Engine;

// Per-tick mouse work: cursor animation, hover re-checks, interface countdowns, the pending action
// and deferred clicks. InterfaceCountdownStep and VerbResetStep are empty: nothing sets their
// countdowns yet.
void CursorAnimationStep(Engine& engine);
void HoverRecheckStep(Engine& engine);
void InterfaceCountdownStep(Engine& engine);
void InterfaceCountdownsStep(Engine& engine);
void VerbResetStep(Engine& engine);
void ActionProbeStep(Engine& engine);
void PendingActionStep(Engine& engine);
void DeferredMouseEventsStep(Engine& engine);

}  // namespace qm
