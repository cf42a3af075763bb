#pragma once

#include <vector>

#include "game/element_ref.h"
#include "world/types.h"

namespace qm {

struct Engine;

// The rooms an element refers to: "obj" elements the current room, "sub" elements the subroom
// and "coi" elements the coin room (remembered at a press for the "release" block).
struct ElementRooms {
    int current = -1;
    int subroom = -1;
    int coin = -1;
};
ElementRooms shownRooms(const Engine& engine);

// The script of an element: the room object's, the character's or the item's; nullptr for
// "walk", nothing, "tsi" elements and elements that do not exist.
const TStringList* elementScript(const Engine& engine, const ElementRef& element,
                                 const ElementRooms& rooms);

// Whether the probe rule and double clicks act on this kind of element.
bool isActionElement(const ElementRef& element);

// The element under game pixel (x, y), as the hover handler finds it: the current room's objects
// by view style with its characters in depth order, then the any-room, the taskbar with its item
// grid, the subroom with its grid, the coin room with its grid; the last hit wins. "walk" when
// nothing is hit, the pointer is off the taskbar and no subroom, coin or text scene is open.
// Text-scene rows are not part of it.
ElementRef hoverElementAt(const Engine& engine, int x, int y);

// Where an element the mouse can find lies on the screen: the game pixels strictly between the
// edges find it unless a later element covers them.
struct ElementArea {
    ElementRef element;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The elements the hover search can find now, in its order (a later one covers an earlier one):
// the current room's objects and characters and the any-room unless a subroom, coin or text
// scene is open, then the taskbar, the subroom and the coin room with their item grids.
std::vector<ElementArea> elementAreas(const Engine& engine);

}  // namespace qm
