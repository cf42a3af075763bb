/*
 * Turns a cursor slot into an action in two steps: mouse.commands gives the slot's command number,
 * and that number leads to an entry of world.actionCommands. Selecting a slot writes both
 * currentbefehl and CurrentAction, while resetCursorAction can change the action alone. The
 * animation touches nothing but the mouse's frame counters.
 */
#include "game/cursor_slots.h"

#include "game/engine.h"

namespace qm {

namespace {

// Slot 10 is left out of the cycle: neither search below returns it.
constexpr int kCycledSlots = 9;
constexpr int kMouseOnlyCursor = 10;

}  // namespace

const TActionCommand* interfaceCommand(const World& world, int number) {
    // Command numbers run two ahead of the table: 3 reads entry 1, while 1 and 2 fall below the
    // range.
    const int index = number - 2;
    if (index < 1 || index > kMaxActionCommands) return nullptr;
    const TActionCommand& c = world.actionCommands[index];
    return c.name.empty() ? nullptr : &c;
}

std::string actionDisplayText(const World& world, std::string_view action) {
    if (action.empty()) return {};
    for (int i = 1; i <= kMaxActionCommands; ++i) {
        const TActionCommand& c = world.actionCommands[i];
        if (c.name == action) return c.text;
    }
    return {};
}

std::string slotAction(const World& world, int slot) {
    if (slot <= 1 || slot > kMaxCursors) return {};
    const TActionCommand* c = interfaceCommand(world, world.mouse.commands[slot]);
    return c ? c->name : std::string();
}

void selectCursorSlot(Engine& engine, int slot) {
    // A slot out of range becomes slot 1, which has no action.
    if (slot < 1 || slot > kMaxCursors) slot = 1;
    engine.world.mouse.currentbefehl = slot;
    engine.interaction.CurrentAction = slotAction(engine.world, slot);
}

int nextDefinedSlot(const Rmouse& mouse, int slot) {
    for (int s = slot + 1; s <= kCycledSlots; ++s) {
        if (cursorSlotDefined(mouse, s)) return s;
    }
    return 1;
}

int previousDefinedSlot(const Rmouse& mouse, int slot) {
    for (int s = slot - 1; s >= 1; --s) {
        if (cursorSlotDefined(mouse, s)) return s;
    }
    // From slot 1 with slots 2, 5 and 7 defined, the loop above has nothing to try and this one
    // returns 7.
    for (int s = kCycledSlots; s > slot; --s) {
        if (cursorSlotDefined(mouse, s)) return s;
    }
    return 1;
}

bool cyclingMode(const World& world) {
    return world.mouse.rightclick == 1;
}

bool isLinkAction(std::string_view action) {
    return action == "link" || action == "givelink";
}

void resetCursorAction(Engine& engine) {
    const Rmouse& mouse = engine.world.mouse;
    std::string& action = engine.interaction.CurrentAction;
    if (!cyclingMode(engine.world)) {
        action.clear();
    } else if (mouse.intelligent) {
        selectCursorSlot(engine, mouse.instmouse + 1);
    } else if (!isLinkAction(action)) {
        action = slotAction(engine.world, mouse.currentbefehl);
    }
}

void animateCursors(Engine& engine) {
    Rmouse& mouse = engine.world.mouse;
    auto advance = [&mouse](int u) {
        if (u < 1 || u > kMaxCursors) return;
        // With animspeed 3 a frame lasts for steps 1, 2 and 3; after frame ani_count the cycle
        // restarts at frame 1.
        if (mouse.ani_step[u] < mouse.animspeed[u]) {
            ++mouse.ani_step[u];
        } else if (mouse.ani_pos[u] < mouse.ani_count[u]) {
            ++mouse.ani_pos[u];
            mouse.ani_step[u] = 1;
        } else {
            mouse.ani_pos[u] = 1;
            mouse.ani_step[u] = 1;
        }
    };
    advance(mouse.currentbefehl);
    // Without this check cursor 10 would advance twice a tick while it is the current one.
    if (mouse.currentbefehl != kMouseOnlyCursor) advance(kMouseOnlyCursor);
}

}  // namespace qm
