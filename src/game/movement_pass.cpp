#include "game/movement_pass.h"

#include <algorithm>
#include <random>
#include <string>

#include "chars/cell_scripts.h"
#include "chars/character_basics.h"
#include "chars/step_decision.h"
#include "chars/walk_sound.h"
#include "game/engine.h"
#include "script/commands/characters.h"
#include "script/execute.h"
#include "util/numbers.h"
#include "world/lookups.h"

namespace qm {

namespace {

constexpr int kFacingDown = 1;
constexpr int kFacingUp = 2;
constexpr int kFacingRight = 3;
constexpr int kFacingLeft = 4;
// Ticks a turn through a side facing is held.
constexpr int kTurnTicks = 3;
constexpr int kIdleTicks = 1000;
constexpr int kIdleSpread = 249;

// The character moves by exactly the rounded movement of the object it is linked to, in every
// room that holds such an object.
void followLinkedObject(const World& world, Rroomchar& c) {
    for (const auto& [r, room] : world.rooms.records()) {
        if (room.name.empty()) continue;
        const int o = findRoomObject(room, c.linkedto);
        if (o < 1) continue;
        const TPoint2 p = room.objekt.get(o).position;
        const auto x = static_cast<int32_t>(roundHalfEven(p.x));
        if (x != c.linkx) {
            c.position.x += static_cast<float>(x - c.linkx);
            c.linkx = x;
        }
        const auto y = static_cast<int32_t>(roundHalfEven(p.y));
        if (y != c.linky) {
            c.position.y += static_cast<float>(y - c.linky);
            c.linky = y;
        }
    }
}

// Pixels of display offset travelled per tick: smaller characters walk slower; fine-grid cells
// are half as large, so the speed is doubled there to match.
double travelPerTick(const Engine& engine, const Rroomchar& c) {
    const CharacterState& s = engine.characters;
    // A walk speed below 1 is not expected in game data; it walks as 1.
    const int walkspeed = std::max(1, costumeOf(engine.world, c).walkspeed);
    double travel = s.CellSize * c.zoom / walkspeed;
    if (s.CellSize == engine.world.fineGridUnit()) travel *= 2.0;
    if (c.isrunning) travel *= s.RunFactor;
    return travel;
}

// The offset shrinks by `travel` toward 0; what is left over when it reaches 0 is kept in
// `rest` for the next step.
void relaxAxis(float& pixel, float& rest, double travel) {
    const double p = pixel;
    if (p < 0) {
        if (p + travel < 0) {
            pixel = static_cast<float>(p + travel);
        } else {
            rest = static_cast<float>(p + travel);
            pixel = 0.0f;
        }
    } else if (p > 0) {
        if (p - travel > 0) {
            pixel = static_cast<float>(p - travel);
        } else {
            rest = static_cast<float>(p - travel);
            pixel = 0.0f;
        }
    }
}

// Facing from the last step. Each test may override the one before; a reversal turns through
// a side facing held for kTurnTicks.
void faceLastStep(Rroomchar& c) {
    if (c.turndelay == 0) {
        const int dx = c.nextstep.x;
        const int dy = c.nextstep.y;
        auto turn = [&c](int from, int via, int to) {
            if (c.startdirection == from) {
                c.startdirection = static_cast<uint8_t>(via);
                c.turndelay = kTurnTicks;
            } else {
                c.startdirection = static_cast<uint8_t>(to);
            }
        };
        if (dx >= 1) turn(kFacingLeft, kFacingDown, kFacingRight);
        if (dx < 0) turn(kFacingRight, kFacingUp, kFacingLeft);
        if (dy >= dx && dy >= 1) turn(kFacingUp, kFacingLeft, kFacingDown);
        if (dx >= dy && dy < 0) turn(kFacingDown, kFacingRight, kFacingUp);
    }
    if (c.turndelay >= 1) --c.turndelay;
}

// One axis of a step of n cells: the position jumps, the display offset carries the motion.
void stepAxis(float& position, float& pixel, float& rest, int n, double cellSize, Rroomchar& c) {
    if (n == 0) {
        rest = 0.0f;
        return;
    }
    position = static_cast<float>(position + n * cellSize);
    pixel = static_cast<float>(n * cellSize + rest);
    rest = 0.0f;
    if (c.aktionbackup >= 1) c.aktionbackup = 0;  // walking ends a played animation's return
}

void takeStep(Engine& engine, int slot, Rroomchar& c) {
    const double cellSize = engine.characters.CellSize;
    const TPoint step = stepDecision(engine, slot, cellOfPosition(c.position, cellSize), c.walkto);
    c.nextstep = step;
    stepAxis(c.position.x, c.walkpixel.x, c.walkrest.x, step.x, cellSize, c);
    stepAxis(c.position.y, c.walkpixel.y, c.walkrest.y, step.y, cellSize, c);
    if (step.x == 0 && step.y == 0) c.isrunning = false;
}

bool isIdleAnimation(int aktion) {
    return aktion == kIdleAnimation1 || aktion == kIdleAnimation2;
}

// The standing, walking or talking animation for the facing, unless a played animation runs;
// and the walk sound.
void chooseAnimation(Engine& engine, Rroomchar& c, bool moving) {
    if (c.aktionbackup != 0 && !isIdleAnimation(c.aktion)) return;
    const Rcharacter& costume = costumeOf(engine.world, c);
    const bool walks = c.moveable && !c.islinked;
    const int facing = c.startdirection;
    if (moving && walks) {
        c.aktion = facing == kFacingLeft ? (costume.useleft ? 34 : 6) : facing + 3;
    } else if (!(isIdleAnimation(c.aktion) && c.aktionbackup != 0)) {
        c.aktion = facing == kFacingLeft ? (costume.useleft ? 33 : 3) : facing;
    }
    if (c.walksound_on && walks) updateWalkSound(engine, c, moving);
    if (c.speaktime >= 1) {
        int talking = c.aktion + 6;
        if (costume.useleft && facing == kFacingLeft) talking = c.aktion == 33 ? 35 : 36;
        if (animationExists(costume, talking)) c.aktion = talking;
    }
}

// Idle: a character standing outside cutscenes and text scenes plays its idle animation after
// 1000 to 1249 ticks, every fifth time the second one.
void idleCountdown(Engine& engine, Rroomchar& c) {
    if (engine.script.cutmode.incutscene || engine.world.textmode.intextscene ||
        engine.tick.ScreenState != ScreenState::voll) {
        c.boredcount1 = kIdleTicks;
    }
    if (c.aktion < 4 && c.boredcount1 >= 1) --c.boredcount1;
    if (c.hasbored && c.boredcount1 == 1) c.lookto = kFacingDown;  // turn to the front first
    const bool due = c.boredcount1 == 0 && c.lookto == kNoLookTo;
    if (due) {
        const int animation = c.boredcount2 % 5 == 0 ? -2 : -3;
        ++c.boredcount2;
        // The character is named as a script would name it: the first of that name.
        const int slot = c.instance == "none" ? -1 : activeCharacterSlot(engine.world, c.instance);
        commands::setChar(engine, slot, animation);
    }
    if (due || c.aktion >= 4) {
        c.boredcount1 =
            kIdleTicks + std::uniform_int_distribution<int>(0, kIdleSpread)(engine.random);
    }
}

// Turns a standing character toward its pending facing, through a side facing on a reversal.
void turnToPendingFacing(Rroomchar& c) {
    struct Turn {
        int reverse;  // the facing opposite the target
        int via;      // the side facing turned through
    };
    // Indexed by the target facing 1..4.
    static constexpr Turn kTurns[] = {{0, 0},
                                      {kFacingUp, kFacingLeft},
                                      {kFacingDown, kFacingRight},
                                      {kFacingLeft, kFacingUp},
                                      {kFacingRight, kFacingDown}};
    const int target = c.lookto;
    if (target < 1 || target > 4) return;
    if (c.startdirection == kTurns[target].reverse) {
        c.startdirection = static_cast<uint8_t>(kTurns[target].via);
        c.turndelay = kTurnTicks;
    } else {
        c.startdirection = static_cast<uint8_t>(target);
        c.lookto = kNoLookTo;
    }
}

// A standing character with no pending facing releases the waits it holds.
void releaseWaits(Engine& engine, Rroomchar& c) {
    WaitCounters& w = engine.script.waits;
    auto release = [](int32_t& counter, bool& flag) {
        if (counter == -1 && flag) {
            counter = 0;
            flag = false;
        }
    };
    release(w.general, c.dowait);
    release(w.main, c.dowait4);
    release(w.loop1, c.dowait2);
    release(w.loop2, c.dowait3);
    for (int k = 1; k <= kMaxFunctionSlots; ++k)
        release(engine.script.functions[k].warten, c.dowait5[k]);
}

void moveCharacter(Engine& engine, int slot, Rroomchar& c) {
    World& world = engine.world;
    CharacterState& s = engine.characters;
    selectCellSizeOfRoom(engine, c.iswhere);
    if (c.islinked) followLinkedObject(world, c);
    if (c.charzoom_ist < c.charzoom_soll) ++c.charzoom_ist;
    if (c.charzoom_ist > c.charzoom_soll) --c.charzoom_ist;

    const double travel = travelPerTick(engine, c);
    relaxAxis(c.walkpixel.x, c.walkrest.x, travel);
    relaxAxis(c.walkpixel.y, c.walkrest.y, travel);
    faceLastStep(c);

    const TPoint drawn =
        cellOfPoint(c.position.x, c.position.y, c.walkpixel.x, c.walkpixel.y, s.CellSize);
    if (drawn != c.lastpos) {
        cellScriptTrigger(engine, slot, drawn);
        c.lastpos = drawn;
    }

    if (c.moveable && !c.islinked && c.walkpixel.x == 0.0f && c.walkpixel.y == 0.0f)
        takeStep(engine, slot, c);

    const bool moving = c.walkpixel.x != 0.0f || c.walkpixel.y != 0.0f || drawn != c.walkto;
    chooseAnimation(engine, c, moving);
    idleCountdown(engine, c);

    if (c.turndelay == 0 && stands(c) && !c.lookbackup.empty()) {
        const std::string command = c.lookbackup;
        runInActionContext(engine, command);
        c.lookbackup.clear();
    }
    if (c.turndelay == 0 && stands(c)) turnToPendingFacing(c);
    if (stands(c) && c.lookto == kNoLookTo) releaseWaits(engine, c);
}

}  // namespace

void characterMovement(Engine& engine) {
    World& world = engine.world;
    const int last = std::min(kMaxActiveCharacters, world.chars.extent());
    for (int slot = 1; slot <= last; ++slot) {
        const Rroomchar* stored = world.chars.stored(slot);
        if (!stored || stored->instance.empty()) continue;
        moveCharacter(engine, slot, world.chars[slot]);
    }
}

}  // namespace qm
