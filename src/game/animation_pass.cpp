#include "game/animation_pass.h"

#include <algorithm>
#include <string>

#include "chars/character_basics.h"
#include "game/engine.h"
#include "script/execute.h"
#include "util/numbers.h"

namespace qm {

namespace {

// The next animation from the queue; the queue moves up by one.
int popQueue(Rroomchar& c) {
    auto& queue = c.zustandspeicher;
    const int next = queue[1];
    for (int i = 1; i < kStateQueue; ++i)
        queue[i] = queue[i + 1];
    queue[kStateQueue] = 0;
    return next;
}

void restart(Rroomchar& c, int animation) {
    c.anistep[animation] = 1;
    c.anipos[animation] = 1;
}

void advance(Engine& engine, Rroomchar& c) {
    const World& world = engine.world;
    const Rcharacter& costume = costumeOf(world, c);
    const int shown = c.aktion;
    int delay = costume.animspeed[shown];
    if (c.isrunning) {
        delay = static_cast<int>(roundHalfEven(delay / engine.characters.RunFactor));
    }

    if (c.anistep[shown] < delay) {
        ++c.anistep[shown];
    } else {
        if (c.anipos[shown] < costume.ani_count[shown]) {
            ++c.anipos[shown];
            c.anistep[shown] = 1;
        } else {
            if (c.zustandspeicher[1] != 0) {
                c.aktion = popQueue(c);
                restart(c, c.aktion);
            } else if (c.aktionbackup >= 1) {
                c.aktion = c.aktionbackup;
                c.aktionbackup = 0;
            }
            restart(c, shown);
        }
        c.doscriptline = true;
    }

    if (c.doscriptline) {
        c.doscriptline = false;
        const Rroom* current = world.rooms.stored(world.globals.currentRoom);
        if (current && !current->name.empty() && c.iswhere == current->name) {
            // The frame script runs directly; it may change this character.
            const std::string script = costume.frame(c.aktion, c.anipos[c.aktion]).skriptzeile;
            if (!script.empty()) runInActionContext(engine, script);
        }
    }

    // The mirror partner keeps the reflection in a mirror shape animated.
    const int mirror = mirrorAnimation(costume, shown, c.speaktime >= 1);
    if (mirror == c.aktion) return;
    if (c.anistep[mirror] < delay) {
        ++c.anistep[mirror];
    } else if (c.anipos[mirror] < costume.ani_count[mirror]) {
        ++c.anipos[mirror];
        c.anistep[mirror] = 1;
    } else {
        restart(c, mirror);
    }
}

}  // namespace

void characterAnimation(Engine& engine) {
    World& world = engine.world;
    const int last = std::min(kMaxActiveCharacters, world.chars.extent());
    for (int slot = 1; slot <= last; ++slot) {
        const Rroomchar* stored = world.chars.stored(slot);
        if (!stored || stored->instance.empty()) continue;
        advance(engine, world.chars[slot]);
    }
}

}  // namespace qm
