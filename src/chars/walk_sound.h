#pragma once

#include <string_view>

namespace qm {

struct Engine;
struct Rroomchar;

// A character's walk sound follows its motion: it starts looping from its beginning when the
// character starts moving and ends when it no longer moves.
void updateWalkSound(Engine& engine, Rroomchar& character, bool moving);

// Opens the walk sound named by the character's `walksound_name`, extracting its file when
// needed; a name the sound list lacks or a missing file leaves the character without one.
void loadWalkSound(Engine& engine, Rroomchar& character);

// setwalksound: the walk sound of character `slot` (1..127; others do nothing) becomes `sound`.
void setWalkSound(Engine& engine, int slot, std::string_view sound);

}  // namespace qm
