#include "chars/step_decision.h"

#include "game/engine.h"

namespace qm {

TPoint StepDecision(Engine&, int, TPoint, TPoint) {
    return {0, 0};
}

}  // namespace qm
