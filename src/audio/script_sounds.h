#pragma once

#include <string_view>

#include "world/types.h"

namespace qm {

struct Engine;

// Extracts the sounds named in `names` from sfx.dat into the work folder in one archive pass.
// Names already extracted during this run are skipped; the others are remembered as extracted.
// Without sfx.dat nothing happens.
void extractSoundList(Engine& engine, const TStringList& names);

// The same for the sound list of the named script (first script of that name); an unknown
// name does nothing.
void extractScriptSounds(Engine& engine, std::string_view scriptName);

}  // namespace qm
