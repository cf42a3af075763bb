/*
 * Plays and stops films for scripts and makes scripts wait for them. The command functions at the
 * end only unpack arguments and call the three functions above them, so both spellings of a
 * command behave the same.
 */
#include "script/commands/video.h"

#include <string>

#include "game/cutscene_skip.h"
#include "game/engine.h"
#include "script/expand.h"
#include "script/wait_counter.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"
#include "video/film_player.h"

namespace qm::commands {

void playFilm(Engine& engine, std::string_view name, bool wait) {
    if (skipInProgress(engine)) return;
    const int countdownSeconds = startFilm(engine, lowerAscii(name));
    // The calling script waits as `wait (countdown)` would make it.
    if (countdownSeconds > 0 && wait) setWaitOfRunningStream(engine, countdownSeconds * 50);
}

void stopFilmCommand(Engine& engine) {
    if (engine.film.playing()) stopFilm(engine);
}

void movieWait(Engine& engine, std::string_view seconds) {
    if (skipInProgress(engine)) return;
    TickTiming& t = engine.timing;
    t.movieWait = true;
    // The deadline is a point on the engine's clock in milliseconds, not a tick count.
    t.movieDeadlineMs = engine.clock->nowMs() + secondsToMillis(seconds);
    WaitCounters& w = engine.script.waits;
    w.general = w.main = w.loop1 = w.loop2 = 2;
}

void moviewait(Engine& engine, const Command& command) {
    movieWait(engine, Expand(engine, command.args, true));
}
void playavi(Engine& engine, const Command& command) {
    // Only the literal word "true", in any case, makes the script wait.
    playFilm(engine, ArgField(command.args, 1), lowerAscii(ArgField(command.args, 2)) == "true");
}
void playvideo(Engine& engine, const Command& command) {
    playavi(engine, command);
}
void stopavi(Engine& engine, const Command&) {
    stopFilmCommand(engine);
}
void stopvideo(Engine& engine, const Command&) {
    stopFilmCommand(engine);
}

}  // namespace qm::commands
