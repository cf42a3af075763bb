// Conditions on rooms, room objects, characters, items, inventories, the focus and text-scene
// rows.

#include <algorithm>

#include "game/engine.h"
#include "script/conditions_internal.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm::conditions {

namespace {

// Whether any of the five shared inventories (used while the focus is "none") lists the item.
bool sharedInventoriesHold(const Engine& engine, std::string_view item) {
    // Entries are compared exactly as stored, with an item name that testHasItem has already
    // lower-cased.
    return std::any_of(engine.inventories.SharedInventory.begin(),
                       engine.inventories.SharedInventory.end(), [&](const Inventory& list) {
                           return std::find(list.items.begin(), list.items.end(), item) !=
                                  list.items.end();
                       });
}

bool inventoriesHold(const Rroomchar& character, std::string_view item) {
    return std::any_of(character.inventory.begin(), character.inventory.end(),
                       [&](const TStringList& list) {
                           return std::find(list.begin(), list.end(), item) != list.end();
                       });
}

// In conditions "self" stands for the focus character, even in a script run for another
// character (SelfChar): unlike commands, conditions never look at SelfChar.
std::string focusIfSelf(const Engine& engine, std::string name) {
    return name == "self" ? lowerAscii(engine.world.globals.focusCharacter) : name;
}

// Shared by the x, y and state tests, which differ in the number valueOf reads.
// "if_xobj(door,<100)" holds when some room's first door has x below 100, whether or not that room
// is the current one. An unreadable comparison is false without a search.
bool testRoomObject(ConditionArgs& args, double (*valueOf)(const Rroomobj&)) {
    std::string instance = args.expanded(1);
    std::optional<Comparison> comparison = readComparison(args.engine, args.field(2));
    return comparison && anyRoomObject(args.engine.world, instance, *comparison, valueOf);
}

}  // namespace

// A current room number without a stored room gives false. The room's name is compared as stored,
// so it has to be lower-case to match the lower-cased argument.
bool testRoom(ConditionArgs& args) {
    const World& world = args.engine.world;
    const Rroom* room = world.rooms.stored(world.globals.currentRoom);
    return room && room->name == args.expanded(1);
}

// Reads SelfChar, not the focus character. The "c2" stream marker sets it to -1, so the range
// check has to come before the character lookup. An empty name never matches, even if the
// character's own name is empty.
bool testIsChar(ConditionArgs& args) {
    int self = args.engine.script.SelfChar;
    std::string name = args.expanded(1);
    return !name.empty() && self >= 1 && self <= kMaxActiveCharacters &&
           args.engine.world.chars.get(self).instance == name;
}

// "self" is replaced first, so a focus character named "off" or "none" also leads to the shared
// inventories. For other owners the index check keeps the -1 of activeCharacter away from the
// lookup.
bool testHasItem(ConditionArgs& args) {
    std::string owner = focusIfSelf(args.engine, args.expanded(1));
    std::string item = args.expanded(2);
    if (owner == "off" || owner == "none") return sharedInventoriesHold(args.engine, item);
    int c = activeCharacter(args.engine.world, owner);
    return c >= 1 && inventoriesHold(args.engine.world.chars.get(c), item);
}

bool testXObj(ConditionArgs& args) {
    return testRoomObject(args, [](const Rroomobj& o) { return double{o.position.x}; });
}

bool testYObj(ConditionArgs& args) {
    return testRoomObject(args, [](const Rroomobj& o) { return double{o.position.y}; });
}

bool testObj(ConditionArgs& args) {
    return testRoomObject(args, [](const Rroomobj& o) { return double(o.zustand); });
}

// The item is looked up before the comparison is evaluated, so for an unknown item Evaluate
// neither logs a warning nor changes ExprReal.
bool testItem(ConditionArgs& args) {
    int i = findItem(args.engine.world, args.expanded(1));
    if (i < 1) return false;
    std::optional<Comparison> comparison = readComparison(args.engine, args.field(2));
    return comparison && comparison->holds(args.engine.world.items.get(i).zustand);
}

// "self" means the focus character here too, and a character outside the active range is in no
// room.
bool testCharIn(ConditionArgs& args) {
    int c = activeCharacter(args.engine.world, focusIfSelf(args.engine, args.expanded(1)));
    return c >= 1 && args.engine.world.chars.get(c).iswhere == args.expanded(2);
}

// Compares the whole argument text, not its first field. An empty focus goes by the name "none",
// so "if_focus(none)" holds when no character has the focus.
bool testFocus(ConditionArgs& args) {
    std::string focus = lowerAscii(args.engine.world.globals.focusCharacter);
    if (focus.empty()) focus = "none";
    return args.expandedText() == focus;
}

// The fields are scene, level, row and wanted state, read without expanding bracket names. "self"
// means the scene named in textmode here, not the focus character.
bool testTextScene(ConditionArgs& args) {
    const World& world = args.engine.world;
    std::string name = args.field(1);
    if (name == "self") name = lowerAscii(world.textmode.name_of_scene);
    int script = findCutscene(world, name);
    std::optional<int32_t> level = parseWholeNumber(args.field(2));
    std::optional<int32_t> row = parseWholeNumber(args.field(3));
    // level and row are dereferenced below, so both must have parsed before the row is looked up.
    if (script < 1 || !level || !row) return false;
    std::string wanted = args.field(4);
    switch (world.textmode.rows.get(script, *level, *row)) {
        case 1:
            return wanted == "true" || wanted == "1";
        case 0:
            return wanted == "false" || wanted == "0";
        default:
            return false;  // never shown: neither on nor off
    }
}

}  // namespace qm::conditions
