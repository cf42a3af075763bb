#pragma once

#include <optional>

#include "script/command.h"

namespace qm::commands {

// Where walkTo sends a character: walkmap cells (a missing one keeps that coordinate of the
// last walk target), the facing once it stands (1 to 4, 0 keeps it), whether the running stream
// waits until it stands, and whether it runs.
struct WalkTarget {
    std::optional<int> x;
    std::optional<int> y;
    int face = 0;
    bool wait = true;
    bool running = false;
};

// walkto and runto on character `slot` (1..127); a fixed or linked character does not walk.
void walkTo(Engine& engine, int slot, const WalkTarget& target);

// setchar with a number: character `slot` plays animation `number` (-3 is the idle animation,
// 1 the first extra one) from its first frame, when its costume has it. Nothing while a cutscene
// is skipped.
void setChar(Engine& engine, int slot, int number);

// Character commands.
void linkchar(Engine& engine, const Command& command);
void unlinkchar(Engine& engine, const Command& command);
void jiggle(Engine& engine, const Command& command);
void switchchar(Engine& engine, const Command& command);
void stopzooming(Engine& engine, const Command& command);
void charzoom(Engine& engine, const Command& command);
void runspeed(Engine& engine, const Command& command);
void setchar(Engine& engine, const Command& command);
void turnitoff(Engine& engine, const Command& command);
void walkto(Engine& engine, const Command& command);
void runto(Engine& engine, const Command& command);
void stepto(Engine& engine, const Command& command);
void follow(Engine& engine, const Command& command);
void lookto(Engine& engine, const Command& command);
void beamto(Engine& engine, const Command& command);
void loadchar(Engine& engine, const Command& command);

}  // namespace qm::commands
