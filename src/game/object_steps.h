#pragma once

namespace qm {

struct Engine;

// Per-tick object and item work: moves, the inventory slide, animations, the removed-item timer.
void removedItemTimerStep(Engine& engine);
void movingObjectsStep(Engine& engine);
void inventorySlideStep(Engine& engine);
void itemAnimationStep(Engine& engine);
void roomObjectAnimationStep(Engine& engine);

}  // namespace qm
