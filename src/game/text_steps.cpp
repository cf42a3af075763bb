#include "game/text_steps.h"

#include "game/engine.h"

namespace qm {

void TextSlotsStep(Engine&) {}
void MovingTextsStep(Engine&) {}

}  // namespace qm
