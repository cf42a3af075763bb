#pragma once

namespace qm {

struct Engine;

// Per-tick text-scene work: its fade and rebuilding its choice rows.
void textSceneFadeStep(Engine& engine);
void textSceneRowsStep(Engine& engine);

}  // namespace qm
