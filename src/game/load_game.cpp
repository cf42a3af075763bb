/*
 * Applies a save slot to the running game, either at once or after the shown room has faded out.
 * For a fade, loadgame keeps the save it has read in engine.saves and leaves a marker as the
 * room's pending command; a later call with slot -1 takes the kept save and applies it. Both ways
 * end in applySave followed by finishLoad.
 */
#include "game/load_game.h"

#include <memory>
#include <utility>

#include "game/engine.h"
#include "game/room_change.h"
#include "game/room_state.h"
#include "save/save_apply.h"
#include "save/save_game.h"
#include "save/save_paths.h"
#include "script/commands/flow.h"
#include "script/expand.h"
#include "util/text.h"

namespace qm {

namespace {

// After a slot was applied: the overlays close, the saved room is shown anew (the restart point
// keeps what its start script shows) and the function asked for starts.
void finishLoad(Engine& engine, int slot) {
    engine.console.engine("Saveslot " + std::to_string(slot) + " loaded.");
    closeOverlays(engine);
    if (slot != kRestartSlot) {
        const World& world = engine.world;
        loadRoomUnlessSkipping(engine, world.rooms.get(world.globals.currentRoom).name);
    }
    // The exchange empties the request before the function starts, so it runs for one load only.
    const std::string function = std::exchange(engine.saves.afterLoadFunction, {});
    if (!function.empty()) commands::startFunction(engine, lowerAscii(Expand(engine, function)));
}

}  // namespace

void loadThroughRestartPoint(Engine& engine, int slot) {
    if (std::shared_ptr<const SaveGame> start = readSaveSlot(engine, kRestartSlot)) {
        applySave(engine, *start);
        finishLoad(engine, kRestartSlot);
    }
    loadgame(engine, slot);
}

void loadgame(Engine& engine, int slot, const std::string& function) {
    SaveState& saves = engine.saves;
    std::shared_ptr<const SaveGame> save;
    if (slot == -1) {
        // Taking the save leaves null behind, so a second call with -1 returns without applying it
        // again. The slot number comes from pendingSlot because finishLoad needs the real one.
        save = std::exchange(saves.pending, nullptr);
        slot = saves.pendingSlot;
        if (!save) return;
    } else {
        save = readSaveSlot(engine, slot);
        if (!save) return;
        // Stored only once the slot has been read, so a failed read leaves no function waiting for
        // a later load.
        if (!function.empty()) saves.afterLoadFunction = function;
        if (engine.tick.ScreenState != ScreenState::leer) {
            saves.pending = std::move(save);
            saves.pendingSlot = slot;
            RoomState& room = engine.room;
            room.FadeValue = 255;
            room.ScreenChangeType = 0;
            engine.tick.ScreenState = ScreenState::fadeout;
            room.PendingRoomCommand = std::string(kLoadGameMarker);
            return;
        }
    }
    applySave(engine, *save);
    finishLoad(engine, slot);
}

}  // namespace qm
