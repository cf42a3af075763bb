#include "script/value_store.h"

#include <utility>

#include "game/engine.h"
#include "world/lookups.h"

namespace qm {

namespace {

Rgameint* fromRecent(Engine& engine, std::string_view name) {
    Table<Rgameint, kMaxGameInts>& values = engine.world.gameints;
    Rgameint* found = nullptr;
    if (name.empty()) return nullptr;
    std::as_const(engine.script.recent).findNewestNamed(name, [&](const Rrecentnum& r) {
        Rgameint* v = values.at(r.pos);
        if (!v || v->name != name) return false;
        found = v;
        return true;
    });
    return found;
}

const auto kName = [](const auto& r) -> const std::string& { return r.name; };

int findGameIntCached(World& world, std::string_view name) {
    return world.gameintNames.find(world.gameints, name, kName);
}

}  // namespace

Rgameint* findVariable(Engine& engine, std::string_view name) {
    int i = findGameIntCached(engine.world, name);
    return i < 1 ? nullptr : engine.world.gameints.at(i);
}

Rgameint* findOrCreateVariable(Engine& engine, std::string_view name) {
    // Refused before any search, so no record is taken for a variable without a name.
    if (name.empty()) return nullptr;
    if (Rgameint* v = findVariable(engine, name)) return v;
    int free = firstFreeGameInt(engine.world);
    if (free < 1) return nullptr;
    Rgameint* v = engine.world.gameints.at(free);
    v->name = std::string(name);
    engine.world.gameintNames.remember(name, free);
    return v;
}

Rgameint* findNumberVariable(Engine& engine, std::string_view name) {
    if (Rgameint* v = fromRecent(engine, name)) return v;
    int i = findGameIntCached(engine.world, name);
    if (i < 1) return nullptr;
    engine.script.recent.enter(name, i);
    return engine.world.gameints.at(i);
}

Rgameint* findOrCreateNumberVariable(Engine& engine, std::string_view name) {
    if (name.empty()) return nullptr;
    // This call already enters a variable it finds into the recent entries; only a newly created
    // one needs that done below.
    if (Rgameint* v = findNumberVariable(engine, name)) return v;
    int free = firstFreeGameInt(engine.world);
    if (free < 1) return nullptr;
    Rgameint* v = engine.world.gameints.at(free);
    v->name = std::string(name);
    engine.world.gameintNames.remember(name, free);
    engine.script.recent.enter(name, free);
    return v;
}

RGamebool* findOrCreateBool(Engine& engine, std::string_view name) {
    World& world = engine.world;
    int i = world.gameboolNames.find(world.gamebools, name, kName);
    if (i < 1) {
        if (name.empty()) return nullptr;
        i = firstFreeGameBool(world);
        if (i < 1) return nullptr;
        world.gamebools.at(i)->name = std::string(name);
        world.gameboolNames.remember(name, i);
    }
    return engine.world.gamebools.at(i);
}

}  // namespace qm
