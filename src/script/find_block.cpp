#include "script/find_block.h"

#include "game/engine.h"

namespace qm {

void FindBlock(Engine&, const TStringList&, std::string_view, bool, std::string_view) {}

}  // namespace qm
