#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/cutscene_skip.h"

namespace qm {

struct Engine;
struct Rroom;
struct Rroomobj;
struct World;

// Rules shared by the object, item and inventory commands.

// A character argument: expanded and lower-cased; "self" is the character SelfChar when there
// is one, else the focus character ("none" while nobody has the focus).
std::string characterArgument(Engine& engine, std::string_view field);

// The group of that name among the groups commands may act on (1..20), or -1.
int groupOfName(const World& world, std::string_view name);

// What an object command acts on: the members of the group of that name (up to the first empty
// one) with their offsets, or the name itself with no offset.
struct ObjectTarget {
    std::string name;
    int32_t dx = 0;
    int32_t dy = 0;
};
std::vector<ObjectTarget> objectTargets(const World& world, const std::string& name,
                                        bool withGroups);

// A room object with the room it stands in.
struct PlacedObject {
    Rroom* room = nullptr;
    Rroomobj* object = nullptr;
};

// The first object named `name` in each room in use, in room order.
std::vector<PlacedObject> firstObjectsNamed(World& world, std::string_view name);

// Every object named `name` in every room in use, in room order.
std::vector<Rroomobj*> objectsNamed(World& world, std::string_view name);

}  // namespace qm
