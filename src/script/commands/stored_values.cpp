/*
 * Saves single script variables to files in the saves folder and loads them back, with strings and
 * numbers in separate files. The lower-cased argument text serves both as the variable's name and
 * as the key in the file. Without a user folder, saving does nothing and loading behaves as if
 * "-1" had been read. Write errors go to the console and don't stop the script.
 */
#include "script/commands/stored_values.h"

#include <string>

#include "game/engine.h"
#include "save/stored_values.h"
#include "script/expand.h"
#include "script/value_store.h"
#include "util/numbers.h"
#include "util/text.h"

namespace qm::commands {

namespace {

// The key: the whole argument text, expanded and lower-cased.
std::string keyOf(Engine& engine, const Command& command) {
    return lowerAscii(Expand(engine, command.args));
}

void store(Engine& engine, std::string_view file, const std::string& key,
           const std::string& value) {
    if (key.empty() || engine.folders.user.empty()) return;
    std::string error =
        writeStoredValue(savesFolder(engine.folders), file, key, value, engine.codepage);
    if (!error.empty()) engine.console.engine("could not store \"" + key + "\": " + error);
}

std::string stored(Engine& engine, std::string_view file, const std::string& key) {
    if (engine.folders.user.empty()) return "-1";
    return readStoredValue(savesFolder(engine.folders), file, key, engine.codepage);
}

}  // namespace

void savestring(Engine& engine, const Command& command) {
    std::string key = keyOf(engine, command);
    const Rgameint* v = findVariable(engine, key);
    // An unknown variable is stored as an empty string, so the key is written even if the script
    // never set it.
    store(engine, kStoredStringsFile, key, v ? v->text : std::string());
}

void loadstring(Engine& engine, const Command& command) {
    std::string key = keyOf(engine, command);
    Rgameint* v = findOrCreateVariable(engine, key);
    if (!v) return;
    std::string value = stored(engine, kStoredStringsFile, key);
    // "-1" is the marker for no value, as stored() returns it without a user folder; the script
    // sees "none" instead.
    v->text = value == "-1" ? "none" : value;
    v->isstring = true;
}

void savenum(Engine& engine, const Command& command) {
    std::string key = keyOf(engine, command);
    const Rgameint* v = findVariable(engine, key);
    store(engine, kStoredNumbersFile, key, std::to_string(v ? v->wert : 0));
}

void loadnum(Engine& engine, const Command& command) {
    std::string key = keyOf(engine, command);
    Rgameint* v = findOrCreateVariable(engine, key);
    if (!v) return;
    std::string value = stored(engine, kStoredNumbersFile, key);
    std::optional<int32_t> n = parseWholeNumber(value);
    if (!n) {
        // A hand-edited or damaged file: the game goes on with 0.
        engine.console.engine("nums.sav: \"" + key + "\" is not a whole number: '" + value +
                              "'; read as 0");
        n = 0;
    }
    // The same marker becomes 0 for numbers. Both number fields are then set alike, so later
    // arithmetic on kommawert starts from the loaded value.
    v->wert = *n == -1 ? 0 : *n;
    v->kommawert = v->wert;
    v->isstring = false;
}

}  // namespace qm::commands
