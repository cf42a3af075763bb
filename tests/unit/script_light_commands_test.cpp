/*
 * Runs script commands for light, alpha, screen change and taskbar transparency through
 * ExecuteCommand and reads the result straight from the engine. Lights and alphas come in pairs: a
 * command moves the target at once, and the current value either jumps with it or, in a fading
 * mode, follows by up to 7 per call of lightFadesStep. A fade therefore shows nothing until the
 * test makes that call itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "game/engine.h"
#include "game/light_fades.h"
#include "script/execute.h"

namespace qm {
namespace {

using Rgb = std::array<int, 3>;

// Leaves out element 0, since the channels sit at 1 to 3, and widens them to int. That lets
// objects, characters and rooms be compared with one type although they store different ranges.
template <class Channels>
Rgb rgb(const Channels& c) {
    return {c[1], c[2], c[3]};
}

// Two rooms, "hall" and "attic", each with a lamp and a candle (the hall has a second lamp),
// the group "lights" of lamp and candle, and the characters "hero" (slot 1, the focus) and
// "ghost" (slot 2).
class LightCommands : public testing::Test {
  protected:
    void SetUp() override {
        World& w = engine->world;
        w.rooms[1].name = "hall";
        w.rooms[2].name = "attic";
        for (int r : {1, 2}) {
            w.rooms[r].objekt[1].instance = "lamp";
            w.rooms[r].objekt[2].instance = "candle";
        }
        w.rooms[1].objekt[3].instance = "lamp";
        w.groups[1].name = "lights";
        w.groups[1].objs[1] = "lamp";
        w.groups[1].objs[2] = "candle";
        w.chars[1].instance = "hero";
        w.chars[2].instance = "ghost";
        // The focus character and the current room are what "self" falls back to in the character
        // and room commands.
        w.globals.focusCharacter = "hero";
        w.globals.currentRoom = 1;
        // Room light does not fade while the state is leer, so the tests start from another one.
        engine->tick.ScreenState = ScreenState::voll;
    }

    void run(const std::string& command) { ExecuteCommand(*engine, command); }
    Rroomobj& object(int room, int slot) { return engine->world.rooms[room].objekt[slot]; }
    Rroomchar& character(int slot) { return engine->world.chars[slot]; }

    // googletest builds a new fixture for each test, so every test gets its own engine; the
    // references from object() and character() point into it.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// From 100 the target is 120. Two ticks give 107 and 114; a third full step would reach 121, so it
// stops at 120, and the fourth tick shows that it stays there.
TEST_F(LightCommands, ObjectLightFadesTowardARelativeTargetBySevenPerTick) {
    Rroomobj& lamp = object(1, 1);
    lamp.lightsoll.fill(100);
    lamp.lightist.fill(100);
    run("setobjlight (lamp; +20; +20; +20; fade)");
    EXPECT_EQ(rgb(lamp.lightsoll), (Rgb{120, 120, 120}));
    EXPECT_EQ(rgb(lamp.lightist), (Rgb{100, 100, 100})) << "not yet";
    for (int expected : {107, 114, 120, 120}) {
        lightFadesStep(*engine);
        EXPECT_EQ(rgb(lamp.lightist), (Rgb{expected, expected, expected}));
    }
}

TEST_F(LightCommands, ModesSetAtOnceOrFade) {
    struct Case {
        const char* mode;
        bool fades;
    } cases[] = {{"", false}, {"; fade", true}, {"; TRUE", true}, {"; slow", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Rroomobj& lamp = object(1, 1);
        // All rows share one lamp, and the row before left its target at 50, so both values go
        // back to 255 first.
        lamp.alphasoll = lamp.alphaist = 255;
        run(std::string("setobjalpha (lamp; 50") + c.mode + ")");
        EXPECT_EQ(lamp.alphasoll, 50);
        EXPECT_EQ(lamp.alphaist, c.fades ? 255 : 50);
    }
}

// The group is stored as "lights" and called as "Lights", so the name matches regardless of case.
TEST_F(LightCommands, GroupsChangeTheFirstObjectOfEachMemberInEveryRoom) {
    run("setobjalpha (Lights; 40)");
    for (int room : {1, 2}) {
        EXPECT_EQ(object(room, 1).alphaist, 40) << "lamp in room " << room;
        EXPECT_EQ(object(room, 2).alphaist, 40) << "candle in room " << room;
    }
    EXPECT_EQ(object(1, 3).alphaist, 255) << "the hall's second lamp";

    // Object light keeps 300 as it is, while alpha below is cut to a byte: 300 & 0xFF is 44.
    run("setobjlight (candle; 10; 20; 300)");
    EXPECT_EQ(rgb(object(2, 2).lightist), (Rgb{10, 20, 300})) << "kept as given";
    EXPECT_EQ(rgb(object(1, 1).lightist), (Rgb{255, 255, 255}));

    run("setobjalpha (nothing; 0)");  // unknown: nothing happens
    run("setobjalpha (lamp; 300)");
    EXPECT_EQ(object(2, 1).alphaist, 300 & 0xFF) << "bytes, not percent";
}

// A SelfChar of 2 picks the ghost, while -1 falls back to the focus character, the hero in slot 1.
TEST_F(LightCommands, SelfIsTheScriptsCharacterOrTheFocus) {
    struct Case {
        const char* what;
        int selfChar;
        int changed;
    } cases[] = {{"from the ghost's script", 2, 2}, {"from a room script", -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        character(1).alphasoll = character(1).alphaist = 255;
        character(2).alphasoll = character(2).alphaist = 255;
        engine->script.SelfChar = c.selfChar;
        run("setcharalpha (self; 50)");
        EXPECT_EQ(character(c.changed).alphaist, 50);
        // With slots 1 and 2, 3 minus the changed slot is the other one, which must keep its
        // alpha.
        EXPECT_EQ(character(3 - c.changed).alphaist, 255);
    }
    // The last row left the hero at 50. With the focus on "none" neither command finds a
    // character, so that 50 has to survive both.
    engine->script.SelfChar = -1;
    engine->world.globals.focusCharacter = "none";
    run("setcharalpha (self; 10)");
    run("setcharalpha (none; 10)");
    EXPECT_EQ(character(1).alphaist, 50);

    // A sign makes a field relative to the target (255): -1 gives 254, +5 gives 260.
    run("setcharlight (ghost; 300; -1; +5; fade)");
    EXPECT_EQ(rgb(character(2).lightsoll), (Rgb{300 & 0xFF, 254, 260 & 0xFF})) << "low 8 bits";
}

TEST_F(LightCommands, RoomLightOfSelfAndByName) {
    Rroom& hall = engine->world.rooms[1];
    // Relative fields start from the default of 255: +10 gives 265 and -300 gives -45. Rooms keep
    // such values whole, where characters keep only the low 8 bits.
    run("setlight (self; 100; +10; -300)");
    EXPECT_EQ(rgb(hall.light), (Rgb{100, 265, -45})) << "stored as given";
    EXPECT_EQ(rgb(hall.lightist), rgb(hall.light));

    run("setlight (Attic; 0; 0; 0; fade)");
    const Rroom& attic = engine->world.rooms[2];
    EXPECT_EQ(rgb(attic.light), (Rgb{0, 0, 0}));
    EXPECT_EQ(rgb(attic.lightist), (Rgb{255, 255, 255}));

    engine->world.globals.currentRoom = -1;
    run("setlight (self; 1; 1; 1)");  // no room: nothing happens
    // Still the 100 from the first command of this test.
    EXPECT_EQ(hall.light[1], 100);
}

// Both fades start at 255, and one step brings a value to 248. The room misses the step made under
// leer and takes its first one under fadein, while the hero's alpha moves in either state.
TEST_F(LightCommands, RoomLightRestsWhileTheScreenIsEmpty) {
    Rroom& hall = engine->world.rooms[1];
    run("setlight (hall; 0; 0; 0; fade)");
    run("setcharalpha (hero; 0; fade)");
    engine->tick.ScreenState = ScreenState::leer;
    lightFadesStep(*engine);
    EXPECT_EQ(hall.lightist[1], 255);
    EXPECT_EQ(character(1).alphaist, 248) << "characters fade on";
    engine->tick.ScreenState = ScreenState::fadein;
    lightFadesStep(*engine);
    EXPECT_EQ(hall.lightist[1], 248);
}

TEST_F(LightCommands, ScreenChangeByNameOrDigit) {
    struct Case {
        const char* argument;
        int type;  // -1: the type stays
    } cases[] = {{"2", 2},  {"rectangle", 2}, {"Blend", 6}, {"7", 7},  {"0", 0},    {"rect", -1},
                 {"8", -1}, {"", -1},         {"22", -1},   {"x", -1}, {"clock", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // No row sets type 3 or -1, so finding them afterwards proves that the argument was
        // refused. An accepted argument is written to both fields.
        engine->room.ScreenChangeType = 3;
        engine->room.savedChangeType = -1;
        run(std::string("setscreenchange (") + c.argument + ")");
        EXPECT_EQ(engine->room.ScreenChangeType, c.type < 0 ? 3 : c.type);
        EXPECT_EQ(engine->room.savedChangeType, c.type < 0 ? -1 : c.type);
    }
}

// The rounding applies to the transparent part, which is then taken from 255. For 50 that is
// 127.5, rounded to 128, leaving 127; for 30 it is 76.5, rounded to 76, leaving 179. Rounding the
// opacity itself would give 128 and 178.
TEST_F(LightCommands, TransparencyRoundsHalvesToEven) {
    struct Case {
        const char* argument;
        uint8_t opacity;
    } cases[] = {{"50", 127}, {"10", 229}, {"30", 179}, {"0", 255}, {"100", 0}, {"25*2", 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        run(std::string("settransparency (") + c.argument + ")");
        EXPECT_EQ(engine->world.settings.taskbarOpacity, c.opacity);
        // The opacity goes in the top byte above white. It is widened to 32 bits unsigned before
        // the shift, because a uint8_t would be promoted to signed int and 255 << 24 does not fit
        // there.
        EXPECT_EQ(engine->world.settings.taskbarColour, (uint32_t{c.opacity} << 24) | 0xFFFFFF);
    }
}

}  // namespace
}  // namespace qm
