#pragma once

#include <cstdint>
#include <string>

#include "world/array1.h"
#include "world/limits.h"
#include "world/types.h"

namespace qm {

// The interface switches of the text and interface commands that the game header does not set.
struct InterfaceState {
    int32_t TextSpeed = 3;  // speech display speed: 2 fast, 3 normal, 4 slow
    bool TextEnabled = true;
    bool MenuEnabled = true;
    bool MouseDisabled = false;
    bool PointerVisible = true;
    std::string OffAlign = "center";  // off-screen speech: "center", "left" or "right"
    int32_t OffPosMode = 1;           // 0 absolute, 1 relative to the room view
    int32_t DefaultFont = 1;          // text input and characters without a font of their own
};

// One inventory: item names in order with a parallel count, and the first shown entry.
struct Inventory {
    TStringList items;
    TIntegerList counts;
    int32_t pos = 1;  // 1-based first shown entry
};

// Inventory state beside the characters' own inventories.
struct InventoryState {
    // Used instead of a character's inventories while the focus is "none".
    Array1<Inventory, kInventories> SharedInventory;
    int32_t ShownInventory = 1;  // 1..5
    // The list position of the last removed item, kept for RemovedItemTimer ticks so that an
    // item added meanwhile takes its place; -1 = none.
    int32_t RemovedItemPos = -1;
    int32_t RemovedItemTimer = 0;
};

// A text spoken off screen (`offspeech`), counted down by the speech timers.
struct OffScreenSpeech {
    std::string text;
    int32_t x = 0;
    int32_t y = 0;
    int32_t font = 1;
    int32_t colour = 0;
    int32_t time = 0;  // ticks left; 0 = none running
    int32_t fade = 0;  // fade step
    bool hasVoice = false;
    int32_t slot = 0;  // speech channel of its voice
};

}  // namespace qm
