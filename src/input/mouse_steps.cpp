#include "input/mouse_steps.h"

#include "game/engine.h"

namespace qm {

void CursorAnimationStep(Engine&) {}
void HoverRecheckStep(Engine&) {}
void InterfaceCountdownStep(Engine&) {}
void InterfaceCountdownsStep(Engine&) {}
void VerbResetStep(Engine&) {}
void ActionProbeStep(Engine&) {}
void PendingActionStep(Engine&) {}
void DeferredMouseEventsStep(Engine&) {}

}  // namespace qm
