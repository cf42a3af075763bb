#pragma once

namespace qm {

struct Engine;

// Per-tick text-scene work: its fade and rebuilding its choice rows.
// Each fills in with the subsystem that owns it; until then it does nothing.
void TextSceneFadeStep(Engine& engine);
void TextSceneRowsStep(Engine& engine);

}  // namespace qm
