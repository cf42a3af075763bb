#pragma once

namespace qm {

struct Engine;

// Per-tick character work: cell size, graphics cache, speech countdown, movement, animation, screen
// shake.
void selectCellSize(Engine& engine);
void characterGraphicsPass(Engine& engine);
void speechCountdownPass(Engine& engine);
void characterMovementPass(Engine& engine);
void characterAnimationPass(Engine& engine);
void jiggleStep(Engine& engine);

}  // namespace qm
