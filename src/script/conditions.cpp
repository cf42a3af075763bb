#include "script/conditions.h"

#include "game/engine.h"

namespace qm {

std::optional<bool> EvaluateCondition(Engine&, std::string_view) { return std::nullopt; }

}  // namespace qm
