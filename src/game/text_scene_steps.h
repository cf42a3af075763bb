#pragma once

namespace qm {

struct Engine;

// Per-tick text-scene work: its fade and rebuilding its choice rows.
void TextSceneFadeStep(Engine& engine);
void TextSceneRowsStep(Engine& engine);

}  // namespace qm
