#include "script/expand.h"

#include "game/engine.h"

namespace qm {

std::string Expand(Engine&, std::string_view text, bool) { return std::string(text); }
std::string ExpandSimple(Engine&, std::string_view text) { return std::string(text); }

}  // namespace qm
