#include "game/character_scale.h"

#include <algorithm>
#include <cmath>

#include "game/engine.h"

namespace qm {

namespace {

constexpr double kMinScale = 0.05;
constexpr int kSceneLayers = 96;

// Per-row shrink for a zoomfactor: its hundredth for 1, 2 and 4 to 9, else 0.03.
double zoomStep(int zoomfactor) {
    const bool listed = zoomfactor >= 1 && zoomfactor <= 9 && zoomfactor != 3;
    return listed ? zoomfactor / 100.0 : 0.03;
}

}  // namespace

double characterDepth(const Rroomchar& character, double unit) {
    return (character.position.y - character.walkpixel.y) / unit;
}

int depthLayer(double depth) {
    const int layer = static_cast<int>(std::ceil(depth - 0.5));
    return layer < 1 ? 1 : layer;
}

double perspectiveScale(const Rroom& room, const Rroomchar& character, const Rcharacter* look,
                        double depth) {
    double q = 1.0;
    if (room.deepline1 >= depth) q = room.deepline2 - room.deepline1;
    if (room.deepline1 < depth && depth < room.deepline2) q = room.deepline2 - depth;
    if (room.deepline2 > depth) q = 1.0 - zoomStep(room.zoomfactor) * q;
    q = q * character.charzoom_ist / 100.0;
    if (look && look->dontzoom) q = 1.0;
    return q < kMinScale ? kMinScale : q;
}

void storeCharacterZooms(Engine& engine) {
    World& world = engine.world;
    if (world.globals.EngineState != EngineState::ingame ||
        engine.tick.ScreenState == ScreenState::leer)
        return;
    const Rroom* room = world.rooms.stored(world.globals.currentRoom);
    if (!room) return;
    const double fine = world.fineGridUnit();
    const double coarse = world.gridUnit();
    const int last = std::min(world.chars.extent(), kMaxActiveCharacters);
    for (int i = 1; i <= last; ++i) {
        const Rroomchar* ch = world.chars.stored(i);
        if (!ch || ch->instance.empty() || ch->iswhere != room->name || ch->stopzoom) continue;
        if (depthLayer(characterDepth(*ch, fine)) > kSceneLayers) continue;  // never drawn
        world.chars.at(i)->zoom = perspectiveScale(*room, *ch, world.looks.stored(ch->sourcenum),
                                                   characterDepth(*ch, coarse));
    }
}

}  // namespace qm
