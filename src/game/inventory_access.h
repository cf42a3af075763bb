#pragma once

#include <cstdint>
#include <string_view>

#include "world/types.h"

namespace qm {

struct Engine;

// One inventory of a character (or of the shared set): its item names, the parallel counts and
// the 1-based first shown entry. All three are null when the owner does not exist.
struct InventoryRef {
    TStringList* items = nullptr;
    TIntegerList* counts = nullptr;
    int32_t* pos = nullptr;

    explicit operator bool() const { return items != nullptr; }
};

struct ConstInventoryRef {
    const TStringList* items = nullptr;
    const TIntegerList* counts = nullptr;
    const int32_t* pos = nullptr;

    explicit operator bool() const { return items != nullptr; }
};

// Whether a character argument names the shared inventories: "none", "off" or empty.
bool namesSharedInventory(std::string_view character);

// Inventory `number` (1..5; any other number is taken as 1) of a character among the first 127
// (its name, compared in lower case), or of the shared inventories when the name is "none",
// "off" or empty. Null parts when no such character exists.
InventoryRef inventoryOf(Engine& engine, std::string_view character, int number);
ConstInventoryRef inventoryOf(const Engine& engine, std::string_view character, int number);

// The inventory the interface shows (number ShownInventory) of that character or of the shared
// set: pass the focus character's name, which is "none" while nobody has the focus.
InventoryRef shownInventoryOf(Engine& engine, std::string_view character);
ConstInventoryRef shownInventoryOf(const Engine& engine, std::string_view character);

// The shown inventory of the focus character, or the shared one while the focus is "none".
InventoryRef focusInventory(Engine& engine);
ConstInventoryRef focusInventory(const Engine& engine);

}  // namespace qm
