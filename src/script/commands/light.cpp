#include "script/commands/light.h"

#include <optional>
#include <string>

#include "game/engine.h"
#include "game/object_rules.h"
#include "game/room_change.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm::commands {

namespace {

// "fade" or "true" in the mode field lets the current value follow the target tick by tick;
// any other mode sets it at once.
bool fades(const Command& command, int field) {
    const std::string mode = lowerAscii(ArgField(command.args, field));
    return mode == "fade" || mode == "true";
}

// A numeric field with the value it replaces as the current value, so "+20" adds 20 to it.
std::optional<int> relativeTo(Engine& engine, const Command& command, int field, double current) {
    engine.script.CurrentReal = current;
    return evaluateNumber(engine, ArgField(command.args, field));
}

// Fields 2 to 4 as red, green and blue, each relative to its channel; `store` makes the stored
// value of a result.
template <class Channels, class Store>
void setChannels(Engine& engine, const Command& command, Channels& target, Store store) {
    for (int c = 1; c <= 3; ++c) {
        if (const std::optional<int> value = relativeTo(engine, command, c + 1, target[c]))
            target[c] = store(*value);
    }
}

int32_t whole(int value) {
    return value;
}

uint8_t lowByte(int value) {
    return static_cast<uint8_t>(value & 0xFF);
}

// The first object of that name in every room, for each member of the group of that name or for
// the name itself.
template <class Change>
void forEachNamedObject(Engine& engine, const Command& command, Change change) {
    World& world = engine.world;
    const std::string name = lowerAscii(Expand(engine, ArgField(command.args, 1)));
    for (const ObjectTarget& target : objectTargets(world, name, true)) {
        for (const PlacedObject& placed : firstObjectsNamed(world, target.name))
            change(*placed.object);
    }
}

// The first active character slot of that name ("self" and the focus as the scripts name them);
// null for "none" and unknown names.
Rroomchar* namedCharacter(Engine& engine, const Command& command) {
    const std::string name = characterArgument(engine, ArgField(command.args, 1));
    if (name == "none") return nullptr;
    const int c = findCharacter(engine.world, name);
    if (c < 1 || c > kMaxActiveCharacters) return nullptr;
    return &engine.world.chars[c];
}

}  // namespace

void settransparency(Engine& engine, const Command& command) {
    if (const std::optional<int> percent = evaluateNumber(engine, lowerAscii(command.args)))
        setTaskbarTransparency(engine.world.settings, *percent);
}

void setlight(Engine& engine, const Command& command) {
    World& world = engine.world;
    const std::string name = lowerAscii(Expand(engine, ArgField(command.args, 1)));
    const int index = name == "self" ? world.globals.currentRoom : findRoom(world, name);
    if (!world.rooms.stored(index)) return;
    Rroom& room = world.rooms[index];
    setChannels(engine, command, room.light, whole);
    if (!fades(command, 5)) room.lightist = room.light;
}

void setobjalpha(Engine& engine, const Command& command) {
    const bool fade = fades(command, 3);
    forEachNamedObject(engine, command, [&](Rroomobj& object) {
        if (const std::optional<int> alpha = relativeTo(engine, command, 2, object.alphasoll))
            object.alphasoll = lowByte(*alpha);
        if (!fade) object.alphaist = object.alphasoll;
    });
}

void setobjlight(Engine& engine, const Command& command) {
    const bool fade = fades(command, 5);
    forEachNamedObject(engine, command, [&](Rroomobj& object) {
        setChannels(engine, command, object.lightsoll, whole);
        if (!fade) object.lightist = object.lightsoll;
    });
}

void setcharalpha(Engine& engine, const Command& command) {
    Rroomchar* ch = namedCharacter(engine, command);
    if (!ch) return;
    if (const std::optional<int> alpha = relativeTo(engine, command, 2, ch->alphasoll))
        ch->alphasoll = lowByte(*alpha);
    if (!fades(command, 3)) ch->alphaist = ch->alphasoll;
}

void setcharlight(Engine& engine, const Command& command) {
    Rroomchar* ch = namedCharacter(engine, command);
    if (!ch) return;
    setChannels(engine, command, ch->lightsoll, lowByte);
    if (!fades(command, 5)) ch->lightist = ch->lightsoll;
}

void setscreenchange(Engine& engine, const Command& command) {
    const int type = transitionNumber(lowerAscii(Expand(engine, command.args)));
    if (type < 0) return;  // unknown names, 8, 9 and an empty text keep the transition
    engine.room.ScreenChangeType = type;
    engine.room.savedChangeType = type;
}

}  // namespace qm::commands
