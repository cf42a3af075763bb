#include "save/save_game.h"

#include "game/engine.h"

namespace qm {

// The save-game format arrives with the persistence work; until then slots are not written.
void savegame(Engine&, int) {}
void loadgame(Engine&, int, const std::string&) {}

}  // namespace qm
