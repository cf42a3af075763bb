#pragma once

namespace qm {

struct Engine;

// The main window's close request. Refused (false, nothing changed) unless the game runs
// ("ingame"), was refused by the loader (engine.refused) or lost the instance lock to another
// instance (engine.tick.instanceRefused); also refused once the engine is already closing.
// Otherwise the engine stops: EngineState "closing", no room shown, audio and video stopped,
// the world's scripts, queues and lists freed, the running marker removed, and
// engine.tick.closeRequested set, which asks the application to terminate.
bool requestClose(Engine& engine);

// The main window is gone: sound stops and the work folder is emptied and removed. A second
// instance leaves it alone, since the work folder belongs to the instance that is still running.
void destroyWindow(Engine& engine);

}  // namespace qm
