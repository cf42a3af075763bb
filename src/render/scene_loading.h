#pragma once

#include "world/engine_states.h"

namespace qm {

struct Drawing;
struct Engine;

// True for the engine states in which the scene shows the loading screen.
bool isLoadingState(EngineState engineState);

// The loading screen: the game's loading picture centred and the load status in the system
// font near the bottom, both faded by the loading fade. Marks the picture as drawn.
void drawLoadingScreen(const Engine& engine, const Drawing& out);

}  // namespace qm
