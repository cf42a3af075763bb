/*
 * Finds the script block that answers an action on an element and keeps it in ProbeText. Clicks
 * come in through probeClickedElement, which checks the element and the hover name, or through
 * simulateClick, which skips these checks; both end in probeAction. The element's own script is
 * asked first, the focus character's after it. Event blocks such as "click" take another way: they
 * are queued.
 */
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
    std::string block = findEventBlock(*script, event);
    // An empty block counts as none, so the caller goes on to its next choice and ProbeText stays
    // as it was.
    if (block.empty()) return false;
    engine.script.ProbeText = std::move(block);
    return true;
}

}  // namespace

void queueElementBlock(Engine& engine, const ElementRef& element, std::string_view event,
                       const ElementRooms& rooms) {
    if (const TStringList* script = elementScript(engine, element, rooms))
        queueEventBlock(engine, *script, event);
}

bool probeAction(Engine& engine, const ElementRef& element, const ElementRooms& rooms) {
    const std::string action = engine.interaction.CurrentAction;
    if (action.empty()) return false;
    engine.script.ProbeText.clear();
    const TStringList* focus = focusScript(engine);
    // Stops at the first hit: for the action "use", the element's "use" block, then the focus
    // character's "cantuse", then its "cantall".
    const bool found = probeBlock(engine, elementScript(engine, element, rooms), action) ||
                       probeBlock(engine, focus, "cant" + action) ||
                       probeBlock(engine, focus, "cantall");
    if (found && element.kind == ElementKind::chr) engine.interaction.pendingAction = true;
    return found;
}

bool probeClickedElement(Engine& engine, const ElementRef& element) {
    if (!isActionElement(element) || engine.interaction.InfoName.empty()) return false;
    // Cleared here too, since probeAction returns before its own clearing when there is no action.
    engine.script.ProbeText.clear();
    return probeAction(engine, element, shownRooms(engine));
}

void ActionProbe(Engine& engine) {
    if (engine.interaction.CurrentAction.empty() || engine.script.cutmode.incutscene) return;
    const ElementRef element = engine.interaction.HoverId;
    probeClickedElement(engine, element);
}

void simulateClick(Engine& engine, const ElementRef& element, const ElementRooms& rooms) {
    queueElementBlock(engine, element, "click", rooms);
    probeAction(engine, element, rooms);
}

}  // namespace qm
