#pragma once

#include "script/command.h"

namespace qm::commands {

// Whole-game commands: quit, restart, save slots and the language.
void setlanguage(Engine& engine, const Command& command);
void quit(Engine& engine, const Command& command);
void loadgame(Engine& engine, const Command& command);
void savegame(Engine& engine, const Command& command);
void restart(Engine& engine, const Command& command);

// restart: the music and the first five loops stop, the restart point is loaded and the start
// cutscene runs again.
void restartGame(Engine& engine);

}  // namespace qm::commands
