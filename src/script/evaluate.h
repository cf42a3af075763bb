#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct Engine;

// A numeric expression: expanded in real mode, blanks removed, a leading operator applied to
// CurrentReal, "~" as a written minus, "*", "/" and ":" before "+" and "-". The result is the
// value rounded half-to-even, after a kept "<" or ">" prefix; ExprReal gets the value rounded
// to three decimals. An operand that is no number or a division by zero gives no result
// (nothing is changed) and a warning line in the console log.
std::optional<std::string> Evaluate(Engine& engine, std::string_view text);

// Evaluate read as a whole number (prefix ignored); no result as above.
std::optional<int> evaluateNumber(Engine& engine, std::string_view text);

}  // namespace qm
