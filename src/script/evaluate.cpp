#include "script/evaluate.h"

#include "game/engine.h"

namespace qm {

std::optional<std::string> Evaluate(Engine&, std::string_view) { return std::nullopt; }
std::optional<int> EvaluateNumber(Engine&, std::string_view) { return std::nullopt; }

}  // namespace qm
