#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The interface pass: interface rooms, items, texts, overlays and the mouse cursor, into the
// current target.
void DrawInterface(const Engine& engine, const Drawing& out);

}  // namespace qm
