#pragma once

#include <optional>
#include <string_view>

namespace qm {

// The virtual-key code a script names a key by: a single digit or letter, or one of ESC,
// SPACE, LEFT, UP, RIGHT, DOWN, ENTER, CTRL (or STRG), ALT, SHIFT, BACKSPACE and F1 to F10.
// Case does not matter. No result for any other name.
std::optional<int> keyCodeOfName(std::string_view name);

}  // namespace qm
