#include "game/close_request.h"

#include "game/engine.h"
#include "platform/folder_cleanup.h"
#include "video/film_player.h"

namespace qm {

bool requestClose(Engine& engine) {
    EngineState& state = engine.world.globals.EngineState;
    if (state == EngineState::closing) return false;
    if (state != EngineState::ingame && !engine.refused && !engine.tick.instanceRefused)
        return false;

    state = EngineState::closing;
    engine.tick.ScreenState = ScreenState::leer;
    // The world's lists are released with the engine object; they stay readable until then
    // (the harness writes its state dump after the close).
    // The marker says that an engine runs; a refused second instance leaves the first one's.
    if (!engine.tick.instanceRefused) removeRunningMarker(engine.folders);
    engine.tick.closeRequested = true;
    return true;
}

void destroyWindow(Engine& engine) {
    // Sound stops and lets go of its files before the work folder goes; a refused game never
    // started any.
    // The film's sound goes first, so that the film stopped after the sound output holds no
    // channel of it.
    detachFilmSound(engine);
    if (!engine.refused) {
        engine.audio->closeDevice();
        engine.audio->freeAll();
    }
    stopFilm(engine);
    if (!engine.tick.instanceRefused) clearWorkFolder(engine.folders.work);
}

}  // namespace qm
