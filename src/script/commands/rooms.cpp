/*
 * Turns the arguments of room and subroom commands into names and numbers and passes them to the
 * game's room functions. Names are expanded and lower-cased first, and numbers go through the
 * shared evaluator state in `engine.script`. Loading and unloading a room can be deferred, while
 * the other commands act at once.
 */
#include "script/commands/rooms.h"

#include <optional>
#include <string>

#include "game/engine.h"
#include "game/room_change.h"
#include "game/room_view.h"
#include "game/subrooms.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/text.h"

namespace qm::commands {

namespace {

// Field n expanded and lower-cased: a room name or a keyword.
std::string nameField(Engine& engine, const Command& command, int n) {
    return lowerAscii(Expand(engine, ArgField(command.args, n)));
}

// Field n as a number without a current value; `fallback` when it is empty or no number.
double realField(Engine& engine, const Command& command, int n, double fallback) {
    // An empty field returns before the evaluator runs, so the fallback applies and the script's
    // evaluation state stays untouched.
    const std::string field = ArgField(command.args, n);
    if (field.empty()) return fallback;
    engine.script.CurrentReal = 0.0;
    if (!Evaluate(engine, field)) return fallback;
    // Evaluate leaves its numeric result in ExprReal, which is read at once because the next
    // evaluation uses the same state. Fractions survive here, unlike with evaluateNumber.
    return engine.script.ExprReal;
}

}  // namespace

void setpos(Engine& engine, const Command& command) {
    const std::string jump = nameField(engine, command, 4);
    setViewPosition(engine, nameField(engine, command, 1), realField(engine, command, 2, 0.0),
                    realField(engine, command, 3, 0.0), jump == "true" || jump == "1",
                    nameField(engine, command, 5));
}

// Zeroing CurrentReal makes a relative value count from 0, not from the present speed. An argument
// that is no number changes nothing.
void scrollspeed(Engine& engine, const Command& command) {
    engine.script.CurrentReal = 0.0;
    if (std::optional<int> speed = evaluateNumber(engine, command.args)) {
        setScrollSpeed(engine, *speed);
    }
}

void return_(Engine& engine, const Command&) {
    closeSubroom(engine);
}

void coinreturn(Engine& engine, const Command&) {
    closeCoinRoom(engine);
}

void subroom(Engine& engine, const Command& command) {
    const double ms = realField(engine, command, 2, 0.0);
    openSubroom(engine, nameField(engine, command, 1), ms);
}

void unloadsub(Engine& engine, const Command& command) {
    unloadSubroomImages(engine, nameField(engine, command, 1));
}

void realcoinreturn(Engine& engine, const Command&) {
    finishCoinRoom(engine);
}

void realreturn(Engine& engine, const Command&) {
    finishSubroom(engine);
}

void unloadroom(Engine& engine, const Command& command) {
    // The whole command text is handed over, not just the arguments; a true result means nothing
    // may be unloaded now.
    if (deferRoomCommand(engine, command.text)) return;
    unloadRoom(engine);
}

void loadroom(Engine& engine, const Command& command) {
    if (deferRoomCommand(engine, command.text)) return;
    loadRoom(engine, nameField(engine, command, 1), nameField(engine, command, 2));
}

}  // namespace qm::commands
