#include "render/scene.h"

#include "game/engine.h"

namespace qm {

// Filled in with scene drawing; until then the scene is empty.
void DrawScene(Engine&) {}
void DrawFxShapePasses(Engine&) {}

}  // namespace qm
