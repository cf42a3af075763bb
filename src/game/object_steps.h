#pragma once

namespace qm {

struct Engine;

// Per-tick object and item work: moves, the inventory slide, animations, the removed-item timer.
void RemovedItemTimerStep(Engine& engine);
void MovingObjectsStep(Engine& engine);
void InventorySlideStep(Engine& engine);
void ItemAnimationStep(Engine& engine);
void RoomObjectAnimationStep(Engine& engine);

}  // namespace qm
