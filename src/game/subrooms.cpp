/*
 * Opens and closes the two layers shown over the current room, both through the same life. Opening
 * sets active and shown with fadeStep 0; closing clears only shown, and roomLayerFades then counts
 * fadeStep down and calls the layer's finish function at 0. That function clears active and queues
 * the "exit" block, so a layer stays active during its fade-out.
 */
#include "game/subrooms.h"

#include <algorithm>
#include <string>

#include "game/engine.h"
#include "game/room_change.h"
#include "game/room_steps.h"
#include "render/image_store.h"
#include "util/numbers.h"
#include "world/lookups.h"

namespace qm {

namespace {

// One tick of a layer's fade; a closed layer that has faded out is finished.
void advanceLayer(Engine& engine, RoomLayer& layer, void (*finish)(Engine&)) {
    if (layer.shown) {
        if (layer.fadeStep < layer.fadeLength) ++layer.fadeStep;
        return;
    }
    // The fade-out starts from the step reached, so a layer closed at step 4 of 10 is gone after 4
    // ticks. The finish function clears active, which keeps it from being called again on later
    // ticks.
    if (layer.fadeStep > 0) --layer.fadeStep;
    if (layer.fadeStep == 0 && layer.active) finish(engine);
}

}  // namespace

int32_t layerOpacity(const RoomLayer& layer) {
    if (layer.fadeLength <= 0) return 255;
    // Halfway through a 10-tick fade this gives 25.5 x 5 = 127.5, rounded to the even 128.
    return static_cast<int32_t>(roundHalfEven(255.0 / layer.fadeLength * layer.fadeStep));
}

void openSubroom(Engine& engine, std::string_view room, double fadeMs) {
    World& world = engine.world;
    RoomLayer& sub = engine.room.subroom;
    const int index = findRoom(world, room);
    if (index < 1) {
        sub.index = 1;
        return;
    }
    sub.index = index;
    if (!world.settings.menuRoom.empty() && room == world.settings.menuRoom) {
        engine.tick.MenuRoomOpen = true;
    }
    // A tick counts as 20 ms: 250 ms gives 12.5, rounded to the even 12, and a negative time gives
    // no fade.
    sub.fadeLength = std::max<int32_t>(0, static_cast<int32_t>(roundHalfEven(fadeMs / 20.0)));
    sub.fadeStep = 0;
    preloadKnownImages(engine, "sub", roomImageNames(world, world.rooms.get(index), false));
    queueRoomEvent(engine, index, "enter");
    engine.interaction.pendingAction = false;
    engine.interaction.InfoName.clear();
    sub.active = true;
    sub.shown = true;
}

void closeSubroom(Engine& engine) {
    engine.room.subroom.shown = false;
}

void finishSubroom(Engine& engine) {
    RoomLayer& sub = engine.room.subroom;
    // Keeps a second call from queuing the "exit" block again.
    if (!sub.active) return;
    engine.tick.MenuRoomOpen = false;
    sub.active = false;
    engine.interaction.LastHoverId = kNoHover;
    engine.interaction.HoverId = kNoElement;
    engine.interaction.MouseBlockId = {};
    queueRoomEvent(engine, sub.index, "exit");
}

void unloadSubroomImages(Engine& engine, std::string_view room) {
    World& world = engine.world;
    const int index = findRoom(world, room);
    const RoomLayer& sub = engine.room.subroom;
    if (index < 1 || (sub.active && sub.index == index)) return;
    const Rroom& target = world.rooms.get(index);
    for (const std::string& name : roomImageNames(world, target, false)) {
        // The prefix must match the one openSubroom preloads under, or the pictures would not be
        // found.
        const int image = LookupImage(engine, "sub", name, false);
        if (image >= 1) UnloadImage(engine, image);
    }
    // Without this the frames would still count as resolved to images that are gone.
    forgetFrameImages(world, target);
}

void closeCoinRoom(Engine& engine) {
    engine.room.coin.shown = false;
}

void finishCoinRoom(Engine& engine) {
    RoomLayer& coin = engine.room.coin;
    if (!coin.active) return;
    engine.interaction.CoinOpen = false;
    engine.interaction.CoinPos = {};
    engine.tick.MenuRoomOpen = false;
    coin.active = false;
    queueRoomEvent(engine, coin.index, "exit");
}

void openCoinRoom(Engine& engine, std::string_view room, int fadeMs) {
    RoomLayer& coin = engine.room.coin;
    const int index = findRoom(engine.world, room);
    if (index < 1) {
        coin.index = 1;
        return;
    }
    // Unlike openSubroom, this preloads no pictures and leaves MenuRoomOpen as it is.
    coin.index = index;
    coin.fadeLength = std::max<int32_t>(0, static_cast<int32_t>(roundHalfEven(fadeMs / 20.0)));
    coin.fadeStep = 0;
    coin.shown = true;
    coin.active = true;
    queueRoomEvent(engine, index, "enter");
    engine.interaction.InfoName.clear();
    engine.script.ProbeText.clear();
}

void roomLayerFades(Engine& engine) {
    advanceLayer(engine, engine.room.subroom, finishSubroom);
    advanceLayer(engine, engine.room.coin, finishCoinRoom);
}

}  // namespace qm
