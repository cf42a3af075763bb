#pragma once

namespace qm {

struct Engine;
struct Rroomchar;

// A character's walk sound follows its motion: it starts looping from its beginning when the
// character starts moving and stops when it no longer moves.
void UpdateWalkSound(Engine& engine, Rroomchar& character, bool moving);

}  // namespace qm
