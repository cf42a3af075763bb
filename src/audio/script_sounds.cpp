/*
 * Unpacks sounds from sfx.dat into the work folder. extractSoundList drops names already handled,
 * has the rest resolved to file names through the sound list and passes them to extractSelected as
 * one batch; extractScriptSounds feeds it the list stored with a cutscene. engine.extractedSounds
 * carries the handled names from call to call.
 */
#include "audio/script_sounds.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "data/archive_selection.h"
#include "game/engine.h"
#include "util/text.h"
#include "world/lookups.h"
#include "world/media.h"

namespace qm {

void extractSoundList(Engine& engine, const TStringList& names) {
    std::vector<std::string> wanted;
    for (const std::string& name : names) {
        std::string key = lowerAscii(name);
        if (key.empty() || engine.extractedSounds.contains(key)) continue;
        // extractedSounds is filled at the very end, so a name repeated within this list has to be
        // caught here.
        if (std::find(wanted.begin(), wanted.end(), key) != wanted.end()) continue;
        wanted.push_back(std::move(key));
    }
    if (wanted.empty()) return;

    const std::filesystem::path archivePath = engine.folders.data / "sfx.dat";
    std::error_code ec;
    // Returning before the names are remembered lets a later call try them again.
    if (!std::filesystem::is_regular_file(archivePath, ec)) return;

    const Rmediaspeicher& sounds = engine.world.sounds;
    MemberResolver resolve = [&sounds](std::string_view name) {
        // An empty result stands for a name without an extension in the sound list.
        std::optional<std::string> extension = soundExtension(sounds, name);
        return extension ? std::string(name) + *extension : std::string();
    };
    extractSelected(engine.archive, archivePath, engine.folders.work, wanted, resolve,
                    engine.console);
    // Names that do not resolve are remembered too: asking again would find nothing either.
    for (std::string& name : wanted)
        engine.extractedSounds.add(std::move(name));
}

void extractScriptSounds(Engine& engine, std::string_view scriptName) {
    const int slot = findCutscene(engine.world, scriptName);
    if (slot < 1) return;
    extractSoundList(engine, engine.world.cutscenes.get(slot).exlist);
}

}  // namespace qm
