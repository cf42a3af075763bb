#include "chars/character_steps.h"

#include "game/engine.h"

namespace qm {

void SelectCellSize(Engine&) {}
void CharacterGraphicsPass(Engine&) {}
void SpeechCountdownPass(Engine&) {}
void CharacterMovementPass(Engine&) {}
void CharacterAnimationPass(Engine&) {}
void JiggleStep(Engine&) {}

}  // namespace qm
