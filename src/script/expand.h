#pragma once

#include <string>
#include <string_view>

namespace qm {

struct Engine;

// Replaces every bracketed name ("[gold]", "[charx:bob]", "[[which]]") by its value: a built-in
// name or a variable of the value store. In real mode number variables give their real value,
// and a text that began with "[" and now begins with "-" begins with "~" instead.
std::string Expand(Engine& engine, std::string_view text, bool realmode = false);

// Expand without inner levels and without the names obj:, gamepadx: to gamepadu:, roompx and
// roompy; an unknown name gives the empty text.
std::string ExpandSimple(Engine& engine, std::string_view text);

}  // namespace qm
