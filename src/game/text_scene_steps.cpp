#include "game/text_scene_steps.h"

#include "game/engine.h"

namespace qm {

void TextSceneFadeStep(Engine&) {}
void TextSceneRowsStep(Engine&) {}

}  // namespace qm
