/*
 * Saves the running game to a slot file and reads such a file back. Saving captures the engine
 * state, formats it, encodes it in the game's code page and writes it through writeFileSafely.
 * Reading reverses the text steps and returns an unapplied SaveGame.
 */
#include "save/save_game.h"

#include <memory>
#include <system_error>
#include <utility>

#include "game/engine.h"
#include "game/room_state.h"
#include "game/subrooms.h"
#include "save/save_apply.h"
#include "save/save_capture.h"
#include "save/save_format.h"
#include "save/save_paths.h"
#include "util/safe_file.h"
#include "util/text_file.h"

namespace qm {

namespace fs = std::filesystem;

void closeOverlays(Engine& engine) {
    if (engine.room.subroom.active) closeSubroom(engine);
    engine.tick.MenuOpen = false;
    engine.tick.MenuRoomOpen = false;
}

std::shared_ptr<const SaveGame> readSaveSlot(Engine& engine, int slot) {
    const fs::path file = slotFile(engine.folders, slot);
    std::error_code ec;
    // An unknown slot or a missing file returns quietly; the error_code overload keeps
    // is_regular_file from throwing.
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

void savegame(Engine& engine, int slot, const SafeWriteProbe& probe) {
    const fs::path file = slotFile(engine.folders, slot);
    if (file.empty()) {
        engine.console.engine("Game not saved, there is no slot " + std::to_string(slot) + ".");
        return;
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Captured before closeOverlays runs, so the state is taken with any subroom still open.
    const std::string bytes = encodeTextLines(formatSave(captureSave(engine)), engine.codepage);
    if (SafeWriteResult written = writeFileSafely(file, bytes, probe); !written) {
        engine.console.engine("Game not saved to slot " + std::to_string(slot) + ", " +
                              written.error + ".");
    } else {
        engine.console.engine("Game saved to slot " + std::to_string(slot) + ".");
    }
    // Also reached after a failed write, but not for an unknown slot, which returns earlier.
    closeOverlays(engine);
}

}  // namespace qm
