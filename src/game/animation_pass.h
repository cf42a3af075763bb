#pragma once

namespace qm {

struct Engine;

// Each tick, characters 1..127 in use: the current animation advances by its frame delay
// (shortened while running); at its end the queue or the return animation follows; a frame
// that has just become visible runs its frame script when the character is in the current
// room; the mirror image's animation advances alongside.
void characterAnimation(Engine& engine);

}  // namespace qm
