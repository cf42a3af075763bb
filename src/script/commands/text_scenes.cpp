/*
 * Starts and ends text scenes and controls which of their rows are active and which level is
 * current. The commands share the state in `world.textmode`: textscene fills it and sets
 * intextscene, and endscene either clears that flag or starts a fade-out. Rows are addressed by
 * the scene's cutscene number, so their state can be changed whether or not that scene is running.
 */
#include "script/commands/text_scenes.h"

#include <optional>
#include <string>
#include <string_view>

#include "game/engine.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm::commands {

namespace {

std::string nameField(Engine& engine, const Command& command, int n) {
    return lowerAscii(Expand(engine, ArgField(command.args, n)));
}

// A placement field of `textscene`: its value when the evaluated text compares above "0" (as
// text, so "-5" and "0" do not), else nothing.
std::optional<int> placement(Engine& engine, std::string_view field, int old) {
    // The old value is the base for relative input: with an old x of 40, a field of "+10"
    // evaluates to 50.
    engine.script.CurrentReal = old;
    const std::optional<std::string> value = Evaluate(engine, field);
    if (!value || *value <= std::string("0")) return std::nullopt;
    return parseWholeNumber(*value);
}

void setRow(Engine& engine, const Command& command, uint8_t state) {
    Rtextmode& tm = engine.world.textmode;
    std::string scene = nameField(engine, command, 1);
    // "self" stands for the scene textscene last opened, since its name is kept after the scene
    // ends.
    if (scene == "self") scene = tm.name_of_scene;
    const int script = findCutscene(engine.world, scene);
    if (script < 1) return;
    const std::optional<int> level = evaluateNumber(engine, ArgField(command.args, 2));
    const std::optional<int> row = evaluateNumber(engine, ArgField(command.args, 3));
    // Both numbers are required; if either is missing or invalid, no row changes.
    if (!level || !row) return;
    tm.rows.set(script, *level, *row, state);
}

}  // namespace

void textscene(Engine& engine, const Command& command) {
    Rtextmode& tm = engine.world.textmode;
    // A running scene can't be replaced: the command is ignored until intextscene is false again.
    // An unknown name also returns before any state is touched.
    if (tm.intextscene) return;
    const std::string name = nameField(engine, command, 1);
    if (findCutscene(engine.world, name) < 1) return;
    tm.name_of_scene = name;
    const std::string_view args = command.args;
    tm.x = placement(engine, ArgField(args, 2), tm.x).value_or(0);
    tm.y = placement(engine, ArgField(args, 3), tm.y).value_or(0);
    tm.width = placement(engine, ArgField(args, 4), tm.width).value_or(0);
    // The item size falls back to 25 for a game 320 wide and to 50 for other widths, whereas
    // position and width fall back to 0.
    const int defaultSize = engine.world.globals.GameWidth == 320 ? 25 : 50;
    tm.itemsize = placement(engine, ArgField(args, 5), tm.itemsize).value_or(defaultSize);
    tm.currentlevel = 1;
    tm.phase = 1;
    tm.notalk = false;
    tm.intextscene = true;
    tm.SceneFadingIn = true;
    // The fade starts from 0, so an endscene that comes before the first fade step closes the
    // scene at once.
    tm.SceneFade = 0;
    tm.SceneEnding = false;
}

void textscenestyle(Engine& engine, const Command& command) {
    // Words other than these two leave the style as it was.
    const std::string style = lowerAscii(Expand(engine, command.args));
    if (style == "useitem") engine.world.settings.SceneItemStyle = true;
    if (style == "usetext") engine.world.settings.SceneItemStyle = false;
}

void activate(Engine& engine, const Command& command) {
    setRow(engine, command, 1);
}

void deactivate(Engine& engine, const Command& command) {
    setRow(engine, command, 0);
}

void gotolevel(Engine& engine, const Command& command) {
    Rtextmode& tm = engine.world.textmode;
    engine.script.CurrentReal = tm.currentlevel;  // "+1" goes one level on
    if (const auto level = evaluateNumber(engine, command.args)) tm.currentlevel = *level;
}

void endscene(Engine& engine, const Command&) {
    Rtextmode& tm = engine.world.textmode;
    if (tm.SceneFade > 0) {
        // The choices fade out first; the fade step ends the scene at 0.
        tm.SceneEnding = true;
        tm.SceneFadingIn = false;
    } else {
        tm.intextscene = false;
        tm.SceneEnding = false;
    }
}

}  // namespace qm::commands
