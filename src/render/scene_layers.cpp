/*
 * Collects the characters standing in the current room and groups them by depth for back-to-front
 * drawing. charactersByLayer gets its slots from charactersInRoom, whose ascending order decides
 * ties in the stable sort. Without a stored current room there are no slots, but the layer lists
 * still exist and are empty.
 */
#include "render/scene_layers.h"

#include <algorithm>

#include "game/character_scale.h"
#include "game/engine.h"

namespace qm {

std::vector<int> charactersInRoom(const Engine& engine, bool withoutGhosts) {
    const World& world = engine.world;
    std::vector<int> slots;
    const Rroom* room = world.rooms.stored(world.globals.currentRoom);
    if (!room) return slots;
    const int last = std::min(world.chars.extent(), kMaxActiveCharacters);
    for (int i = 1; i <= last; ++i) {
        const Rroomchar* ch = world.chars.stored(i);
        // A character is tied to its room by name, not by index.
        if (!ch || ch->instance.empty() || ch->iswhere != room->name) continue;
        if (withoutGhosts) {
            const Rcharacter* look = world.looks.stored(ch->sourcenum);
            // Without a look there is nothing to reflect, so it is treated like a ghost.
            if (!look || look->ghost) continue;
        }
        slots.push_back(i);
    }
    return slots;
}

std::vector<std::vector<int>> charactersByLayer(const Engine& engine, double unit, int layers,
                                                bool withoutGhosts) {
    // The extra entry lets a layer number serve directly as the index.
    std::vector<std::vector<int>> byLayer(static_cast<std::size_t>(layers) + 1);
    const auto depth = [&](int slot) { return characterDepth(engine.world.chars.get(slot), unit); };
    for (int slot : charactersInRoom(engine, withoutGhosts)) {
        const int layer = depthLayer(depth(slot));
        if (layer <= layers) byLayer[layer].push_back(slot);
    }
    for (std::vector<int>& layer : byLayer)
        std::stable_sort(layer.begin(), layer.end(),
                         [&](int a, int b) { return depth(a) < depth(b); });
    return byLayer;
}

}  // namespace qm
