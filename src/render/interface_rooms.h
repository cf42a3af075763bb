#pragma once

namespace qm {

struct Drawing;
struct Engine;

// Whether a running cutscene hides the interface bars.
bool cutsceneHidesInterface(const Engine& engine);

// The interface rooms in their order: the open subroom, the taskbar, the "any" room and the
// verb coin, each with its background, objects, item grid and bound texts.
void drawInterfaceRooms(const Engine& engine, const Drawing& out);

}  // namespace qm
