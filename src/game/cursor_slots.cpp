#include "game/cursor_slots.h"

#include "game/engine.h"

namespace qm {

namespace {

constexpr int kCycledSlots = 9;
constexpr int kMouseOnlyCursor = 10;

}  // namespace

const TActionCommand* InterfaceCommand(const World& world, int number) {
    const int index = number - 2;
    if (index < 1 || index > kMaxActionCommands) return nullptr;
    const TActionCommand& c = world.actionCommands[index];
    return c.name.empty() ? nullptr : &c;
}

std::string ActionDisplayText(const World& world, std::string_view action) {
    if (action.empty()) return {};
    for (int i = 1; i <= kMaxActionCommands; ++i) {
        const TActionCommand& c = world.actionCommands[i];
        if (c.name == action) return c.text;
    }
    return {};
}

std::string SlotAction(const World& world, int slot) {
    if (slot <= 1 || slot > kMaxCursors) return {};
    const TActionCommand* c = InterfaceCommand(world, world.mouse.commands[slot]);
    return c ? c->name : std::string();
}

void SelectCursorSlot(Engine& engine, int slot) {
    if (slot < 1 || slot > kMaxCursors) slot = 1;
    engine.world.mouse.currentbefehl = slot;
    engine.interaction.CurrentAction = SlotAction(engine.world, slot);
}

int NextDefinedSlot(const Rmouse& mouse, int slot) {
    for (int s = slot + 1; s <= kCycledSlots; ++s) {
        if (CursorSlotDefined(mouse, s)) return s;
    }
    return 1;
}

int PreviousDefinedSlot(const Rmouse& mouse, int slot) {
    for (int s = slot - 1; s >= 1; --s) {
        if (CursorSlotDefined(mouse, s)) return s;
    }
    for (int s = kCycledSlots; s > slot; --s) {
        if (CursorSlotDefined(mouse, s)) return s;
    }
    return 1;
}

bool CyclingMode(const World& world) {
    return world.mouse.rightclick == 1;
}

bool IsLinkAction(std::string_view action) {
    return action == "link" || action == "givelink";
}

void ResetCursorAction(Engine& engine) {
    const Rmouse& mouse = engine.world.mouse;
    std::string& action = engine.interaction.CurrentAction;
    if (!CyclingMode(engine.world)) {
        action.clear();
    } else if (mouse.intelligent) {
        SelectCursorSlot(engine, mouse.instmouse + 1);
    } else if (!IsLinkAction(action)) {
        action = SlotAction(engine.world, mouse.currentbefehl);
    }
}

void AnimateCursors(Engine& engine) {
    Rmouse& mouse = engine.world.mouse;
    auto advance = [&mouse](int u) {
        if (u < 1 || u > kMaxCursors) return;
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
    if (mouse.currentbefehl != kMouseOnlyCursor) advance(kMouseOnlyCursor);
}

}  // namespace qm
