#pragma once

#include <vector>

namespace qm {

struct Engine;

// Character slots 1..127 placed in the current room, in slot order; with `withoutGhosts`,
// characters whose look has no reflection (or who have no look) are left out.
std::vector<int> charactersInRoom(const Engine& engine, bool withoutGhosts);

// Those characters grouped by depth layer 1..`layers` (cells of `unit`); entry 0 is unused.
// Within a layer they are ordered by exact depth, equal depths keeping slot order. Characters
// beyond the last layer are left out.
std::vector<std::vector<int>> charactersByLayer(const Engine& engine, double unit, int layers,
                                                bool withoutGhosts);

}  // namespace qm
