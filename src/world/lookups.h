#pragma once

#include <string_view>

#include "world/room.h"
#include "world/types.h"
#include "world/world.h"

namespace qm {

// Lookups by name. Each scans from index 1 and returns the first (lowest) index whose name
// equals the key exactly, or -1. Names are stored in lower case and the caller lower-cases the
// key. Records with an empty name are free and never match; an empty key gives -1.

int findRoom(const World& world, std::string_view name);
int findItem(const World& world, std::string_view name);
int findCharacter(const World& world, std::string_view instance);  // Rroomchar.instance
int findCutscene(const World& world, std::string_view name);
int findLook(const World& world, std::string_view name);
int findObjectDef(const World& world, std::string_view name);
int findRoomObject(const Rroom& room, std::string_view instance);  // objects 1..200
int findGameBool(const World& world, std::string_view name);
int findGameInt(const World& world, std::string_view name);
int findGroup(const World& world, std::string_view name);

// First free record (empty name) of the tables that get entries at run time; -1 when full.
int firstFreeGameBool(const World& world);
int firstFreeGameInt(const World& world);
int firstFreeGroup(const World& world);

// The walkmap cell under a point of a room, with the room's cell size (fine or coarse).
TPoint roomCellOfPoint(const World& world, const Rroom& room, TPoint2 point, TPoint2 offset);

}  // namespace qm
