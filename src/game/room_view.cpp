/*
 * Moves the view in two separate ways: scrolling toward a room's target and the slide-in after a
 * directional setpos. setViewPosition writes a limited target into the room's sollpos, and
 * viewScrollStep brings position toward it by scrollSpeed per tick. While the camera follows and
 * no cutscene runs, viewScrollStep also replaces the current room's target with one centred on the
 * focus character, so a script's target for that room does not last. The slide is kept apart in
 * slidePosition, which viewSlideStep brings back to 0.
 */
#include "game/room_view.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/room_change.h"
#include "game/room_steps.h"
#include "util/numbers.h"
#include "world/lookups.h"

namespace qm {

namespace {

constexpr int kSlideStart = 240;
constexpr int kSlideStep = 10;
constexpr int kMaxFollowSpeed = 40;
constexpr int kNoFollowOffset = 100;

void deriveSlideOffset(Engine& engine) {
    RoomState& r = engine.room;
    const WorldGlobals& g = engine.world.globals;
    // The slide uses a scale of 250 per screen, so the start value 240 is 96 percent of one: at
    // GameWidth 320, 320 / 250.0 x 240 = 307.2, stored as 307.
    r.SlideOffset.x = static_cast<int32_t>(roundHalfEven(g.GameWidth / 250.0 * r.slidePosition.x));
    r.SlideOffset.y = static_cast<int32_t>(roundHalfEven(g.GameHeight / 250.0 * r.slidePosition.y));
}

// A view coordinate kept inside the room: at most room size - screen size, at least 0.
int32_t limitView(int64_t value, int32_t roomSize, int32_t screenSize) {
    // The lower bound is applied last, so a room smaller than the screen gives 0: room 200 on
    // screen 320 caps at -120, then becomes 0. Working in 64 bits limits a huge value before it is
    // narrowed.
    return static_cast<int32_t>(
        std::max<int64_t>(0, std::min<int64_t>(value, roomSize - screenSize)));
}

void approach(int32_t& value, int32_t target, int32_t speed) {
    if (value < target) {
        // The step is cut off at the target, so the view does not swing past it: 10 toward 13 at
        // speed 4 gives 13.
        value = value + speed >= target ? target : value + speed;
    } else if (value > target) {
        value = value - speed <= target ? target : value - speed;
    }
}

void scrollRoom(Rroom& room, int32_t speed) {
    // A negative x asks for the view to be placed at once. limitView yields no negative values, so
    // viewScrollStep can use -1 as this mark.
    if (room.position.x < 0) room.position = room.sollpos;
    approach(room.position.x, room.sollpos.x, speed);
    approach(room.position.y, room.sollpos.y, speed);
}

bool cutsceneRuns(const Engine& engine) {
    return engine.script.cutmode.incutscene;
}

// The focus character's slot, or -1 when the focus is none or names no character.
int focusSlot(const Engine& engine) {
    const std::string& focus = engine.world.globals.focusCharacter;
    if (focus == "none") return -1;
    return findCharacter(engine.world, focus);
}

// The rooms whose views scroll: the current room, the open subroom, the taskbar room and the
// menu room, each once.
std::vector<int> displayedRooms(const Engine& engine) {
    const World& world = engine.world;
    std::vector<int> rooms;
    // A room added twice would scroll twice in one tick. Indexes below 1 mean no room.
    auto add = [&rooms](int index) {
        if (index >= 1 && std::find(rooms.begin(), rooms.end(), index) == rooms.end()) {
            rooms.push_back(index);
        }
    };
    add(world.globals.currentRoom);
    if (engine.room.subroom.active) add(engine.room.subroom.index);
    if (!world.settings.taskbarRoom.empty()) add(findRoom(world, world.settings.taskbarRoom));
    if (!world.settings.menuRoom.empty()) add(findRoom(world, world.settings.menuRoom));
    return rooms;
}

}  // namespace

void setViewPosition(Engine& engine, std::string_view room, double x, double y, bool jump,
                     std::string_view direction) {
    World& world = engine.world;
    const int index = findRoom(world, room);
    if (index < 1) return;
    RoomState& r = engine.room;
    if (direction == "up") r.slidePosition.y = -kSlideStart;
    if (direction == "down") r.slidePosition.y = kSlideStart;
    if (direction == "right") r.slidePosition.x = kSlideStart;
    if (direction == "left") r.slidePosition.x = -kSlideStart;
    if (!direction.empty()) {
        r.snapshotWanted = true;
        // Derived here too, so a frame drawn before the next viewSlideStep already has the
        // starting offset.
        deriveSlideOffset(engine);
    }

    const int grid = world.gridUnit();
    // CellSize goes back to GridUnit here; the next tick selects it per room again.
    Rroom& target = world.rooms[index];
    const TPoint view{limitView(roundHalfEven(x * grid), target.width, world.globals.GameWidth),
                      limitView(roundHalfEven(y * grid), target.height, world.globals.GameHeight)};
    target.sollpos = view;
    if (jump) target.position = view;
}

void setScrollSpeed(Engine& engine, int speed) {
    RoomState& r = engine.room;
    if (speed < 1) speed = 1;
    // Speeds 41 to 100 act as 40 with the camera following; above 100 the excess is the speed, so
    // 103 gives 3 without following.
    if (speed > kMaxFollowSpeed && speed <= kNoFollowOffset) speed = kMaxFollowSpeed;
    r.cameraFollow = speed <= kNoFollowOffset;
    if (!r.cameraFollow) speed -= kNoFollowOffset;
    r.scrollSpeed = speed;
}

void viewSlideStep(Engine& engine) {
    TPoint& slide = engine.room.slidePosition;
    for (int32_t* axis : {&slide.x, &slide.y}) {
        // Snapping within one step keeps the value from crossing 0; from 240 the slide takes 24
        // ticks.
        if (std::abs(*axis) <= kSlideStep) {
            *axis = 0;
        } else {
            *axis += *axis > 0 ? -kSlideStep : kSlideStep;
        }
    }
    deriveSlideOffset(engine);
}

void followFocusCharacter(Engine& engine) {
    const ScreenState& screen = engine.tick.ScreenState;
    if (cutsceneRuns(engine) || (screen != ScreenState::voll && screen != ScreenState::leer))
        return;
    const int focus = focusSlot(engine);
    if (focus < 1) return;
    const std::string room = engine.world.chars.get(focus).iswhere;
    const Rroom* current = engine.world.rooms.stored(engine.world.globals.currentRoom);
    // With no current room the pointer is null and the load goes ahead.
    if (current && current->name == room) return;
    if (findRoom(engine.world, room) < 1) return;
    loadRoomUnlessSkipping(engine, room);
}

void viewScrollStep(Engine& engine) {
    const ScreenState& screen = engine.tick.ScreenState;
    if (screen != ScreenState::fadein && screen != ScreenState::voll) return;
    World& world = engine.world;
    const Rcutmode& cut = engine.script.cutmode;
    const int current = world.globals.currentRoom;
    const bool hasCurrent = world.rooms.stored(current) != nullptr;
    // During a skip the view jumps to its target.
    if (cut.incutscene && cut.jumpover && hasCurrent) world.rooms[current].position.x = -1;
    for (int index : displayedRooms(engine))
        scrollRoom(world.rooms[index], engine.room.scrollSpeed);

    const int focus = focusSlot(engine);
    if (!hasCurrent || cutsceneRuns(engine) || focus < 1) return;
    Rroom& room = world.rooms[current];
    if (engine.room.cameraFollow) {
        const Rroomchar& ch = world.chars.get(focus);
        const int32_t w = world.globals.GameWidth;
        const int32_t h = world.globals.GameHeight;
        // Half a screen is taken off to centre the character, and 4 more grid units off y, which
        // moves the view up and puts the character below the middle. Scrolling has already run, so
        // outside a fade-in this target is approached from the next tick.
        const int64_t x = roundHalfEven(double{ch.position.x} - ch.walkpixel.x) - w / 2;
        const int64_t y =
            roundHalfEven(double{ch.position.y} - ch.walkpixel.y) - h / 2 - 4 * world.gridUnit();
        room.sollpos = TPoint{limitView(x, room.width, w), limitView(y, room.height, h)};
    }
    // A room that appears is already scrolled to the focus character.
    if (screen == ScreenState::fadein) room.position = room.sollpos;
}

}  // namespace qm
