#pragma once

namespace qm {

struct Engine;

// The interface pass: interface rooms, items, texts, overlays and the mouse cursor, into the
// current target.
void DrawInterface(Engine& engine);

}  // namespace qm
