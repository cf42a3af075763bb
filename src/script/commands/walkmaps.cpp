#include "script/commands/walkmaps.h"

#include <algorithm>
#include <optional>
#include <string>

#include "game/engine.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/text.h"
#include "world/lookups.h"
#include "world/walkmap.h"

namespace qm::commands {

namespace {

// Field n expanded and lower-cased: a room name or a keyword.
std::string nameField(Engine& engine, const Command& command, int n) {
    return lowerAscii(Expand(engine, ArgField(command.args, n)));
}

// Field n as a whole number without a current value; nothing when it is no number.
std::optional<int> numberField(Engine& engine, const Command& command, int n) {
    engine.script.CurrentReal = 0.0;
    return evaluateNumber(engine, ArgField(command.args, n));
}

// "false" and "0" block a cell; any other value frees it.
bool blocksCell(const std::string& value) {
    return value == "false" || value == "0";
}

}  // namespace

void setwalkmap(Engine& engine, const Command& command) {
    const int room = findRoom(engine.world, nameField(engine, command, 1));
    const std::optional<int> x = numberField(engine, command, 2);
    const std::optional<int> y = numberField(engine, command, 3);
    const bool blocked = blocksCell(nameField(engine, command, 4));
    if (room < 1 || !x || !y || !Walkmap::valid(*x, *y)) return;
    engine.world.rooms[room].walkmap.setBlocked(*x, *y, blocked);
}

void set_rect_walkmap(Engine& engine, const Command& command) {
    const int room = findRoom(engine.world, nameField(engine, command, 1));
    const std::optional<int> x1 = numberField(engine, command, 2);
    const std::optional<int> y1 = numberField(engine, command, 3);
    const std::optional<int> x2 = numberField(engine, command, 4);
    const std::optional<int> y2 = numberField(engine, command, 5);
    const bool blocked = blocksCell(nameField(engine, command, 6));
    if (room < 1 || !x1 || !y1 || !x2 || !y2 || *x2 < *x1 || *y2 < *y1) return;
    // Only the part of the rectangle that lies on the grid.
    Walkmap& walkmap = engine.world.rooms[room].walkmap;
    for (int y = std::max(*y1, 1); y <= std::min(*y2, Walkmap::kHeight); ++y) {
        for (int x = std::max(*x1, 1); x <= std::min(*x2, Walkmap::kWidth); ++x)
            walkmap.setBlocked(x, y, blocked);
    }
}

}  // namespace qm::commands
