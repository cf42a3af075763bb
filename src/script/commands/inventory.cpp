// Inventory commands: items given and taken, inventories exchanged, shown and scrolled.

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "chars/character_basics.h"
#include "game/engine.h"
#include "game/inventory_access.h"
#include "game/object_rules.h"
#include "script/commands/objects.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm::commands {

namespace {

// Ticks a removed item's place is kept for an item added meanwhile.
constexpr int32_t kRemovedItemTicks = 50;

// The inventory number of F3: evaluated, 1 when empty or outside 1..5.
int inventoryNumber(Engine& engine, const Command& command) {
    const std::string field = ArgField(command.args, 3);
    if (field.empty()) return 1;
    const std::optional<int> n = evaluateNumber(engine, lowerAscii(field));
    return n && *n >= 1 && *n <= kInventories ? *n : 1;
}

// The inventory additem and delitem act on: F1 names the character ("self", or "off" and
// "none" for the shared inventories), F3 the number. Null when the character does not exist.
InventoryRef commandInventory(Engine& engine, const Command& command) {
    const std::string owner = characterArgument(engine, ArgField(command.args, 1));
    if (owner.empty()) return {};
    InventoryRef inventory = inventoryOf(engine, owner, inventoryNumber(engine, command));
    // Counts follow the names one for one; an entry without a count has one.
    if (inventory) inventory.counts->resize(inventory.items->size(), 1);
    return inventory;
}

// The item of F2: expanded and lower-cased, "givelink" for the item being given. Empty when no
// item has that name.
std::string itemArgument(Engine& engine, const Command& command) {
    std::string item = lowerAscii(Expand(engine, ArgField(command.args, 2)));
    if (item == "givelink") item = engine.interaction.GiveItem;
    return findItem(engine.world, item) >= 1 ? item : std::string{};
}

// The character slot (1..127) of an exchange argument, or -1.
int exchangeSlot(Engine& engine, const Command& command, int n) {
    const std::string name = characterArgument(engine, ArgField(command.args, n));
    if (name.empty() || name == "none") return -1;
    return activeCharacterSlot(engine.world, name);
}

}  // namespace

void additem(Engine& engine, const Command& command) {
    const std::string item = itemArgument(engine, command);
    if (item.empty()) return;
    InventoryRef inventory = commandInventory(engine, command);
    if (!inventory) return;
    TStringList& items = *inventory.items;
    TIntegerList& counts = *inventory.counts;
    const auto listed = std::find(items.begin(), items.end(), item);
    if (engine.world.settings.CountItems && listed != items.end()) {
        ++counts[static_cast<std::size_t>(listed - items.begin())];
        return;
    }
    InventoryState& state = engine.inventories;
    const int32_t place = state.RemovedItemPos;
    if (place >= 1 && place <= static_cast<int32_t>(items.size())) {
        items.insert(items.begin() + (place - 1), item);
        counts.insert(counts.begin() + (place - 1), 1);
    } else {
        items.push_back(item);
        counts.push_back(1);
    }
    state.RemovedItemPos = -1;
    state.RemovedItemTimer = 0;
}

void delitem(Engine& engine, const Command& command) {
    const std::string item = itemArgument(engine, command);
    if (item.empty()) return;
    InventoryRef inventory = commandInventory(engine, command);
    if (!inventory) return;
    TStringList& items = *inventory.items;
    TIntegerList& counts = *inventory.counts;
    const auto listed = std::find(items.begin(), items.end(), item);
    if (listed == items.end()) return;
    const auto index = listed - items.begin();
    if (engine.world.settings.CountItems && counts[static_cast<std::size_t>(index)] > 1) {
        --counts[static_cast<std::size_t>(index)];
        return;
    }
    engine.inventories.RemovedItemPos = static_cast<int32_t>(index) + 1;
    engine.inventories.RemovedItemTimer = kRemovedItemTicks;
    items.erase(listed);
    counts.erase(counts.begin() + index);
    if (static_cast<int32_t>(items.size()) < *inventory.pos) *inventory.pos = 1;
}

void exchange(Engine& engine, const Command& command) {
    const int a = exchangeSlot(engine, command, 1);
    if (a < 1) return;
    const int b = exchangeSlot(engine, command, 2);
    if (b < 1 || b == a) return;
    Rroomchar& first = engine.world.chars[a];
    Rroomchar& second = engine.world.chars[b];
    std::swap(first.inventory, second.inventory);
    std::swap(first.inventorycount, second.inventorycount);
}

void showinv(Engine& engine, const Command& command) {
    const std::optional<std::string> n = Evaluate(engine, command.args);
    if (!n) return;
    if (const std::optional<int32_t> number = parseWholeNumber(*n);
        number && *number >= 1 && *number <= kInventories && *n == std::to_string(*number)) {
        engine.inventories.ShownInventory = *number;
    }
}

void inv_up(Engine& engine, const Command& command) {
    const std::optional<int32_t> n = parseWholeNumber(ArgField(command.args, 1));
    InventoryRef inventory = focusInventory(engine);
    if (!n || *n < 0 || !inventory) return;
    *inventory.pos = std::max(1, *inventory.pos - *n);
}

void inv_down(Engine& engine, const Command& command) {
    const std::optional<int32_t> n = parseWholeNumber(ArgField(command.args, 1));
    InventoryRef inventory = focusInventory(engine);
    if (!n || *n < 0 || !inventory) return;
    if (static_cast<int64_t>(inventory.items->size()) >= int64_t{*inventory.pos} + *n)
        *inventory.pos += *n;
}

}  // namespace qm::commands
