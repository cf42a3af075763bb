/*
 * Answers a script's bracket name with text taken from the engine's present state; no result is
 * kept between calls. builtinValue runs down a chain of tests, comparing either the whole name or
 * a prefix whose remainder names a character, object or gamepad. The lookup helpers return null
 * when nothing is found, and numeric names then give "0", so a script can't tell a missing
 * character or object from a real zero.
 */
#include "script/builtin_names.h"

#include <cstdio>

#include "game/engine.h"
#include "script/calendar.h"
#include "util/numbers.h"
#include "util/real_format.h"
#include "world/lookups.h"

namespace qm {

namespace {

// The character record named by an instance name, or nullptr. Only characters 1..300 are
// searched; "none" is no character.
const Rroomchar* characterNamed(const Engine& engine, std::string_view instance) {
    if (instance == "none") return nullptr;
    const int i = findCharacter(engine.world, instance);
    return i < 1 ? nullptr : &engine.world.chars.get(i);
}

// The text after `prefix` when `name` begins with it.
std::optional<std::string_view> after(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    return name.substr(prefix.size());
}

// The coordinate is position minus walkpixel, subtracted as double and rounded only at the end:
// position 120 with walkpixel 20 gives "100".
std::string charCoordinate(const Rroomchar* c, bool y) {
    if (!c) return "0";
    const double v = y ? static_cast<double>(c->position.y) - c->walkpixel.y
                       : static_cast<double>(c->position.x) - c->walkpixel.x;
    return std::to_string(roundHalfEven(v));
}

std::string charZoom(const Rroomchar* c) {
    return c ? formatReal(c->zoom) : "0";
}

// The object of that instance in the last room (1..rooms in use) that has one; for each room
// its first object of that name counts.
const Rroomobj* roomObjectNamed(const Engine& engine, std::string_view instance) {
    const Rroomobj* found = nullptr;
    for (const auto& [r, room] : engine.world.rooms.records()) {
        const int o = findRoomObject(room, instance);
        if (o >= 1) found = &room.objekt.get(o);
    }
    return found;
}

// Pads with a leading zero, so 7 becomes "07"; 16 bytes hold even the longest int with its sign
// and terminator.
std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

const Rroom* currentRoom(const Engine& engine) {
    return engine.world.rooms.stored(engine.world.globals.currentRoom);
}

}  // namespace

std::optional<std::string> builtinValue(Engine& engine, std::string_view name, bool simple) {
    const auto& interaction = engine.interaction;
    const std::string& focus = engine.world.globals.focusCharacter;

    if (name == "mousex") return std::to_string(interaction.MouseX);
    if (name == "mousey") return std::to_string(interaction.MouseY);
    if (name == "charx") return charCoordinate(characterNamed(engine, focus), false);
    if (name == "chary") return charCoordinate(characterNamed(engine, focus), true);
    if (auto who = after(name, "charx:"))
        return charCoordinate(characterNamed(engine, *who), false);
    if (auto who = after(name, "chary:")) return charCoordinate(characterNamed(engine, *who), true);
    // With `simple` set, "obj:door" matches none of the later tests either and ends at the final
    // nullopt.
    if (!simple) {
        if (auto what = after(name, "obj:")) {
            const Rroomobj* o = roomObjectNamed(engine, *what);
            return o ? std::to_string(o->zustand) : "0";
        }
    }
    if (auto what = after(name, "objx:")) {
        const Rroomobj* o = roomObjectNamed(engine, *what);
        return o ? std::to_string(roundHalfEven(o->position.x)) : "0";
    }
    if (auto what = after(name, "objy:")) {
        const Rroomobj* o = roomObjectNamed(engine, *what);
        return o ? std::to_string(roundHalfEven(o->position.y)) : "0";
    }
    if (name == "charzoom") return charZoom(characterNamed(engine, focus));
    if (auto who = after(name, "charzoom:")) return charZoom(characterNamed(engine, *who));

    if (name == "hour" || name == "minute" || name == "second" || name == "year" ||
        name == "month" || name == "day") {
        // One clock reading serves one call, so two names asked for in turn can fall on either
        // side of a minute change. At 9:05 the hour is "9" without padding, the minute "05".
        const WallTime now = engine.localClock->now();
        if (name == "hour") return std::to_string(now.hour);
        if (name == "minute") return twoDigits(now.minute);
        if (name == "second") return twoDigits(now.second);
        // The date goes through the script calendar instead of straight from the clock, so dates
        // before its start give "0".
        const CalendarDate date = calendarDate(now);
        if (name == "year") return std::to_string(date.year);
        if (name == "month") return std::to_string(date.month);
        return std::to_string(date.day);
    }

    if (name == "leftbracket") return "(";
    if (name == "rightbracket") return ")";
    if (name == "actiontext") return interaction.ActionText;
    if (name == "currentroom") {
        const Rroom* room = currentRoom(engine);
        std::string text = room ? room->name : std::string();
        // Only an ASCII first letter is raised, "kitchen" to "Kitchen"; the empty test must come
        // first because text[0] is read next.
        if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
            text[0] = static_cast<char>(text[0] - 32);
        return text;
    }
    if (name == "roomx" || name == "roomy") {
        const Rroom* room = currentRoom(engine);
        // Whole-number division drops the remainder: position 50 with a grid unit of 20 gives 2.
        // gridUnit() must not be 0, even when there is no room.
        const int v = room ? (name == "roomx" ? room->position.x : room->position.y) : 0;
        return std::to_string(v / engine.world.gridUnit());
    }
    if (!simple && (name == "roompx" || name == "roompy")) {
        const Rroom* room = currentRoom(engine);
        return std::to_string(room ? (name == "roompx" ? room->position.x : room->position.y) : 0);
    }
    if (name == "hauptverz") return engine.folders.exe.string();
    // The size test makes name[7] and name[8] readable and keeps substr(9) in range: "gamepadx:"
    // has exactly 9 characters and leaves an empty pad number. Only "2" selects pad 2; anything
    // else reads pad 1.
    if (!simple && name.starts_with("gamepad") && name.size() >= 9 && name[8] == ':') {
        const Rgamepad& pad = engine.input.pad(name.substr(9) == "2" ? 2 : 1);
        switch (name[7]) {
            case 'x':
                return std::to_string(pad.X);
            case 'y':
                return std::to_string(pad.Y);
            case 'z':
                return std::to_string(pad.Z);
            case 'r':
                return std::to_string(pad.R);
            case 'u':
                return std::to_string(pad.U);
            default:
                break;
        }
    }
    // A known name whose value is empty text, which callers must tell apart from the nullopt for
    // an unknown name.
    if (name == "empty") return std::string();
    return std::nullopt;
}

}  // namespace qm
