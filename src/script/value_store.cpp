#include "script/value_store.h"

#include <algorithm>

#include "game/engine.h"
#include "world/lookups.h"

namespace qm {

namespace {

// Puts a name first in the recently-set cache; the oldest entry drops out.
void enterRecent(Engine& engine, std::string_view name, int pos) {
    auto& recent = engine.script.recent;
    std::move_backward(recent.begin(), recent.end() - 1, recent.end());
    recent.front() = {std::string(name), pos};
}

Rgameint* fromRecent(Engine& engine, std::string_view name) {
    for (const Rrecentnum& r : engine.script.recent) {
        if (r.name.empty() || r.name != name) continue;
        Rgameint* v = engine.world.gameints.at(r.pos);
        if (v && v->name == name) return v;
    }
    return nullptr;
}

}  // namespace

Rgameint* findVariable(Engine& engine, std::string_view name) {
    int i = findGameInt(engine.world, name);
    return i < 1 ? nullptr : engine.world.gameints.at(i);
}

Rgameint* findOrCreateVariable(Engine& engine, std::string_view name) {
    if (name.empty()) return nullptr;
    if (Rgameint* v = findVariable(engine, name)) return v;
    int free = firstFreeGameInt(engine.world);
    if (free < 1) return nullptr;
    Rgameint* v = engine.world.gameints.at(free);
    v->name = std::string(name);
    return v;
}

Rgameint* findNumberVariable(Engine& engine, std::string_view name) {
    if (Rgameint* v = fromRecent(engine, name)) return v;
    int i = findGameInt(engine.world, name);
    if (i < 1) return nullptr;
    enterRecent(engine, name, i);
    return engine.world.gameints.at(i);
}

Rgameint* findOrCreateNumberVariable(Engine& engine, std::string_view name) {
    if (name.empty()) return nullptr;
    if (Rgameint* v = findNumberVariable(engine, name)) return v;
    int free = firstFreeGameInt(engine.world);
    if (free < 1) return nullptr;
    Rgameint* v = engine.world.gameints.at(free);
    v->name = std::string(name);
    enterRecent(engine, name, free);
    return v;
}

RGamebool* findOrCreateBool(Engine& engine, std::string_view name) {
    int i = findGameBool(engine.world, name);
    if (i < 1) {
        if (name.empty()) return nullptr;
        i = firstFreeGameBool(engine.world);
        if (i < 1) return nullptr;
        engine.world.gamebools.at(i)->name = std::string(name);
    }
    return engine.world.gamebools.at(i);
}

}  // namespace qm
