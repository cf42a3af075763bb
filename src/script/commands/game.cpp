#include "script/commands/game.h"

#include <algorithm>

#include "game/close_request.h"
#include "game/engine.h"
#include "save/save_game.h"
#include "script/args.h"
#include "script/evaluate.h"
#include "script/execute.h"
#include "script/expand.h"
#include "util/text.h"

namespace qm::commands {

namespace {

inline constexpr int kRestartSlot = 99;

// The index of `text` in the base language's interface words, or -1.
int baseWordIndex(const World& world, const std::string& text) {
    const TStringList& keys = world.langs[0].kommandos;
    auto it = std::find(keys.begin(), keys.end(), text);
    return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

// The word `base` in language `language`: the line of that language's interface words at the
// place where the base language has `base`. A word the base list lacks stays as it is shown;
// a language whose list is too short shows the base word.
void translateWord(const World& world, int language, const std::string& base, std::string& shown) {
    if (base.empty()) return;
    int i = baseWordIndex(world, base);
    if (i < 0) return;
    const TStringList& words = world.langs[language].kommandos;
    shown = i < static_cast<int>(words.size()) ? words[i] : base;
}

}  // namespace

void setlanguage(Engine& engine, const Command& command) {
    World& world = engine.world;
    std::string name = lowerAscii(Expand(engine, command.args));
    if (name.empty()) return;
    int language = -1;
    if (name == "origin") {
        language = 0;
    } else {
        for (int i = 1; i <= kMaxLanguages && language < 0; ++i)
            if (lowerAscii(world.langs[i].name) == name) language = i;
    }
    if (language < 0) return;

    for (TActionCommand& c : world.actionCommands)
        translateWord(world, language, c.baseText, c.text);
    GameSettings& s = world.settings;
    translateWord(world, language, s.linkWordBase, s.linkWord);
    translateWord(world, language, s.giveWordBase, s.giveWord);
    translateWord(world, language, s.defaultActionWordBase, s.defaultActionWord);
    world.globals.currentLanguage = language;
}

void quit(Engine& engine, const Command&) {
    RequestClose(engine);
}

void loadgame(Engine& engine, const Command& command) {
    std::optional<int> slot = EvaluateNumber(engine, ArgField(command.args, 1));
    if (!slot) return;
    qm::loadgame(engine, *slot, lowerAscii(ArgField(command.args, 2)));
}

void savegame(Engine& engine, const Command& command) {
    std::optional<int> slot = EvaluateNumber(engine, command.args);
    if (!slot) return;
    qm::savegame(engine, *slot);
}

void restart(Engine& engine, const Command&) {
    ExecuteCommand(engine, "stopmusic()");
    // The channels of loop slots 1 to 5 are stopped here once the mixer keeps loop slots.
    qm::loadgame(engine, kRestartSlot);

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
