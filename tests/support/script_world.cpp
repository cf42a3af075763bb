/*
 * Puts scripts and variables straight into an engine's world and drives them there. Commands
 * passed to run go to ExecuteCommand at once, while tick advances the script streams. The two
 * setters share one record lookup, so setting a known name again replaces its record instead of
 * adding a second.
 */
#include "script_world.h"

#include <utility>

#include "script/execute.h"
#include "script/stream_drivers.h"
#include "world/lookups.h"
#include "world/table.h"

namespace qm::test {

namespace {

Rgameint& variableRecord(Engine& engine, const std::string& name) {
    World& world = engine.world;
    // Valid indexes start at 1; a lower result means the name is unknown.
    int i = findGameInt(world, name);
    if (i < 1) i = firstFreeGameInt(world);
    return world.gameints[i];
}

}  // namespace

int addScript(Engine& engine, std::string name, TStringList lines, TStringList sounds) {
    const int slot = firstFree(engine.world.cutscenes,
                               [](const Rcutscene& c) -> const std::string& { return c.name; });
    engine.world.cutscenes[slot] = {std::move(name), std::move(lines), std::move(sounds)};
    return slot;
}

int setMainScript(Engine& engine, TStringList lines) {
    const int slot = addScript(engine, "main", std::move(lines));
    engine.world.globals.mainScript = "main";
    engine.world.globals.mainScriptIndex = slot;
    return slot;
}

void run(Engine& engine, std::initializer_list<std::string_view> commands) {
    for (std::string_view command : commands)
        ExecuteCommand(engine, command);
}

void tick(Engine& engine, int count) {
    for (int i = 0; i < count; ++i)
        runScriptStreams(engine);
}

void setNumber(Engine& engine, std::string name, int32_t wert, double kommawert) {
    Rgameint& v = variableRecord(engine, name);
    // The record is found before the name is moved from. It is replaced whole, so a text variable
    // set here becomes a number.
    v = {std::move(name), false, "", wert, kommawert};
}

void setText(Engine& engine, std::string name, std::string text) {
    Rgameint& v = variableRecord(engine, name);
    v = {std::move(name), true, std::move(text), 0, 0.0};
}

int numberOf(const Engine& engine, std::string_view name) {
    const int i = findGameInt(engine.world, name);
    // A text variable made by setText also gives 0.
    return i < 1 ? 0 : engine.world.gameints.get(i).wert;
}

}  // namespace qm::test
