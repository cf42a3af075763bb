#pragma once

namespace qm {

struct Engine;

// Per-tick mouse work: cursor animation, hover re-checks, interface countdowns, the pending action
// and deferred clicks. interfaceCountdownStep and verbResetStep are empty: nothing sets their
// countdowns yet.
void cursorAnimationStep(Engine& engine);
void hoverRecheckStep(Engine& engine);
void interfaceCountdownStep(Engine& engine);
void interfaceCountdownsStep(Engine& engine);
void verbResetStep(Engine& engine);
void actionProbeStep(Engine& engine);
void PendingActionStep(Engine& engine);
void deferredMouseEventsStep(Engine& engine);

}  // namespace qm
