#include "chars/cell_scripts.h"

#include <string>

#include "game/engine.h"
#include "world/walkmap.h"

namespace qm {

void cellScriptTrigger(Engine& engine, int slot, TPoint cell) {
    Rroomchar* c = engine.world.chars.at(slot);
    if (!c || c->lastpos == cell) return;
    c->lastpos = cell;
    if (!Walkmap::valid(cell.x, cell.y)) return;
    // The current room's cell, even for a character walking in another room.
    const Rroom* room = engine.world.rooms.stored(engine.world.globals.currentRoom);
    if (!room || !room->walkmap.hasScript(cell.x, cell.y)) return;

    // The markers make the character the "self" of the lines between them.
    TStringList& queue = engine.script.EnterExitQueue;
    const std::string self = std::to_string(slot) + ")";
    queue.push_back("c1(" + self);
    if (const TStringList* lines = room->walkmap.script(cell.x, cell.y))
        queue.insert(queue.end(), lines->begin(), lines->end());
    queue.push_back("c2(" + self);
}

}  // namespace qm
