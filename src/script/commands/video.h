#pragma once

#include <string_view>

#include "script/command.h"

namespace qm::commands {

// playavi / playvideo: plays the film `name` of the movie list over the game, stopping one that
// plays; with `wait` the running script waits until its countdown is over. Nothing while a
// cutscene is skipped.
void playFilm(Engine& engine, std::string_view name, bool wait);
// stopavi / stopvideo: removes the film, only while one plays.
void stopFilmCommand(Engine& engine);
// moviewait: the game logic stands still for `seconds` (as `wait` reads them) of wall-clock
// time, and the general, main, loop1 and loop2 waits become 2. Nothing while a cutscene is
// skipped.
void movieWait(Engine& engine, std::string_view seconds);

// Video commands.
void moviewait(Engine& engine, const Command& command);
void playavi(Engine& engine, const Command& command);
void playvideo(Engine& engine, const Command& command);
void stopavi(Engine& engine, const Command& command);
void stopvideo(Engine& engine, const Command& command);

}  // namespace qm::commands
