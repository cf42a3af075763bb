/*
 * Handles the commands that concern the whole game by reading their arguments and passing them to
 * the engine's language, closing and saving functions. A restart loads the restart slot and then
 * sets the script state so that the start cutscene begins anew.
 */
#include "script/commands/game.h"

#include "audio/music.h"
#include "audio/sounds.h"
#include "game/close_request.h"
#include "game/engine.h"
#include "game/load_game.h"
#include "save/save_game.h"
#include "save/save_paths.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/text.h"
#include "world/lang_text.h"

namespace qm::commands {

void setlanguage(Engine& engine, const Command& command) {
    World& world = engine.world;
    std::string name = lowerAscii(Expand(engine, command.args));
    if (name.empty()) return;
    // Stays -1 when no name matches, and the language is then left alone. "origin" is 0; the
    // others are numbered from 1 and the first match wins.
    int language = -1;
    if (name == "origin") {
        language = 0;
    } else {
        for (int i = 1; i <= kMaxLanguages && language < 0; ++i)
            if (lowerAscii(world.langs[i].name) == name) language = i;
    }
    if (language < 0) return;

    translateInterfaceWords(world, language);
}

void quit(Engine& engine, const Command&) {
    requestClose(engine);
}

void loadgame(Engine& engine, const Command& command) {
    std::optional<int> slot = evaluateNumber(engine, ArgField(command.args, 1));
    if (!slot) return;
    // The qm:: is needed: the command of the same name in this namespace would otherwise hide the
    // function.
    qm::loadgame(engine, *slot, lowerAscii(ArgField(command.args, 2)));
}

void savegame(Engine& engine, const Command& command) {
    std::optional<int> slot = evaluateNumber(engine, command.args);
    if (!slot) return;
    qm::savegame(engine, *slot);
}

void restart(Engine& engine, const Command&) {
    restartGame(engine);
}

void restartGame(Engine& engine) {
    stopMusic(engine);
    stopLoopChannels(engine, 5);  // the first five of the ten loop slots
    qm::loadgame(engine, kRestartSlot);

    // This must follow the load, so that loaded script state cannot replace it.
    ScriptState& script = engine.script;
    Rcutmode& cut = script.cutmode;
    cut.jumpover = false;
    cut.incutscene = true;
    cut.fakecut = false;  // the start script runs as a real cutscene, not from the action queue
    cut.lastmusic.clear();
    cut.lastroom.clear();
    cut.name_of_scene = engine.world.globals.startCutscene;
    cut.position = StreamPos{1, 1};
    script.actionColumn = 1;
    script.loop1Pos.column = 1;
    script.ActionQueue.clear();
    script.waits.general = 3;
}

}  // namespace qm::commands
