/*
 * Runs one console line by comparing the start of its lower-cased text with a fixed chain of
 * words, where the first match decides. Inspection words lead to helpers that look up world
 * records, script functions or texts and write what they find to the engine's console log. Text
 * that matches no word goes to the script executor. The log is the helpers' only output, so an
 * answer reads in the order its lines are written.
 */
#include "input/console_commands.h"

#include <string>

#include "game/engine.h"
#include "input/developer_state.h"
#include "script/execute.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm {

namespace {

constexpr std::string_view kDashes = "--------------------------------";
// Only these characters are moved, animated and drawn.
constexpr int kLiveCharacters = 127;

std::string inQuotes(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// The text after the first `skip` characters, without blanks at either end.
std::string nameAfter(std::string_view line, std::size_t skip) {
    // A skip beyond the end gives an empty name here, where substr would throw.
    std::string_view rest = skip < line.size() ? line.substr(skip) : std::string_view{};
    const std::size_t first = rest.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // For "  hall " the first non-blank is at 2 and the last at 5, so 5 - 2 + 1 = 4 characters
    // remain: "hall".
    return std::string(rest.substr(first, rest.find_last_not_of(' ') - first + 1));
}

// Accepts any type with numeric elements at indices 1 to 3, so rooms, objects and characters share
// it; index 0 is not read.
template <class Light>
std::string lightText(const Light& light) {
    return "Light : " + std::to_string(light[1]) + ";" + std::to_string(light[2]) + ";" +
           std::to_string(light[3]);
}

std::string rounded(float value) {
    return std::to_string(roundHalfEven(static_cast<double>(value)));
}

// A heading between two lines of dashes.
void heading(ConsoleLog& log, const std::string& title) {
    log.engine(kDashes);
    log.engine(title);
    log.engine(kDashes);
}

// The room whose name equals the text as typed: the names are stored in lower case, so a name
// typed with capitals is not found.
void showRoom(Engine& engine, const std::string& name) {
    ConsoleLog& log = engine.console;
    const World& world = engine.world;
    const int index = findRoom(world, name);
    // Results below 1 mean no match, so this test has to come before the index is used to fetch
    // the room.
    if (index < 1) {
        log.engine("Room " + inQuotes(name) + " not found.");
        return;
    }
    const Rroom& room = world.rooms.get(index);
    const int cell = world.gridUnit();
    heading(log, "Room " + inQuotes(name));
    log.engine("Width : " + std::to_string(room.width) +
               " Height : " + std::to_string(room.height));
    // Dividing by the grid unit turns the stored position into grid units.
    log.engine("Viewposition : " + std::to_string(room.position.x / cell) + "/" +
               std::to_string(room.position.y / cell));
    log.engine(lightText(room.lightist));
}

// The first object of that name, rooms in table order.
void showObject(Engine& engine, const std::string& name) {
    ConsoleLog& log = engine.console;
    for (const auto& [i, room] : engine.world.rooms.records()) {
        const int index = findRoomObject(room, name);
        // A room without the object is passed over, so the "not found" answer is given only after
        // the whole table was searched.
        if (index < 1) continue;
        const Rroomobj& object = room.objekt.get(index);
        heading(log, "Object " + inQuotes(name));
        log.engine("State : " + std::to_string(object.zustand));
        log.engine("Position : " + rounded(object.position.x) + "/" + rounded(object.position.y));
        log.engine(lightText(object.lightist));
        return;
    }
    log.engine("Object " + inQuotes(name) + " not found.");
}

void showCharacter(Engine& engine, const std::string& name) {
    ConsoleLog& log = engine.console;
    const World& world = engine.world;
    // An empty name ends the loop at once; otherwise it would match a record whose instance is
    // empty.
    for (int i = 1; i <= kLiveCharacters && !name.empty(); ++i) {
        const Rroomchar& c = world.chars.get(i);
        if (c.instance != name) continue;
        const Rroom& room = world.rooms.get(findRoom(world, c.iswhere));
        // The walkmap cell depends on the room the character is in, so that room is looked up
        // first; pixels and cell below describe the same position.
        const TPoint cell = roomCellOfPoint(world, room, c.position, c.walkpixel);
        heading(log, "Character " + inQuotes(name));
        log.engine("Where : " + c.iswhere);
        log.engine("Char Zoom : " + std::to_string(c.charzoom_ist) + "%");
        log.engine("Position  (Pixel): " + rounded(c.position.x) + "/" + rounded(c.position.y));
        log.engine("Position  (Walkmap): " + std::to_string(cell.x) + "/" + std::to_string(cell.y));
        log.engine(lightText(c.lightist));
        return;
    }
    log.engine("Character " + inQuotes(name) + " not found.");
}

void showFunctions(Engine& engine) {
    ConsoleLog& log = engine.console;
    heading(log, "Functions currently running");
    bool any = false;
    for (const Rfunction& f : engine.script.functions) {
        // Records without a script name are not listed and do not count as running, so a table
        // holding only such records still gives the closing message.
        if (f.scriptname.empty()) continue;
        log.engine("   -" + f.scriptname);
        any = true;
    }
    if (!any) log.engine("The are no functions in progress.");
}

void showVariables(Engine& engine) {
    // Each named record adds 1 and each nameless one 0: three records, one of them nameless, give
    // 2.
    int used = 0;
    for (const auto& [i, v] : engine.world.gameints.records())
        used += !v.name.empty();
    engine.console.engine("There are currently " + std::to_string(used) +
                          " numbers and strings in use.");
}

// The lines of the named texts carry no mark of their own.
void showTextouts(Engine& engine) {
    ConsoleLog& log = engine.console;
    heading(log, "Textout Strings used so far");
    for (const RTextline& t : engine.texts)
        if (!t.name.empty() && !t.showntext.empty())
            log.add(inQuotes(t.name) + " : " + t.showntext);
}

bool startsWith(std::string_view text, std::string_view start) {
    // substr stops at the end of a shorter text, so "obj" is compared whole with "object" and
    // fails without reading past its end.
    return text.substr(0, start.size()) == start;
}

}  // namespace

void runConsoleLine(Engine& engine, std::string_view line) {
    // This copy serves the matching. Room and object names are cut from the original line and keep
    // their capitals, while character names come from this copy: "character Bob" becomes "char
    // bob", and skipping 4 leaves "bob".
    std::string lower = lowerAscii(line);
    ConsoleLog& log = engine.console;
    // "character NAME" is the long form of "char NAME".
    if (startsWith(lower, "character")) lower = "char " + lower.substr(9);

    // The blank is part of the match, so a bare "room" goes on to the script executor, while
    // "object" matches even without a name.
    if (startsWith(lower, "room ")) {
        log.add(std::string(line));
        showRoom(engine, nameAfter(line, 4));
    } else if (startsWith(lower, "object")) {
        log.add(std::string(line));
        showObject(engine, nameAfter(line, 6));
    } else if (startsWith(lower, "char ")) {
        log.add(std::string(line));
        showCharacter(engine, nameAfter(lower, 4));
    } else if (startsWith(lower, "functions")) {
        log.add(std::string(line));
        showFunctions(engine);
    } else if (startsWith(lower, "variables")) {
        log.add(std::string(line));
        showVariables(engine);
    } else if (startsWith(lower, "textouts")) {
        log.add(std::string(line));
        showTextouts(engine);
    } else if (startsWith(lower, "fpsgraph")) {
        engine.developer.FpsGraph = !engine.developer.FpsGraph;
        log.engine("fpsgraph");
    } else if (startsWith(lower, "timer")) {
        // A timer set from here would take the next command of whatever stream runs next.
    } else {
        // The command runs before its line is logged, so anything it logs itself stands above the
        // line; inspection answers stand below theirs.
        ExecuteCommand(engine, line);
        log.add(std::string(line));
    }
}

}  // namespace qm
