/*
 * Turns names into table indices by handing the shared scans a table and a function that picks the
 * field to compare. Characters and room objects are matched by instance, the other records by
 * name. The tables are read as const, so a search allocates no records.
 */
#include "world/lookups.h"

#include "world/table.h"
#include "world/walkmap.h"

namespace qm {

namespace {

// The explicit reference return type matters: a deduced one would copy the string of each record
// scanned.
const auto kName = [](const auto& r) -> const std::string& { return r.name; };
const auto kInstance = [](const auto& r) -> const std::string& { return r.instance; };

}  // namespace

int findRoom(const World& world, std::string_view name) {
    return findByName(world.rooms, name, kName);
}

int findItem(const World& world, std::string_view name) {
    return findByName(world.items, name, kName);
}

int findCharacter(const World& world, std::string_view instance) {
    return findByName(world.chars, instance, kInstance);
}

int findCutscene(const World& world, std::string_view name) {
    return findByName(world.cutscenes, name, kName);
}

int findLook(const World& world, std::string_view name) {
    return findByName(world.looks, name, kName);
}

int findObjectDef(const World& world, std::string_view name) {
    return findByName(world.objs, name, kName);
}

int findRoomObject(const Rroom& room, std::string_view instance) {
    return findByName(room.objekt, instance, kInstance);
}

int findGameBool(const World& world, std::string_view name) {
    return findByName(world.gamebools, name, kName);
}

int findGameInt(const World& world, std::string_view name) {
    return findByName(world.gameints, name, kName);
}

int findGroup(const World& world, std::string_view name) {
    return findByName(world.groups, name, kName);
}

// Reserves nothing: repeated calls give the same index until a name is written there. With records
// 1 to 3 named and none beyond, the result is 4.
int firstFreeGameBool(const World& world) {
    return firstFree(world.gamebools, kName);
}

int firstFreeGameInt(const World& world) {
    return firstFree(world.gameints, kName);
}

int firstFreeGroup(const World& world) {
    return firstFree(world.groups, kName);
}

// The cell size varies with the room's doppelwalkmap, so a cell is meaningful only for this room.
TPoint roomCellOfPoint(const World& world, const Rroom& room, TPoint2 point, TPoint2 offset) {
    return cellOfPoint(point.x, point.y, offset.x, offset.y,
                       walkmapCellSize(room, world.globals.GameHeight));
}

}  // namespace qm
