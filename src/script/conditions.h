#pragma once

#include <optional>
#include <string_view>

namespace qm {

struct Engine;

// Evaluates a condition text (leading blanks removed, case as read): "ifnot" negation, the
// condition names in their order, and the rule that every condition and `timer` read while
// SkippingSingle is set counts as false. No result when the text is no condition (a `timer`
// outside skipping, or an unknown "if" name).
std::optional<bool> evaluateCondition(Engine& engine, std::string_view text);

}  // namespace qm
