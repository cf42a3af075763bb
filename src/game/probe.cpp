#include "game/probe.h"

#include <string>

#include "chars/character_basics.h"
#include "game/engine.h"
#include "script/find_block.h"

namespace qm {

namespace {

const TStringList* focusScript(const Engine& engine) {
    const World& world = engine.world;
    const int slot = activeCharacterSlot(world, world.globals.focusCharacter);
    return slot >= 1 ? &world.chars.get(slot).charskript : nullptr;
}

// Stores the block `event` of `script` as ProbeText; true when one was found.
bool probeBlock(Engine& engine, const TStringList* script, std::string_view event) {
    if (!script) return false;
    FindBlock(engine, *script, event, true, "on");
    return !engine.script.ProbeText.empty();
}

}  // namespace

void QueueElementBlock(Engine& engine, std::string_view id, std::string_view event,
                       const ElementRooms& rooms) {
    if (const TStringList* script = ElementScript(engine, id, rooms))
        FindBlock(engine, *script, event, false, "on");
}

bool ProbeAction(Engine& engine, std::string_view id, const ElementRooms& rooms) {
    const std::string action = engine.interaction.CurrentAction;
    if (action.empty()) return false;
    engine.script.ProbeText.clear();
    const TStringList* focus = focusScript(engine);
    const bool found = probeBlock(engine, ElementScript(engine, id, rooms), action) ||
                       probeBlock(engine, focus, "cant" + action) ||
                       probeBlock(engine, focus, "cantall");
    if (found && ParseElementId(id).kind == "chr") engine.interaction.pendingAction = true;
    return found;
}

bool ProbeClickedElement(Engine& engine, std::string_view id) {
    if (!IsActionElement(id) || engine.interaction.InfoName.empty()) return false;
    engine.script.ProbeText.clear();
    return ProbeAction(engine, id, ShownRooms(engine));
}

void ActionProbe(Engine& engine) {
    if (engine.interaction.CurrentAction.empty() || engine.script.cutmode.incutscene) return;
    const std::string id = engine.interaction.HoverId;
    ProbeClickedElement(engine, id);
}

void SimulateClick(Engine& engine, std::string_view id, const ElementRooms& rooms) {
    QueueElementBlock(engine, id, "click", rooms);
    ProbeAction(engine, id, rooms);
}

}  // namespace qm
