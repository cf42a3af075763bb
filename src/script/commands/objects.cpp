#include "script/commands/objects.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chars/character_basics.h"
#include "game/engine.h"
#include "game/object_moves.h"
#include "game/object_rules.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "script/wait_counter.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm::commands {

namespace {

constexpr int kFirstQueuedField = 3;  // F3..F12 are the states played after the first
constexpr int kLastQueuedField = 12;
constexpr int32_t kNoGroupPosition = 9999;
constexpr uint8_t kNoObjectState = 255;  // an unused entry of an object's state queue
constexpr uint8_t kNoItemState = 0;      // an unused entry of an item's state queue
constexpr int kPickupFront = 15;         // played when facing down
constexpr int kPickupSide = 16;          // played when facing right or left

std::string nameArgument(Engine& engine, const Command& command, int n) {
    return lowerAscii(Expand(engine, ArgField(command.args, n)));
}

// The states of F3..F12 that are given, in order. Each is evaluated with CurrentReal as it is.
std::vector<int> queuedStates(Engine& engine, const Command& command) {
    std::vector<int> states;
    for (int n = kFirstQueuedField; n <= kLastQueuedField; ++n) {
        const std::string field = ArgField(command.args, n);
        if (field.empty()) continue;
        if (const std::optional<int> value = evaluateNumber(engine, field))
            states.push_back(*value);
    }
    return states;
}

// Plays `states` after the current one: while a cutscene is skipped the last of them is shown at
// once; otherwise they fill the state queue from its first entry.
template <class Queue>
void queueStates(const std::vector<int>& states, bool skipping, int32_t& zustand, Queue& queue) {
    int entry = 1;
    for (int state : states) {
        if (skipping) {
            zustand = state;
        } else if (entry <= Queue::kSize) {
            queue[entry++] = static_cast<uint8_t>(state);
        }
    }
}

// The group's origin and member positions from the objects as they stand now.
void measureGroup(World& world, RGroup& group) {
    TPoint origin{kNoGroupPosition, kNoGroupPosition};
    Array1<TPoint, kMaxGroupMembers> positions =
        Array1<TPoint, kMaxGroupMembers>::filled({kNoGroupPosition, kNoGroupPosition});
    for (int m = 1; m <= kMaxGroupMembers && !group.objs[m].empty(); ++m) {
        for (const PlacedObject& placed : firstObjectsNamed(world, group.objs[m])) {
            const Rroomobj* o = placed.object;
            const TPoint p{static_cast<int32_t>(roundHalfEven(o->position.x)),
                           static_cast<int32_t>(roundHalfEven(o->position.y))};
            positions[m] = p;
            origin.x = std::min(origin.x, p.x);
            origin.y = std::min(origin.y, p.y);
        }
    }
    for (int m = 1; m <= kMaxGroupMembers; ++m)
        group.objxy[m] = {positions[m].x - origin.x, positions[m].y - origin.y};
}

// Removes every object of that name from the room for good: their slots become free.
void removeObjects(Rroom& room, const std::string& name) {
    for (auto [o, object] : room.objekt.records()) {
        if (object.instance == name) object.instance.clear();
    }
}

// A target coordinate of moveobj: relative to `current` when the field starts with a sign, else
// absolute plus the member's group offset.
std::optional<int32_t> moveCoordinate(Engine& engine, const std::string& field, int32_t current,
                                      int32_t offset) {
    engine.script.CurrentReal = current;
    const std::optional<int> value = evaluateNumber(engine, field);
    if (!value) return std::nullopt;
    const bool relative = field.starts_with('+') || field.starts_with('-');
    return relative ? *value : *value + offset;
}

}  // namespace

void group(Engine& engine, const Command& command) {
    World& world = engine.world;
    const std::string name = nameArgument(engine, command, 1);
    int g = findGroup(world, name);
    if (g < 1) g = firstFreeGroup(world);
    if (g < 1) g = 1;  // a full table gives up its first group
    RGroup& grp = world.groups[g];
    grp.name = name;
    grp.objs.fill({});
    grp.objxy.fill({});
    for (int m = 1; m <= kMaxGroupMembers; ++m) {
        std::string member = nameArgument(engine, command, m + 1);
        if (member.empty()) break;
        grp.objs[m] = std::move(member);
    }
    measureGroup(world, grp);
}

void moveobj(Engine& engine, const Command& command) {
    World& world = engine.world;
    const bool skipping = skipInProgress(engine);
    const std::string fx = ArgField(command.args, 2);
    const std::string fy = ArgField(command.args, 3);
    const std::string speed = Expand(engine, ArgField(command.args, 4));
    std::optional<int32_t> ticks;
    for (const ObjectTarget& target :
         objectTargets(world, nameArgument(engine, command, 1), true)) {
        for (const PlacedObject& placed : firstObjectsNamed(world, target.name)) {
            Rroomobj* o = placed.object;
            const std::optional<int32_t> x = moveCoordinate(engine, fx, o->sollpos.x, target.dx);
            const std::optional<int32_t> y = moveCoordinate(engine, fy, o->sollpos.y, target.dy);
            if (!x || !y) continue;
            o->sollpos = {*x, *y};
            const MovePlan plan = planMove(o->position, o->sollpos, speed, skipping);
            o->movetime = plan.movetime;
            o->movespeed = plan.movespeed;
            o->speedxy = plan.speedxy;
            // The script goes on when the longest of the moves has ended.
            ticks = std::max(ticks.value_or(0), plan.ticks);
        }
    }
    if (ticks && !skipping && lowerAscii(ArgField(command.args, 5)) == "wait")
        setWaitOfRunningStream(engine, *ticks);
}

void setobj(Engine& engine, const Command& command) {
    World& world = engine.world;
    const bool skipping = skipInProgress(engine);
    const std::string state = ArgField(command.args, 2);
    const bool isRemoval = trimBlanks(Expand(engine, state)) == "-1";
    for (const ObjectTarget& target :
         objectTargets(world, nameArgument(engine, command, 1), true)) {
        for (const PlacedObject& placed : firstObjectsNamed(world, target.name)) {
            Rroomobj* o = placed.object;
            engine.script.CurrentReal = o->zustand;
            // "-1" as written removes the object; it is not one state less.
            const std::optional<int> value =
                isRemoval ? std::optional<int>(-1) : evaluateNumber(engine, state);
            if (!value) continue;
            if (*value > kObjectStates) return;
            if (*value == -1) {
                removeObjects(*placed.room, target.name);
                continue;
            }
            o->inst_zustand = -1;
            o->zustand_speicher.fill(kNoObjectState);
            o->ani_step.fill(1);
            o->ani_pos.fill(1);
            o->doscriptline = true;
            o->zustand = *value;
            queueStates(queuedStates(engine, command), skipping, o->zustand, o->zustand_speicher);
        }
    }
}

void instobj(Engine& engine, const Command& command) {
    if (skipInProgress(engine)) return;
    World& world = engine.world;
    const std::string state = ArgField(command.args, 2);
    for (Rroomobj* o : objectsNamed(world, nameArgument(engine, command, 1))) {
        engine.script.CurrentReal = o->zustand;
        const std::optional<int> value = evaluateNumber(engine, state);
        // Only states an object can show; the mouse restores inst_zustand later.
        if (!value || *value < 0 || *value > kObjectStates) continue;
        if (o->inst_zustand == -1) o->inst_zustand = o->zustand;
        o->zustand = *value;
        o->zustand_speicher.fill(kNoObjectState);
        queueStates(queuedStates(engine, command), false, o->zustand, o->zustand_speicher);
    }
}

void setitem(Engine& engine, const Command& command) {
    World& world = engine.world;
    std::string name = nameArgument(engine, command, 1);
    if (name == "givelink") name = engine.interaction.GiveItem;
    const int i = findItem(world, name);
    if (i < 1) return;
    RItem& item = world.items[i];
    item.ani_step.fill(1);
    item.ani_pos.fill(1);
    item.zustand_speicher.fill(kNoItemState);
    item.doscriptline = true;
    engine.script.CurrentReal = item.zustand;
    const std::optional<int> value = evaluateNumber(engine, ArgField(command.args, 2));
    // 0 keeps the state; an item has no state outside 1..10 to show.
    if (value && *value >= 1 && *value <= kItemStates) item.zustand = *value;
    queueStates(queuedStates(engine, command), skipInProgress(engine), item.zustand,
                item.zustand_speicher);
}

void pickup(Engine& engine, const Command& command) {
    if (skipInProgress(engine)) return;
    World& world = engine.world;
    const std::string name = characterArgument(engine, ArgField(command.args, 1));
    if (name.empty() || name == "none") return;
    const int slot = activeCharacterSlot(world, name);
    if (slot < 1) return;
    Rroomchar& c = world.chars[slot];
    const Rcharacter& costume = costumeOf(world, c);
    int animation = 0;
    if (c.startdirection == 1 && animationExists(costume, kPickupFront)) animation = kPickupFront;
    if (c.startdirection > 2 && animationExists(costume, kPickupSide)) animation = kPickupSide;
    if (animation == 0) return;
    c.aktionbackup = c.aktion;
    c.aktion = animation;
    // The animation plays from its first frame, whatever an earlier pick-up left behind.
    c.anistep[animation] = 1;
    c.anipos[animation] = 1;
    c.doscriptline = true;
}

}  // namespace qm::commands
