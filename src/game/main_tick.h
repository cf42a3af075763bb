#pragma once

namespace qm {

struct Engine;

// Advances TickCounter and runs one main tick: the start-up states, the loader, and in game
// every step of the tick in its order.
void processTick(Engine& engine);

// What each rendered frame changes besides drawing (also headless): the loading screen fades in
// ("preloading" to "loading") and out ("loadingdone" to "ingame") by 10 per frame, and the
// characters shown store their perspective scale. Nothing changes while a cutscene skip runs.
void advanceFrameState(Engine& engine);

}  // namespace qm
