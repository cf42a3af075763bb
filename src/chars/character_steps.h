#pragma once

namespace qm {

struct Engine;

// Per-tick character work: cell size, graphics cache, speech countdown, movement, animation, screen
// shake.
void SelectCellSize(Engine& engine);
void CharacterGraphicsPass(Engine& engine);
void SpeechCountdownPass(Engine& engine);
void CharacterMovementPass(Engine& engine);
void CharacterAnimationPass(Engine& engine);
void JiggleStep(Engine& engine);

}  // namespace qm
