#pragma once

namespace qm {

struct Engine;

// The first start-up tick: takes the instance lock of the game's title; when another instance
// holds it, this one closes itself.
void guardInstance(Engine& engine);

// The loader, inside one tick: the game files, then the start-up assets, ending in
// "loadingdone". A refused or damaged game shows its message and closes.
void runLoader(Engine& engine);

}  // namespace qm
