#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct Engine;
struct Rroom;
struct Rroomobj;
struct World;

// Room changes: loadroom and unloadroom with their fades, and what entering and leaving a room
// does. The per-tick parts are in room_steps.h.

// Back to the start values of a loaded game, with the game header's transition.
void resetRoomState(Engine& engine);

// Number of a transition argument (lower case): one of the names "direct" .. "blendslow" or a
// single digit 0..7; -1 for anything else.
int transitionNumber(std::string_view text);

// Name of transition `type`, "direct" .. "blendslow"; empty for a number outside 0..7.
std::string_view transitionName(int type);

// FadeValue at which a fade-in of transition `type` starts.
int fadeInStart(int type);

// loadroom with the room name and the transition argument, both expanded and lower case (the
// transition may be empty).
void loadRoom(Engine& engine, std::string_view room, std::string_view transition);

// "loadroom (room)" as a script gives it: while a cutscene is skipped the command is held back
// until the skip ends, else the room is loaded without a transition of its own.
void loadRoomUnlessSkipping(Engine& engine, std::string_view room);

// unloadroom: fades the visible room out and leaves no current room.
void unloadRoom(Engine& engine);

// During a cutscene skip a room command is kept in Rcutmode.lastroom (run when the skip ends)
// instead of running; true when it was kept.
bool deferRoomCommand(Engine& engine, std::string_view commandText);

// Queues the event block `event` of room `index` on the enter/exit queue; nothing for a room
// that does not exist.
void queueRoomEvent(Engine& engine, int index, std::string_view event);

// Index of the object definition a room object shows, or -1.
int objectDefIndex(const World& world, const Rroomobj& object);

// The pictures of a room: its main image, its parallax image when `withParallax`, and image1
// and image2 of every frame of the definitions of its objects; each name once, empty names left
// out.
std::vector<std::string> roomImageNames(const World& world, const Rroom& room, bool withParallax);

// Loads the named pictures under `prefix`, leaving out names the image table does not know.
void preloadKnownImages(Engine& engine, std::string_view prefix,
                        const std::vector<std::string>& names);

// Marks the frame images of the room's object definitions as unresolved again.
void forgetFrameImages(World& world, const Rroom& room);

}  // namespace qm
