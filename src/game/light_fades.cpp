/*
 * Advances the current light and transparency values of characters, rooms and objects by one tick.
 * lightFadesStep walks the records and passes each value with its target through fadeToward;
 * targets are only read.
 */
#include "game/light_fades.h"

#include "game/engine.h"

namespace qm {

namespace {

// A fade from 0 to 255 takes 37 ticks: 36 steps reach 252 and the last lands on 255.
constexpr int32_t kFadeStep = 7;

template <class Value>
void fade(Value& current, Value target) {
    // The sum is formed in int32_t, so a narrower Value cannot wrap on the way; the result never
    // passes the target and fits again.
    current = static_cast<Value>(fadeToward(current, target));
}

template <class Channels>
void fadeChannels(Channels& current, const Channels& target) {
    // The channels are indexed from 1.
    for (int c = 1; c <= 3; ++c)
        fade(current[c], target[c]);
}

}  // namespace

int32_t fadeToward(int32_t current, int32_t target) {
    if (current < target) return current + kFadeStep >= target ? target : current + kFadeStep;
    if (current > target) return target >= current - kFadeStep ? target : current - kFadeStep;
    return current;
}

void lightFadesStep(Engine& engine) {
    World& world = engine.world;
    const auto inUse = [](const Rroomchar& ch) { return !ch.instance.empty(); };
    for (auto [c, ch] : world.chars.records()) {
        if (c > kMaxActiveCharacters) break;
        if (inUse(ch)) fadeChannels(ch.lightist, ch.lightsoll);
    }
    const int current = world.globals.currentRoom;
    // An empty screen holds back only the room's own light; the objects below fade regardless.
    if (engine.tick.ScreenState != ScreenState::leer && world.rooms.stored(current)) {
        Rroom& room = world.rooms[current];
        fadeChannels(room.lightist, room.light);
    }
    for (auto [r, room] : world.rooms.records()) {
        for (auto [o, object] : room.objekt.records()) {
            if (object.instance.empty()) continue;
            fadeChannels(object.lightist, object.lightsoll);
            fade(object.alphaist, object.alphasoll);
        }
    }
    for (auto [c, ch] : world.chars.records()) {
        if (c > kMaxActiveCharacters) break;
        if (inUse(ch)) fade(ch.alphaist, ch.alphasoll);
    }
}

}  // namespace qm
