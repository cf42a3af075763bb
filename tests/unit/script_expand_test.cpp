/*
 * Checks how bracketed names in script text are replaced by variable values and by built-in values
 * such as positions, clock parts and gamepad axes. The full form takes a flag that picks the real
 * or the whole value of a variable, and it expands one inner bracket level first. The simple form
 * knows fewer names and has no default for unknown ones. Two further groups test the number
 * formatting and the calendar used by scripts. The fixtures fill a fresh Engine for each test, and
 * the expansions read their values from it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/engine.h"
#include "script/calendar.h"
#include "script/expand.h"
#include "script_world.h"
#include "util/real_format.h"

namespace qm {
namespace {

using test::setNumber;
using test::setText;

class ScriptExpandTest : public ::testing::Test {
  protected:
    Engine engine;
};

TEST_F(ScriptExpandTest, Variables) {
    setNumber(engine, "x", 4, 3.5);
    setNumber(engine, "gold", 10, 10.0);
    setNumber(engine, "neg", -5, -5.0);
    setText(engine, "blank", "");
    setText(engine, "who", "Bob");
    // These two build a chain of names. "[[which]]" becomes "[gold]" and then 10, while
    // "[[pointer]]" becomes "[which]" and stops at the text "gold", since the result is not
    // expanded again.
    setText(engine, "which", "gold");
    setText(engine, "pointer", "which");
    struct Case {
        const char* text;
        bool real;
        const char* expected;
    } cases[] = {
        {"[x]", false, "4"},
        {"[x]", true, "3.5"},
        {"[x]*2", true, "3.5*2"},
        {"You have [GOLD] coins.", false, "You have 10 coins."},
        {"[nosuchvar]", false, "0"},
        {"a[blank]b", false, "ab"},
        {"[who] [who]", false, "Bob Bob"},
        {"[empty]", false, ""},
        {"[actiontext]", false, ""},
        {"[currentroom]", false, ""},  // no current room
        {"[leftbracket]x[rightbracket]", false, "(x)"},
        {"no names", false, "no names"},
        {"a]b", false, "a]b"},
        // an unclosed "[" drops the name it collected
        {"ab[gold", false, "ab"},
        {"[gold]x[", false, "10x"},
        // a negative value at the very start reads as a written minus in real mode only
        {"[neg]+1", true, "~5+1"},
        {"[neg]+1", false, "-5+1"},
        {"1+[neg]", true, "1+-5"},
        {" [neg]", true, " -5"},
        // one inner level, expanded first
        {"[[which]]", false, "10"},
        {"[[WHICH]]", true, "10"},
        {"[[pointer]]", false, "gold"},
        {"[[nosuch]]", false, "0"},
    };
    // The flag matters for x, which holds 4 and 3.5, and for a negative value at the very start,
    // which is written with "~" in real mode so that it does not read as a leading operator.
    for (const auto& c : cases)
        EXPECT_EQ(Expand(engine, c.text, c.real), c.expected)
            << "'" << c.text << "' real=" << c.real;
}

TEST_F(ScriptExpandTest, SimpleFormHasNoDefaultAndFewerNames) {
    setNumber(engine, "gold", 10, 10.0);
    engine.interaction.MouseX = 7;
    // A named current room with a position and an object gives the full form something to find, so
    // an empty result from the simple form comes from the name being left out there.
    engine.world.rooms[1].name = "hall";
    engine.world.rooms[1].position = {40, 0};
    engine.world.rooms[1].objekt[1].instance = "door";
    engine.world.globals.currentRoom = 1;
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"[gold]", "10"},   {"[nosuch]", ""},     {"[mousex]", "7"}, {"[roompx]", ""},
        {"[obj:door]", ""}, {"[gamepadx:1]", ""}, {"[[gold]]", "]"},
    };
    // Without an inner level "[[gold]]" is the name "[gold" and a stray "]".
    for (const auto& c : cases)
        EXPECT_EQ(ExpandSimple(engine, c.text), c.expected) << c.text;
    // The full form knows the names the simple form leaves out.
    EXPECT_EQ(Expand(engine, "[roompx] [obj:door] [gamepadx:1]"), "40 0 0");
}

class ScriptExpandBuiltins : public ScriptExpandTest {
  protected:
    void SetUp() override {
        // Room positions are divided by this cell size: 45 / 20 = 2.25 gives "2" for roomx, and
        // 130 / 20 = 6.5 gives "6" for roomy.
        engine.world.globals.GameHeight = 480;  // coarse cell: 20 pixels
        engine.interaction.MouseX = 123;
        engine.interaction.MouseY = 45;
        engine.interaction.ActionText = "Use key";
        engine.folders.exe = "/games/demo";
        // A fixed clock makes the time names repeatable. The one-digit values show the padding:
        // minute and second become "05" and "07", while hour and month stay "9" and "3".
        engine.localClock = std::make_unique<FixedLocalClock>(WallTime{2024, 3, 15, 9, 5, 7});

        Rroomchar& bob = engine.world.chars[2];
        bob.instance = "bob";
        bob.position = {102.5f, 60.0f};
        // The walk offset is subtracted from the position, so chary is 60 - 10 = 50.
        bob.walkpixel = {0.0f, 10.0f};
        bob.zoom = 0.75;
        // Ann keeps the default zoom, which reads as "1". Her x of 13.5 rounds to 14, the even
        // neighbour, just as bob's 102.5 goes down to 102.
        Rroomchar& ann = engine.world.chars[300];
        ann.instance = "ann";
        ann.position = {13.5f, 4.0f};
        // Names without a character part, such as "[charx]", read this character.
        engine.world.globals.focusCharacter = "bob";

        // door: state 2 in room 1, none in room 2, twice in room 3 (the first counts)
        engine.world.rooms[1].name = "cellar";
        engine.world.rooms[1].objekt[1].instance = "door";
        engine.world.rooms[1].objekt[1].zustand = 2;
        engine.world.rooms[2].name = "hallway";
        engine.world.rooms[2].position = {45, 130};
        engine.world.rooms[3].name = "attic";
        engine.world.rooms[3].objekt[4].instance = "door";
        engine.world.rooms[3].objekt[4].zustand = 5;
        engine.world.rooms[3].objekt[4].position = {10.5f, 11.5f};
        engine.world.rooms[3].objekt[9].instance = "door";
        engine.world.rooms[3].objekt[9].zustand = 7;
        // The current room has no door, so "[obj:door]" must search the other rooms. The room name
        // is stored in lower case and comes out as "Hallway".
        engine.world.globals.currentRoom = 2;

        // The tens digit is the pad number, so a value from the wrong pad shows at once. Pad 7 and
        // an empty pad number are expected to fall back to pad 1.
        engine.input.pad(1).X = 11;
        engine.input.pad(1).U = 15;
        engine.input.pad(2).X = 21;
        engine.input.pad(2).R = 24;
    }
};

TEST_F(ScriptExpandBuiltins, Values) {
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"mousex", "123"},
        {"MouseY", "45"},
        {"charx", "102"},  // 102.5 rounds to the even neighbour
        {"chary", "50"},
        {"charx:ann", "14"},
        {"chary:ann", "4"},
        {"charx:nobody", "0"},
        {"charzoom", "0.75"},
        {"charzoom:ann", "1"},
        {"obj:door", "5"},  // the last room with a door, its first door
        {"objx:door", "10"},
        {"objy:door", "12"},
        {"obj:window", "0"},
        {"hour", "9"},
        {"minute", "05"},
        {"second", "07"},
        {"year", "2024"},
        {"month", "3"},
        {"day", "15"},
        {"actiontext", "Use key"},
        {"currentroom", "Hallway"},
        {"roomx", "2"},
        {"roomy", "6"},
        {"roompx", "45"},
        {"roompy", "130"},
        {"hauptverz", "/games/demo"},
        {"gamepadx:2", "21"},
        {"gamepadr:2", "24"},
        {"gamepadx:1", "11"},
        {"gamepadx:7", "11"},
        {"gamepadu:", "15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(engine, std::string("[") + c.name + "]"), c.expected) << c.name;
}

// The inner name is replaced first, so "[charx:[hero]]" becomes "[charx:ann]". With "none" as the
// focus there is no character to read, and the position and zoom all give 0.
TEST_F(ScriptExpandBuiltins, NoFocusAndNestedCharacterName) {
    setText(engine, "hero", "ann");
    EXPECT_EQ(Expand(engine, "[charx:[hero]]"), "14");
    engine.world.globals.focusCharacter = "none";
    EXPECT_EQ(Expand(engine, "[charx] [chary] [charzoom]"), "0 0 0");
}

// The variable is stored under the same name with 999, yet the mouse position of 123 must come
// out.
TEST_F(ScriptExpandBuiltins, BuiltinNameShadowsVariable) {
    setNumber(engine, "mousex", 999, 999.0);
    EXPECT_EQ(Expand(engine, "[mousex]"), "123");
}

// Values are written with at most 15 significant digits, which turns 0.1 + 0.2 into "0.3". 1e15
// would need 16 digits and so switches to exponent form, and negative zero loses its sign.
TEST(ScriptExpandRealFormat, ShortestGeneralForm) {
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {3.5, "3.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {100.0, "100"},
        {-2.25, "-2.25"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {-999999999999999.0, "-999999999999999"},
        {1e15, "1e+15"},
        {-42.0, "-42"},
        {1e20, "1e+20"},
        {-0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatReal(c.value), c.expected) << c.expected;
}

// Dates are turned into a day number counted from 1 on 1 January 2001 and split again. The day
// before that is number 0 and comes out as day 0 of January 2001, while earlier dates give zeros.
TEST(ScriptExpandCalendar, SplitsTheDayNumber) {
    struct Case {
        WallTime time;
        CalendarDate expected;
    } cases[] = {
        {{2001, 1, 1}, {2001, 1, 1}},
        {{2001, 12, 31}, {2001, 12, 31}},
        {{2004, 2, 29}, {2004, 2, 29}},
        {{2004, 12, 31}, {2004, 12, 31}},
        {{2005, 1, 1}, {2005, 1, 1}},
        {{2026, 7, 4}, {2026, 7, 4}},
        // 2100 is no leap year, but the script calendar counts it as one
        {{2100, 3, 1}, {2100, 2, 29}},
        {{2000, 12, 31}, {2001, 1, 0}},
        {{2000, 12, 30}, {0, 0, 0}},
        {{1999, 6, 1}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const CalendarDate d = calendarDate(c.time);
        EXPECT_EQ(d, c.expected) << c.time.year << "-" << c.time.month << "-" << c.time.day
                                 << " gave " << d.year << "-" << d.month << "-" << d.day;
    }
    EXPECT_EQ(calendarDayNumber({2001, 1, 1}), 1);
    // 2001 has 365 days, so the next year starts at 1 + 365 = 366.
    EXPECT_EQ(calendarDayNumber({2002, 1, 1}), 366);
}

}  // namespace
}  // namespace qm
