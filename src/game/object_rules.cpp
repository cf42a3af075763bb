/*
 * Resolves the names in command arguments to characters, groups and room objects. Group names
 * expand to member names with offsets, and the two searches turn a name into pointers to the
 * world's own objects, so changes made through them take effect in the game.
 */
#include "game/object_rules.h"

#include "game/engine.h"
#include "script/expand.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm {

namespace {

// Groups above this number are kept by `group` but never acted on.
constexpr int kActiveGroups = 20;

}  // namespace

std::string characterArgument(Engine& engine, std::string_view field) {
    // Expansion comes first, so text it inserts is lower-cased too and can yield "self".
    std::string name = lowerAscii(Expand(engine, field));
    if (name != "self") return name;
    const int self = engine.script.SelfChar;
    if (self != -1) return engine.world.chars.get(self).instance;
    return lowerAscii(engine.world.globals.focusCharacter);
}

int groupOfName(const World& world, std::string_view name) {
    const int g = findGroup(world, name);
    // A group numbered 21 gives -1, so objectTargets treats its name as a plain object name.
    return g >= 1 && g <= kActiveGroups ? g : -1;
}

std::vector<ObjectTarget> objectTargets(const World& world, const std::string& name,
                                        bool withGroups) {
    const int g = withGroups ? groupOfName(world, name) : -1;
    if (g < 1) return {{name, 0, 0}};
    std::vector<ObjectTarget> targets;
    const RGroup& group = world.groups.get(g);
    // Members "a", "", "c" give only "a". An empty first member gives an empty list, not the
    // group's name.
    for (int m = 1; m <= kMaxGroupMembers && !group.objs[m].empty(); ++m)
        targets.push_back({group.objs[m], group.objxy[m].x, group.objxy[m].y});
    return targets;
}

std::vector<PlacedObject> firstObjectsNamed(World& world, std::string_view name) {
    std::vector<PlacedObject> found;
    if (name.empty()) return found;
    for (auto [r, room] : world.rooms.records()) {
        const int o = findRoomObject(room, name);
        if (o >= 1) found.push_back({&room, &room.objekt[o]});
    }
    return found;
}

std::vector<Rroomobj*> objectsNamed(World& world, std::string_view name) {
    std::vector<Rroomobj*> found;
    // Object slots can hold an empty instance, which an empty name would match.
    if (name.empty()) return found;
    for (auto [r, room] : world.rooms.records()) {
        for (auto [o, object] : room.objekt.records()) {
            if (object.instance == name) found.push_back(&object);
        }
    }
    return found;
}

}  // namespace qm
