#pragma once

#include <SDL_keyboard.h>

#include <optional>

namespace qm {

// The game's virtual-key number of an SDL key. Letters and digits are their upper-case
// characters by what they type on the player's layout (the key code); the other keys follow the
// desktop numbering the games were written for by their place on the keyboard (the scan code),
// and the key below Escape is 220. nullopt for keys the games cannot name.
std::optional<int> virtualKeyOf(const SDL_Keysym& key);

}  // namespace qm
