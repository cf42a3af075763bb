/*
 * Tells from the settings, the globals and the room layers which interface rooms are showing and
 * where the taskbar lies. The room queries answer with a room index or -1, and overTaskbar builds
 * on taskbarRoomIndex and taskbarTop. The engine is only read.
 */
#include "game/interface_layout.h"

#include <algorithm>

#include "game/engine.h"
#include "world/lookups.h"

namespace qm {

int taskbarRoomIndex(const Engine& engine) {
    const GameSettings& s = engine.world.settings;
    if (!s.TaskbarOn || s.taskbarRoom.empty()) return -1;
    return findRoom(engine.world, s.taskbarRoom);
}

int taskbarTop(const Engine& engine) {
    const GameSettings& s = engine.world.settings;
    return engine.world.globals.GameHeight - s.taskbarPosition + s.taskbarOffset;
}

bool overTaskbar(const Engine& engine, int y) {
    const int index = taskbarRoomIndex(engine);
    if (index < 1) return false;
    const int gameHeight = engine.world.globals.GameHeight;
    const Rroom& room = engine.world.rooms.get(index);
    // With a game height of 480, a placing height of 100, a slide offset of 20 and a room 60 high,
    // rows 400 to 459 are hits.
    const int top = taskbarTop(engine);
    const int bottom = top + (room.height > 0 ? room.height : gameHeight);
    return y >= std::max(top, 0) && y < std::min(bottom, gameHeight);
}

int openSubroomIndex(const Engine& engine) {
    const RoomLayer& sub = engine.room.subroom;
    // An active layer whose room is not stored counts as closed.
    return sub.active && engine.world.rooms.stored(sub.index) ? sub.index : -1;
}

int openCoinRoomIndex(const Engine& engine) {
    const RoomLayer& coin = engine.room.coin;
    if (!engine.interaction.CoinOpen || !coin.active) return -1;
    return engine.world.rooms.stored(coin.index) ? coin.index : -1;
}

bool coinInUse(const Engine& engine) {
    const GameSettings& s = engine.world.settings;
    return s.verbCoinOn && s.coinOnRightClick;
}

}  // namespace qm
