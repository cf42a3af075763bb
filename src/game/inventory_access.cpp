/*
 * Resolves an owner's name and an inventory number to pointers at the lists held in the engine, so
 * a write through an InventoryRef changes the game's own data. The focus functions supply the
 * focus character's name, the shown functions add ShownInventory, and both end in inventoryOf. The
 * const overloads take the same path read-only.
 */
#include "game/inventory_access.h"

#include <string>

#include "chars/character_basics.h"
#include "game/engine.h"
#include "util/text.h"
#include "world/limits.h"

namespace qm {

namespace {

int inventoryNumber(int number) {
    // 0 or a number past kInventories becomes 1, not the nearest valid number, which keeps the
    // index k in range.
    return number >= 1 && number <= kInventories ? number : 1;
}

}  // namespace

bool namesSharedInventory(std::string_view character) {
    const std::string name = lowerAscii(character);
    return name.empty() || name == "none" || name == "off";
}

InventoryRef inventoryOf(Engine& engine, std::string_view character, int number) {
    const int k = inventoryNumber(number);
    // Tested before the character lookup, so a character called "none" or "off" cannot be reached
    // here.
    if (namesSharedInventory(character)) {
        Inventory& shared = engine.inventories.SharedInventory[k];
        return {&shared.items, &shared.counts, &shared.pos};
    }
    const int slot = activeCharacterSlot(engine.world, lowerAscii(character));
    // The empty reference converts to false; test it before dereferencing its parts.
    if (slot < 1) return {};
    Rroomchar& c = engine.world.chars[slot];
    return {&c.inventory[k], &c.inventorycount[k], &c.inventory_pos[k]};
}

ConstInventoryRef inventoryOf(const Engine& engine, std::string_view character, int number) {
    const int k = inventoryNumber(number);
    if (namesSharedInventory(character)) {
        const Inventory& shared = engine.inventories.SharedInventory[k];
        return {&shared.items, &shared.counts, &shared.pos};
    }
    const int slot = activeCharacterSlot(engine.world, lowerAscii(character));
    if (slot < 1) return {};
    const Rroomchar& c = engine.world.chars.get(slot);
    return {&c.inventory[k], &c.inventorycount[k], &c.inventory_pos[k]};
}

InventoryRef shownInventoryOf(Engine& engine, std::string_view character) {
    return inventoryOf(engine, character, engine.inventories.ShownInventory);
}

ConstInventoryRef shownInventoryOf(const Engine& engine, std::string_view character) {
    return inventoryOf(engine, character, engine.inventories.ShownInventory);
}

InventoryRef focusInventory(Engine& engine) {
    // The name is read at this call: a reference kept across a change of focus still points at the
    // former owner's lists.
    return shownInventoryOf(engine, engine.world.globals.focusCharacter);
}

ConstInventoryRef focusInventory(const Engine& engine) {
    return shownInventoryOf(engine, engine.world.globals.focusCharacter);
}

}  // namespace qm
