#pragma once

#include <string>
#include <string_view>

#include "world/types.h"

namespace qm {

struct Engine;

// Element ids name what is under the mouse: a kind and a number ("obj" 3 is "obj3"), or "walk"
// for free floor, or empty for nothing. Kinds: "obj" object of the current room, "any" object
// of the any-room, "bed" object of the taskbar room, "sub" object of the subroom, "coi" object
// of the coin room, "chr" character, "ite" item in an item grid, "tsi" item shown as a
// text-scene choice.
struct ElementRef {
    std::string kind;  // the three-letter prefix, or the whole id when it has no number
    int number = 0;    // 0 when the id has no number
};
ElementRef ParseElementId(std::string_view id);
std::string MakeElementId(std::string_view kind, int number);

// The rooms an element id refers to: "obj" ids the current room, "sub" ids the subroom and
// "coi" ids the coin room (remembered at a press for the "release" block).
struct ElementRooms {
    int current = -1;
    int subroom = -1;
    int coin = -1;
};
ElementRooms ShownRooms(const Engine& engine);

// The script of an element: the room object's, the character's or the item's; nullptr for
// "walk", empty ids, "tsi" ids and elements that do not exist.
const TStringList* ElementScript(const Engine& engine, std::string_view id,
                                 const ElementRooms& rooms);

// Whether the probe rule and double clicks act on this kind of element.
bool IsActionElement(std::string_view id);

// The element under game pixel (x, y), as the hover handler finds it: the current room's objects
// by view style with its characters in depth order, then the any-room, the taskbar with its item
// grid, the subroom with its grid, the coin room with its grid; the last hit wins. "walk" when
// nothing is hit, the pointer is off the taskbar and no subroom, coin or text scene is open.
// Text-scene rows are not part of it.
std::string HoverElementAt(const Engine& engine, int x, int y);

}  // namespace qm
