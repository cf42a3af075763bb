#include "game/object_steps.h"

#include "game/engine.h"

namespace qm {

void RemovedItemTimerStep(Engine&) {}
void MovingObjectsStep(Engine&) {}
void InventorySlideStep(Engine&) {}
void ItemAnimationStep(Engine&) {}
void RoomObjectAnimationStep(Engine&) {}

}  // namespace qm
