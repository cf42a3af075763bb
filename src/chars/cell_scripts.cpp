#include "chars/cell_scripts.h"

#include "game/engine.h"

namespace qm {

void CellScriptTrigger(Engine&, int, TPoint) {}

}  // namespace qm
