#pragma once

#include <string>
#include <string_view>

#include "world/cursor_rules.h"

namespace qm {

struct Engine;
struct Rmouse;
struct TActionCommand;
struct World;

// The cursor slots (1..10) and the current action (verb) they select.

// Interface command `number` (3 is the game header's first command); nullptr for 1, 2 and
// numbers without a command.
const TActionCommand* interfaceCommand(const World& world, int number);

// The display text of the interface command named `action`; empty when none has that name.
std::string actionDisplayText(const World& world, std::string_view action);

// The action a slot selects: its interface command's name; empty for slot 1 and for slots
// without a command.
std::string slotAction(const World& world, int slot);

// Selects a slot and its action.
void selectCursorSlot(Engine& engine, int slot);

// The next defined slot after `slot` up to 9, else 1.
int nextDefinedSlot(const Rmouse& mouse, int slot);
// The previous defined slot before `slot` down to 1, then from 9 down; else 1.
int previousDefinedSlot(const Rmouse& mouse, int slot);

// Right clicks and the wheel cycle through the defined slots.
bool cyclingMode(const World& world);

// "link" and "givelink", the actions of an item being used with something.
bool isLinkAction(std::string_view action);

// After a pending action was queued or cancelled: in cycling mode with the "int" style the slot
// after the `instmouse` slot is selected; in cycling mode otherwise the action follows the
// selected slot unless an item is being linked; outside cycling mode no action is left.
void resetCursorAction(Engine& engine);

// One tick of the cursor animation: the current cursor and cursor 10 advance frame by frame.
void animateCursors(Engine& engine);

}  // namespace qm
