/*
 * Starts cutscenes and ends the skipping of one, through the cutmode record that the other
 * commands also consult. While a skip runs, jumpover is set and commands such as playmusic leave
 * their text in the record; stopSkip returns to normal speed and runs those texts. cutscene ends a
 * running skip before it sets up the new scene.
 */
#include "script/commands/cutscenes.h"

#include <string>

#include "audio/script_sounds.h"
#include "game/engine.h"
#include "game/tick_state.h"
#include "script/execute.h"
#include "script/expand.h"
#include "script/wait_counter.h"
#include "util/args.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm::commands {

namespace {

// After a skip the running stream waits half a second.
constexpr int32_t kSkipEndWait = 25;

}  // namespace

void stopskip(Engine& engine, const Command&) {
    stopSkip(engine);
}

void stopSkip(Engine& engine) {
    Rcutmode& cut = engine.script.cutmode;
    if (!cut.jumpover) return;
    // Cleared before the held commands run, because playmusic stores its text again instead of
    // playing while a skip is in progress.
    cut.jumpover = false;
    engine.tick.timerSpeed = normalTimerSpeed(engine.tick);
    const std::string music = std::move(cut.lastmusic);
    const std::string room = std::move(cut.lastroom);
    // A moved-from string has no guaranteed content, so both are emptied explicitly; otherwise old
    // text could run again after the next skip.
    cut.lastmusic.clear();
    cut.lastroom.clear();
    // The music and room commands held back during the skip are the game's own texts.
    if (!music.empty()) ExecuteCommand(engine, music);
    if (!room.empty()) ExecuteCommand(engine, room);
    setWaitOfRunningStream(engine, kSkipEndWait);
}

void minicut(Engine& engine, const Command& command) {
    ScriptState& s = engine.script;
    s.CutsceneHidesUI = lowerAscii(ArgField(command.args, 1)) != "donthide";
    Rcutmode& cut = s.cutmode;
    cut.incutscene = true;
    cut.fakecut = true;
    cut.jumpover = false;
    cut.lastmusic.clear();
    cut.lastroom.clear();
    cut.position = StreamPos{};
    cut.notalk = false;
    s.waits.general = 1;
}

void cutscene(Engine& engine, const Command& command) {
    stopSkip(engine);
    ScriptState& s = engine.script;
    Rcutmode& cut = s.cutmode;
    cut.fakecut = false;
    s.CutsceneHidesUI = true;

    const std::string name = lowerAscii(Expand(engine, ArgField(command.args, 1)));
    // An unknown name starts nothing, but by now a running skip has ended and fakecut is off.
    if (findCutscene(engine.world, name) < 1) return;
    extractScriptSounds(engine, name);
    if (lowerAscii(ArgField(command.args, 2)) == "donthide") s.CutsceneHidesUI = false;

    cut.name_of_scene = name;
    cut.jumpover = false;
    cut.lastmusic.clear();
    cut.lastroom.clear();
    cut.position = StreamPos{};
    cut.fakecut = false;
    cut.incutscene = true;
    cut.notalk = false;
    s.waits.general = 1;
    s.ProbeText.clear();
}

}  // namespace qm::commands
