#include "game/object_steps.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chars/character_basics.h"
#include "game/engine.h"
#include "game/object_moves.h"
#include "script/execute.h"
#include "world/lookups.h"

namespace qm {

namespace {

// The ticks a full slide of the taskbar takes, shown to hidden or back.
constexpr int32_t kTaskbarSlideTicks = 10;

// The next state of a state queue whose unused entries hold `unused`; the queue moves up by one.
template <class Queue>
int popState(Queue& queue, uint8_t unused) {
    const int next = queue[1];
    for (int i = 1; i < Queue::kSize; ++i)
        queue[i] = queue[i + 1];
    queue[Queue::kSize] = unused;
    return next;
}

// One tick of the animation of the current state, as characters animate: each frame shows for
// `delay` ticks; after the last frame the next queued state starts (an unused entry is
// `unused`), or the state starts again at frame 1. True when the shown frame changed.
template <class Record>
bool advanceAnimation(Record& r, int delay, int frames, uint8_t unused) {
    const int shown = r.zustand;
    if (r.ani_step[shown] < delay) {
        ++r.ani_step[shown];
        return false;
    }
    if (r.ani_pos[shown] < frames) {
        ++r.ani_pos[shown];
        r.ani_step[shown] = 1;
    } else {
        if (r.zustand_speicher[1] != unused) {
            r.zustand = popState(r.zustand_speicher, unused);
            r.ani_step[r.zustand] = 1;
            r.ani_pos[r.zustand] = 1;
        }
        r.ani_step[shown] = 1;
        r.ani_pos[shown] = 1;
    }
    r.doscriptline = true;
    return true;
}

// The rooms on display, each once: the current room, the taskbar room while the taskbar is on,
// the open subroom, the menu room, the open coin room and the room shown over every room.
std::vector<int> displayedRooms(const Engine& engine) {
    const World& world = engine.world;
    std::vector<int> rooms;
    auto add = [&rooms](int index) {
        if (index >= 1 && std::find(rooms.begin(), rooms.end(), index) == rooms.end())
            rooms.push_back(index);
    };
    add(world.globals.currentRoom);
    if (world.settings.TaskbarOn) add(findRoom(world, world.settings.taskbarRoom));
    if (engine.room.subroom.active) add(engine.room.subroom.index);
    if (!world.settings.menuRoom.empty()) add(findRoom(world, world.settings.menuRoom));
    if (engine.room.coin.active) add(engine.room.coin.index);
    add(findRoom(world, world.globals.AnyRoom));
    return rooms;
}

void animateRoomObjects(Engine& engine, int roomIndex) {
    World& world = engine.world;
    if (!world.rooms.stored(roomIndex)) return;
    // Frame scripts may change the room's objects (even free or take slots): each slot is looked
    // up again after the one before it ran.
    for (int o = 1; o <= world.rooms.get(roomIndex).objekt.extent(); ++o) {
        Rroom& room = world.rooms[roomIndex];
        if (!room.objekt.stored(o)) continue;
        Rroomobj& obj = room.objekt[o];
        if (obj.instance.empty() || obj.zustand < 1 || obj.zustand > kObjectStates) continue;
        const Robj* def = world.objs.stored(obj.sourcenum);
        if (!def) continue;
        advanceAnimation(obj, def->animspeed[obj.zustand], def->ani_count[obj.zustand], 255);
        if (!obj.doscriptline) continue;
        obj.doscriptline = false;
        const std::string script = def->frame(obj.zustand, obj.ani_pos[obj.zustand]).skriptzeile;
        if (!script.empty()) runInActionContext(engine, script);
    }
}

}  // namespace

void removedItemTimerStep(Engine& engine) {
    InventoryState& s = engine.inventories;
    if (s.RemovedItemTimer < 1) return;
    if (--s.RemovedItemTimer == 0) s.RemovedItemPos = -1;
}

void movingObjectsStep(Engine& engine) {
    World& world = engine.world;
    for (auto [r, room] : world.rooms.records()) {
        for (auto [o, obj] : room.objekt.records()) {
            if (obj.instance.empty() || obj.movespeed <= 0) continue;
            stepTowardTarget(obj.position, obj.sollpos, obj.movespeed, obj.speedxy);
        }
    }
}

void inventorySlideStep(Engine& engine) {
    GameSettings& s = engine.world.settings;
    const int32_t height = std::max(0, s.taskbarHeight);
    // Hidden, the bar leaves its hide margin in view; it slides off the bottom edge, or off the
    // top edge for a bar at the top.
    const int32_t hidden = std::max(0, height - s.taskbarHideMargin);
    const int32_t target = !s.TaskbarOn || s.taskbarShown ? 0 : (s.taskbarAtTop ? -hidden : hidden);
    const int32_t step = std::max(1, (hidden + kTaskbarSlideTicks - 1) / kTaskbarSlideTicks);
    if (s.taskbarOffset < target) s.taskbarOffset = std::min(target, s.taskbarOffset + step);
    if (s.taskbarOffset > target) s.taskbarOffset = std::max(target, s.taskbarOffset - step);
}

void itemAnimationStep(Engine& engine) {
    World& world = engine.world;
    for (auto [i, item] : world.items.records()) {
        if (item.name.empty() || item.zustand < 1 || item.zustand > kItemStates) continue;
        advanceAnimation(item, item.animspeed[item.zustand], item.ani_count[item.zustand], 0);
        item.doscriptline = false;  // item frames have no script lines
    }
}

void roomObjectAnimationStep(Engine& engine) {
    for (int room : displayedRooms(engine))
        animateRoomObjects(engine, room);
}

}  // namespace qm
