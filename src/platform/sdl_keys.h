#pragma once

#include <SDL_keycode.h>

#include <optional>

namespace qm {

// The game's virtual-key number of an SDL key: letters and digits are their upper-case
// characters, the others follow the desktop numbering the games were written for; nullopt for
// keys the games cannot name.
std::optional<int> virtualKeyOf(SDL_Keycode key);

}  // namespace qm
