#pragma once

#include <string_view>

namespace qm {

struct Engine;
struct Rroomchar;

// A character's walk sound follows its motion: it starts looping from its beginning when the
// character starts moving and stops when it no longer moves.
void updateWalkSound(Engine& engine, Rroomchar& character, bool moving);

// setwalksound: the walk sound of character `slot` (1..127; others do nothing) becomes `sound`.
void setWalkSound(Engine& engine, int slot, std::string_view sound);

}  // namespace qm
