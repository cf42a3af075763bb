#pragma once

#include <string_view>

#include "game/hover.h"

namespace qm {

struct Engine;

// Queues the element's block `event` on the action queue (nothing when it has none).
void queueElementBlock(Engine& engine, const ElementRef& element, std::string_view event,
                       const ElementRooms& rooms);

// Stores the element's block named by the current action as the pending action (ProbeText),
// else the focus character's "cant" + action block, else its "cantall" block. A block found for
// a character marks the pending action as one on a character. True when a block was found.
// Nothing is probed (false) without a current action.
bool probeAction(Engine& engine, const ElementRef& element, const ElementRooms& rooms);

// The probe rule of a click: only for objects, characters, items, taskbar and subroom objects
// with a hover name; ProbeText is cleared first.
bool probeClickedElement(Engine& engine, const ElementRef& element);

// A classic right click's delayed probe: the probe rule for the element under the mouse, unless
// there is no action or a cutscene runs.
void ActionProbe(Engine& engine);

// A simulated click with the current action: the element's "click" block is queued and its
// action probed, as after a real click.
void simulateClick(Engine& engine, const ElementRef& element, const ElementRooms& rooms);

}  // namespace qm
