#include "input/keyboard_steps.h"

#include "game/engine.h"

namespace qm {

void developerKeyHoldStep(Engine&) {}

}  // namespace qm
