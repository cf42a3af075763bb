#pragma once

#include <string_view>

namespace qm {

struct Engine;

// The room layers over the current room: the subroom (close-ups, the menu room) and the
// verb-coin room. Their fades advance in roomLayerFades (room_steps.h).

// subroom: opens the named room (lower case) as subroom; it fades in over `fadeMs`
// milliseconds. An unknown room only sets the subroom index to 1.
void openSubroom(Engine& engine, std::string_view room, double fadeMs);

// return: the subroom fades out; realreturn then closes it.
void closeSubroom(Engine& engine);
// realreturn: closes an open subroom and queues its "exit" block. Its pictures stay loaded.
void finishSubroom(Engine& engine);

// unloadsub: unloads the subroom pictures of the named room unless it is the open subroom.
void unloadSubroomImages(Engine& engine, std::string_view room);

// coinsub: opens the named room (lower case) as the coin room; it fades in over `fadeMs`
// milliseconds and its "enter" block is queued. An unknown room only sets the coin index to 1.
void openCoinRoom(Engine& engine, std::string_view room, int fadeMs);
// coinreturn: the coin room fades out; realcoinreturn then closes it.
void closeCoinRoom(Engine& engine);
// realcoinreturn: closes an open coin room and queues its "exit" block.
void finishCoinRoom(Engine& engine);

}  // namespace qm
