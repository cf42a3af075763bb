#pragma once

// A small world for the character tests: a 640 x 480 game (coarse cells of 20 pixels, fine
// cells of 10), rooms with open walkmaps, costumes and characters placed in cells, and the
// character steps of the main tick.

#include <memory>
#include <string>

#include "chars/character_steps.h"
#include "game/engine.h"
#include "world/lookups.h"

namespace qm::test {

struct CharWorld {
    CharWorld() {
        engine->world.globals.GameWidth = 640;
        engine->world.globals.GameHeight = 480;
        engine->tick.ScreenState = ScreenState::voll;
    }

    // A room whose walkmap is free everywhere.
    int addRoom(const std::string& name, bool fine = false) {
        const int index = ++rooms;
        Rroom& room = engine->world.rooms[index];
        room.name = name;
        room.doppelwalkmap = fine;
        for (int y = 1; y <= Walkmap::kHeight; ++y) {
            for (int x = 1; x <= Walkmap::kWidth; ++x)
                room.walkmap.setBlocked(x, y, false);
        }
        return index;
    }

    // A costume with one-frame animations 1 to 12 (standing, walking, talking).
    int addLook(const std::string& name, int walkspeed = 4) {
        const int index = ++looks;
        Rcharacter& look = engine->world.looks[index];
        look.name = name;
        look.walkspeed = walkspeed;
        for (int anim = 1; anim <= 12; ++anim)
            setAnimation(index, anim, 1, 1);
        return index;
    }

    // Gives animation `anim` of costume `look` `frames` frames shown `speed` ticks each.
    void setAnimation(int look, int anim, int frames, int speed) {
        Rcharacter& costume = engine->world.looks[look];
        for (int f = 1; f <= frames; ++f)
            costume.frame.at(anim, f)->image1 = "img" + std::to_string(anim);
        costume.ani_count[anim] = static_cast<uint8_t>(frames);
        costume.animspeed[anim] = static_cast<uint8_t>(speed);
    }

    // A character standing at the centre of `cell` of `room`, facing `facing`.
    int addCharacter(const std::string& name, int look, const std::string& room, TPoint cell,
                     int facing = 1, int slot = 0) {
        if (slot == 0) slot = ++characters;
        Rroomchar& c = engine->world.chars[slot];
        c.instance = name;
        c.source = engine->world.looks.get(look).name;
        c.sourcenum = look;
        c.iswhere = room;
        const int r = findRoom(engine->world, room);
        const double size = r > 0 ? walkmapCellSize(engine->world.rooms.get(r), 480) : 20.0;
        c.position = {static_cast<float>(cell.x * size - size / 2),
                      static_cast<float>(cell.y * size - size / 2)};
        c.walkto = cell;
        c.lastpos = cell;
        c.moveable = true;
        c.startdirection = static_cast<uint8_t>(facing);
        c.aktion = startAktion(facing);
        return slot;
    }

    void show(int room) { engine->world.globals.currentRoom = room; }

    // The character steps of `count` main ticks.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            selectCellSize(*engine);
            speechCountdownPass(*engine);
            characterMovementPass(*engine);
            characterAnimationPass(*engine);
        }
    }

    Rroomchar& ch(int slot) { return engine->world.chars[slot]; }
    TPoint cell(int slot) {
        return cellOfPoint(ch(slot).position.x, ch(slot).position.y, 0, 0,
                           engine->characters.CellSize);
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    int rooms = 0;
    int looks = 0;
    int characters = 0;
};

}  // namespace qm::test
