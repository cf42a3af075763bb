#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct Engine;

// The value of a built-in bracket name (lower case, e.g. "mousex", "charx:bob", "obj:door"),
// or nothing when the name is no built-in one. The names are tried in a fixed order and the
// first that matches decides. With `simple` set, obj:, gamepadx: to gamepadu:, roompx and
// roompy are not built-in names.
std::optional<std::string> builtinValue(Engine& engine, std::string_view name, bool simple);

}  // namespace qm
