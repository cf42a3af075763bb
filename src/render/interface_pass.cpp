#include "render/interface_pass.h"

#include "game/engine.h"

namespace qm {

// Filled in with interface drawing; until then the layer is empty.
void DrawInterface(Engine&) {}

}  // namespace qm
