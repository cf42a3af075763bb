#include "save/save_game.h"

#include <memory>
#include <system_error>
#include <utility>

#include "game/engine.h"
#include "game/room_state.h"
#include "save/save_apply.h"
#include "save/save_capture.h"
#include "save/save_format.h"
#include "save/save_paths.h"
#include "script/execute.h"
#include "util/safe_file.h"
#include "util/text_file.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

// After a save or a load: an open subroom is left and the menus are closed.
void closeOverlays(Engine& engine) {
    if (engine.room.subroom.active) ExecuteCommand(engine, "return()");
    engine.tick.MenuOpen = false;
    engine.tick.MenuRoomOpen = false;
}

// The slot's file read and checked; nullptr (with a console line for a damaged file) when
// there is nothing to load.
std::shared_ptr<const SaveGame> readSlot(Engine& engine, int slot) {
    const fs::path file = slotFile(engine.folders, slot);
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) return nullptr;
    const std::optional<std::string> bytes = readFileBytes(file);
    SaveParse parsed = bytes ? parseSave(toUtf8(*bytes, engine.codepage))
                             : SaveParse{std::nullopt, "the file cannot be read"};
    if (!parsed.save) {
        engine.console.engine("Saveslot " + std::to_string(slot) + " not loaded, " + parsed.error +
                              ".");
        return nullptr;
    }
    return std::make_shared<const SaveGame>(std::move(*parsed.save));
}

void finishLoad(Engine& engine, int slot) {
    engine.console.engine("Saveslot " + std::to_string(slot) + " loaded.");
    closeOverlays(engine);
    if (slot != kRestartSlot) {
        const World& world = engine.world;
        ExecuteCommand(engine,
                       "loadroom (" + world.rooms.get(world.globals.currentRoom).name + ")");
    }
    const std::string function = std::exchange(engine.saves.afterLoadFunction, {});
    if (!function.empty()) ExecuteCommand(engine, "function (" + function + ")");
}

}  // namespace

void savegame(Engine& engine, int slot, const SafeWriteProbe& probe) {
    const fs::path file = slotFile(engine.folders, slot);
    if (file.empty()) {
        engine.console.engine("Game not saved, there is no slot " + std::to_string(slot) + ".");
        return;
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const std::string bytes = encodeTextLines(formatSave(captureSave(engine)), engine.codepage);
    if (SafeWriteResult written = writeFileSafely(file, bytes, probe); !written) {
        engine.console.engine("Game not saved to slot " + std::to_string(slot) + ", " +
                              written.error + ".");
    } else {
        engine.console.engine("Game saved to slot " + std::to_string(slot) + ".");
    }
    closeOverlays(engine);
}

void loadgame(Engine& engine, int slot, const std::string& function) {
    SaveState& saves = engine.saves;
    std::shared_ptr<const SaveGame> save;
    if (slot == -1) {
        save = std::exchange(saves.pending, nullptr);
        slot = saves.pendingSlot;
        if (!save) return;
    } else {
        save = readSlot(engine, slot);
        if (!save) return;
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
