/*
 * Checks evaluateCondition, which gives true or false for a condition and no value for other text.
 * Table tests run short scripts against the game that populate builds, with a new engine for each
 * line, because a condition may use up input or create a boolean. The later tests keep one engine
 * over several calls to show just those lasting effects, and the last one checks the key names
 * that the key conditions depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "game/engine.h"
#include "platform/key_names.h"
#include "script/conditions.h"
#include "script_world.h"
#include "world/lookups.h"

namespace qm {
namespace {

constexpr std::optional<bool> T = true;
constexpr std::optional<bool> F = false;
// Stands for text that is not a condition at all, which is different from a condition that fails.
constexpr std::optional<bool> None = std::nullopt;

// A small game in progress: two rooms with objects, characters with inventories, items,
// variables, a text scene's rows, link state, keys, wheel and pads.
void populate(Engine& e) {
    World& w = e.world;
    w.rooms[1].name = "hall";
    w.rooms[1].objekt[1].instance = "door";
    w.rooms[1].objekt[1].zustand = 2;
    w.rooms[1].objekt[1].position = {100.0f, 40.5f};
    w.rooms[1].objekt[2].instance = "door";  // not the first door of its room: never looked at
    w.rooms[1].objekt[2].zustand = 7;
    w.rooms[2].name = "cellar";
    w.rooms[2].objekt[1].instance = "lamp";
    w.rooms[2].objekt[2].instance = "door";
    w.rooms[2].objekt[2].zustand = 5;
    w.rooms[2].objekt[2].position = {300.0f, 60.0f};
    w.globals.currentRoom = 1;

    w.chars[1].instance = "hero";
    w.chars[1].iswhere = "hall";
    w.chars[1].inventory[1] = {"coin"};
    w.chars[2].instance = "bob";
    w.chars[2].iswhere = "cellar";
    w.chars[2].inventory[5] = {"rope", "key"};
    w.chars[130].instance = "ghost";  // beyond the active characters
    w.chars[130].iswhere = "hall";
    w.chars[130].inventory[1] = {"coin"};
    // Read when a character condition names none or off instead of a character.
    e.inventories.SharedInventory[3].items = {"map"};
    w.globals.focusCharacter = "hero";
    // if_ischar reads this, so it is true for bob. The word self in if_hasitem and if_charin means
    // the focus character instead: hero, who has the coin and is in the hall.
    e.script.SelfChar = 2;

    w.items[1].name = "key";
    w.items[1].zustand = 3;
    w.items[2].name = "key";  // a second item of that name is never looked at
    w.items[2].zustand = 9;

    test::setNumber(e, "score", 10, 0.0);  // if_num reads only the whole-number value
    test::setText(e, "name", "Bob");
    // Holds the name of another variable, so [who] expands to name and the condition then works on
    // that one.
    test::setText(e, "who", "name");
    w.gamebools[1].name = "lit";
    w.gamebools[1].checked = true;
    w.gamebools[2].name = "shut";

    w.cutscenes[4].name = "talk";
    w.textmode.name_of_scene = "talk";
    // Arguments are scene index, level, row and state. Row 2 is on, row 3 is off and row 4 is
    // never set, which makes it neither.
    w.textmode.rows.set(4, 1, 2, 1);
    w.textmode.rows.set(4, 1, 3, 0);

    e.interaction.CurrentAction = "look";
    e.interaction.LinkObject = "coin";
    e.interaction.GiveItem = "bob";
    e.interaction.MouseX = 50;

    e.input.keys[32] = {true, true, 10};  // space just went down
    // if_keypressed looks at held, so it is true for this key, while if_keydown needs a press not
    // yet taken and is false.
    e.input.keys['A'].held = true;        // held, its press already taken
    e.input.wheelUp = 1;
    // The down flag is the press and is used up by if_paddown; the hold flag serves if_padpressed
    // and stays.
    e.input.pad(1).up_down = e.input.pad(1).up_hold = true;
    e.input.pad(1).buttondown[11] = true;
    // Held without a fresh press, so on pad 2 if_padpressed(button3) is true and
    // if_paddown(button3) is false.
    e.input.pad(2).buttonhold[3] = true;
}

struct Case {
    const char* text;
    std::optional<bool> expected;
};

void expectCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // A shared engine would make results depend on the order of the lines: a first
        // if_paddown(up) takes the press away from a second one.
        Engine e;
        populate(e);
        EXPECT_EQ(evaluateCondition(e, c.text), c.expected) << c.text;
    }
}

// Without a number, pad 1 is meant. Unknown directions and key names give false, not the empty
// result, since the condition itself is recognized. The default desktop has no touch digitizer, so
// if_touch(false) holds.
TEST(ScriptConditions, InputConditions) {
    expectCases({
        {"if_paddown(up)", T},
        {"if_paddown(down)", F},
        {"if_paddown(up; 2)", F},
        {"if_paddown(button11)", T},
        {"if_paddown(button15)", T},  // buttons above 11 are button 11
        {"if_paddown(button3; 2)", F},
        {"if_paddown(sideways)", F},
        {"if_padpressed(button3; 2)", T},
        {"if_padpressed(button3)", F},
        {"if_padpressed(UP)", T},
        {"if_touch(false)", T},
        {"if_touch(true)", F},
        {"if_mousewheel(up)", T},
        {"if_mousewheel(down)", F},
        {"if_keypressed(space)", T},
        {"if_keypressed(a)", T},
        {"if_keypressed(b)", F},
        {"if_keypressed(spacebar)", F},
        {"if_keydown(SPACE)", T},
        {"if_keydown(a)", F},
        {"if_command(look)", T},
        {"if_command(walk)", F},
        {"if_givelink(bob)", T},
        {"if_givelink(hero)", F},
        {"if_link(coin)", T},
        {"if_link(any)", T},
        {"if_link([any])", T},
        {"if_link([empty])", F},
        {"if_link(rope)", F},
    });
}

// Names and texts compare without regard to case, so "Bob" matches bob. A value that is neither
// true nor false, such as yes, fails whatever the boolean holds. if_string does not read the
// number of a numeric variable, so score is not "10".
TEST(ScriptConditions, WorldConditions) {
    expectCases({
        {"if_room(hall)", T},
        {"if_room(Hall)", T},
        {"if_room(cellar)", F},
        {"if_ischar(bob)", T},
        {"if_ischar(hero)", F},
        {"if_hasitem(bob; key)", T},
        {"if_hasitem(bob; coin)", F},
        {"if_hasitem(self; coin)", T},
        {"if_hasitem(ghost; coin)", F},
        {"if_hasitem(nobody; coin)", F},
        {"if_hasitem(none; coin)", F},
        {"if_hasitem(none; map)", T},
        {"if_hasitem(off; map)", T},
        {"if_charin(hero; hall)", T},
        {"if_charin(self; hall)", T},
        {"if_charin(bob; hall)", F},
        {"if_charin(ghost; hall)", F},
        {"if_focus(hero)", T},
        {"if_focus(Hero)", T},
        {"if_focus(bob)", F},
        {"if_focus(none)", F},
        {"if_textscene(talk; 1; 2; true)", T},
        {"if_textscene(talk; 1; 2; 1)", T},
        {"if_textscene(talk; 1; 2; false)", F},
        {"if_textscene(talk; 1; 3; 0)", T},
        {"if_textscene(talk; 1; 3; true)", F},
        {"if_textscene(talk; 1; 4; 1)", F},  // never shown: neither on nor off
        {"if_textscene(talk; 1; 4; 0)", F},
        {"if_textscene(self; 1; 2; 1)", T},
        {"if_textscene(other; 1; 2; 1)", F},
        {"if_bool(lit; true)", T},
        {"if_bool(lit; 1)", T},
        {"if_bool(lit; false)", F},
        {"if_bool(shut; 0)", T},
        {"if_bool(shut; true)", F},
        {"if_bool(lit; yes)", F},
        {"if_string(name; bob)", T},
        {"if_string(name; alice)", F},
        {"if_string(nosuch; )", T},  // an unknown variable has the empty text
        {"if_string(score; 10)", F},
    });
}

// if_obj, if_xobj and if_yobj look at the first object of that name in each room, and one match is
// enough. The doors have states 2 and 5, so both equal tests hold, while >6 fails because the 7
// belongs to a second door. A missing variable counts as 0, but a missing object or item fails
// even against 0.
TEST(ScriptConditions, Comparisons) {
    expectCases({
        {"if_num(score; 10)", T},  {"if_num(score; >10)", F}, {"if_num(score; >9)", T},
        {"if_num(score; <11)", T}, {"if_num(score; <10)", F}, {"if_num(nosuch; 0)", T},
        {"if_num(nosuch; >0)", F}, {"if_obj(door; 2)", T},  // first door of the hall
        {"if_obj(door; 5)", T},                             // first door of the cellar
        {"if_obj(door; 7)", F},                             // second door of the hall
        {"if_obj(door; >6)", F},   {"if_obj(door; <3)", T},   {"if_obj(nosuch; 0)", F},
        {"if_xobj(door; 300)", T}, {"if_xobj(door; 100)", T}, {"if_xobj(door; >300)", F},
        {"if_yobj(door; 40)", F},  // 40.5 is compared exactly
        {"if_yobj(door; >40)", T}, {"if_yobj(lamp; 0)", T},   {"if_item(key; 3)", T},
        {"if_item(key; 9)", F},    {"if_item(key; >2)", T},   {"if_item(nosuch; 0)", F},
    });
}

// Negation turns a recognized result around but leaves an unknown condition without a value, so
// ifnot_x is not true. Case and blanks before the bracket do not matter.
TEST(ScriptConditions, RecognitionAndNegation) {
    expectCases({
        {"ifnot_room(hall)", F},
        {"ifnot_room(cellar)", T},
        {"IFNOT_KEYPRESSED (B)", T},
        {"IF_BOOL (LIT; TRUE)", T},
        {"if_bool   (lit;true)", T},
        {"walkto(bob)", None},
        {"if_x(a)", None},
        {"ifnot_x(a)", None},
        {"timer(5) walkto(a)", None},
    });
}

// In the last line [who] becomes name. No boolean of that name exists yet, so it is created as
// false and the test for false holds.
TEST(ScriptConditions, ExpandedArguments) {
    expectCases({
        {"if_string([who]; bob)", T},  // F1 names the variable through another one
        {"if_string(currentroom; hall)", T},
        {"if_string([currentroom]; hall)", T},
        {"if_string(currentroom; cellar)", F},
        {"if_bool([who]; false)", T},
    });
}

TEST(ScriptConditions, NumberBuiltinsWithOrWithoutBrackets) {
    // One value on each side of the limit shows that the mouse position is really read: 50 passes
    // <100 and 150 does not.
    for (int mouseX : {50, 150}) {
        for (const char* text : {"if_num(mousex; <100)", "if_num([mousex]; <100)"}) {
            Engine e;
            e.interaction.MouseX = mouseX;
            EXPECT_EQ(evaluateCondition(e, text), mouseX < 100) << text << " at " << mouseX;
            // A built-in must not leave a variable behind or count as an unset one, which would
            // put a warning on the console.
            EXPECT_EQ(findGameInt(e.world, "mousex"), -1);
            EXPECT_TRUE(e.console.lines().empty());
        }
    }
}

TEST(ScriptConditions, MissingNumberWarnsOnce) {
    Engine e;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(evaluateCondition(e, "if_num(gold; >10)"), false);
    // gold counts as 0, so if_num would be true and the negation is false. This fourth use must
    // not warn again either.
    EXPECT_EQ(evaluateCondition(e, "ifnot_num(gold; 0)"), false);
    const auto& lines = e.console.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Warning : Variable gold was used with if_num before being set with "
                         "setnum!"),
              1);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(findGameInt(e.world, "gold"), -1);  // a test never creates the variable
}

TEST(ScriptConditions, BooleanCreatedWhenMissing) {
    Engine e;
    // The missing boolean is created as false, which equals the wanted value.
    EXPECT_EQ(evaluateCondition(e, "if_bool (x; false)"), true);
    int x = findGameBool(e.world, "x");
    ASSERT_GE(x, 1);
    EXPECT_FALSE(e.world.gamebools.get(x).checked);

    // Created as false again, so if_bool against true fails and the negation makes it true.
    EXPECT_EQ(evaluateCondition(e, "ifnot_bool (y; true)"), true);
    EXPECT_GE(findGameBool(e.world, "y"), 1);
}

TEST(ScriptConditions, FullBooleanStoreGivesFalse) {
    Engine e;
    // Fills each slot, from 1 up to and including the limit, so no free one is left for x.
    for (int i = 1; i <= kMaxGameBools; ++i)
        e.world.gamebools[i].name = "b" + std::to_string(i);
    // With a free slot this would be true, as x would be created as false. Without one, both
    // wanted values fail.
    EXPECT_EQ(evaluateCondition(e, "if_bool(x; false)"), false);
    EXPECT_EQ(evaluateCondition(e, "if_bool(x; true)"), false);
    EXPECT_EQ(findGameBool(e.world, "x"), -1);
}

TEST(ScriptConditions, KeyDownOncePerPressKeyPressedWhileHeld) {
    Engine e;
    e.input.keys[32] = {true, true, 10};
    EXPECT_EQ(evaluateCondition(e, "if_keydown (SPACE)"), true);
    // The value -1 records that the press was taken; held stays set, so if_keypressed goes on
    // being true.
    EXPECT_EQ(e.input.keys[32].repeat, -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(evaluateCondition(e, "if_keydown (SPACE)"), false);
        EXPECT_EQ(evaluateCondition(e, "if_keypressed (SPACE)"), true);
    }
    e.input.keys[32].held = false;
    EXPECT_EQ(evaluateCondition(e, "if_keypressed (SPACE)"), false);
}

TEST(ScriptConditions, WheelAndPadFlagsAreConsumed) {
    Engine e;
    e.input.wheelDown = 3;
    e.input.pad(2).left_down = e.input.pad(2).left_hold = true;
    EXPECT_EQ(evaluateCondition(e, "if_mousewheel(down)"), true);
    // One call uses up the three wheel steps together, not one step per call.
    EXPECT_EQ(evaluateCondition(e, "if_mousewheel(down)"), false);
    EXPECT_EQ(evaluateCondition(e, "if_paddown(left; 2)"), true);
    EXPECT_EQ(evaluateCondition(e, "if_paddown(left; 2)"), false);
    EXPECT_EQ(evaluateCondition(e, "if_padpressed(left; 2)"), true);
    EXPECT_EQ(evaluateCondition(e, "if_padpressed(left; 2)"), true);
}

TEST(ScriptConditions, NoFocusNoLinkNoRoom) {
    Engine e;  // focus "none", no link, no current room
    e.world.rooms[1].name = "hall";
    // With no focus set, none matches, whereas with hero in focus the same text is false.
    EXPECT_EQ(evaluateCondition(e, "if_focus(none)"), true);
    EXPECT_EQ(evaluateCondition(e, "if_link([empty])"), true);
    EXPECT_EQ(evaluateCondition(e, "if_link(any)"), false);
    // The hall exists, but a room that is merely defined is not the current one.
    EXPECT_EQ(evaluateCondition(e, "if_room(hall)"), false);
}

TEST(ScriptConditions, TextSceneSelfRowOn) {
    Engine e;
    e.world.cutscenes[7].name = "chat";
    e.world.textmode.name_of_scene = "chat";
    e.world.textmode.rows.set(7, 1, 2, 1);
    // self is the scene named in name_of_scene. Its row is looked up under index 7, the place of
    // chat among the cutscenes, so both entries are needed.
    EXPECT_EQ(evaluateCondition(e, "if_textscene (self; 1; 2; 0)"), false);
    e.world.textmode.rows.set(7, 1, 2, 0);
    EXPECT_EQ(evaluateCondition(e, "if_textscene (self; 1; 2; 0)"), true);
}

// Reports a touch digitizer, which the default desktop does not, so that if_touch can be tested
// without the hardware.
class TouchDesktop : public HeadlessDesktop {
  public:
    bool hasTouchDigitizer() const override { return true; }
};

TEST(ScriptConditions, TouchDigitizer) {
    Engine e;
    e.desktop = std::make_unique<TouchDesktop>();
    EXPECT_EQ(evaluateCondition(e, "if_touch(true)"), true);
    EXPECT_EQ(evaluateCondition(e, "if_touch(false)"), false);
    // An unknown word fails even with a digitizer present, so it is not read as false or true.
    EXPECT_EQ(evaluateCondition(e, "if_touch(maybe)"), false);
}

// While a single command is being skipped, the result is false before any negation, so if_bool and
// ifnot_bool agree. Even the unknown if_x and a timer give false here, though they have no value
// otherwise. A plain command such as walkto still has none.
TEST(ScriptConditions, SkippingSingleMakesConditionsAndTimerFalse) {
    struct SkipCase {
        const char* text;
        std::optional<bool> expected;
    } cases[] = {
        {"if_bool(lit; true)", F}, {"ifnot_bool(lit; true)", F}, {"if_x(a)", F},
        {"timer(5) walkto(a)", F}, {"walkto(a)", None},
    };
    for (const SkipCase& c : cases) {
        Engine e;
        populate(e);
        e.script.SkippingSingle = true;
        EXPECT_EQ(evaluateCondition(e, c.text), c.expected) << c.text;
    }
}

// Letters ignore case, and ctrl and strg share code 17. Function keys count up from 112, so F10 is
// 112 + 9 = 121, and f11 is already unknown. Unknown names give no code instead of 0.
TEST(ScriptConditionsKeyNames, NamesToVirtualKeys) {
    struct KeyCase {
        const char* name;
        std::optional<int> code;
    } cases[] = {
        {"a", 'A'},
        {"Z", 'Z'},
        {"0", '0'},
        {"9", '9'},
        {"esc", 27},
        {"SPACE", 32},
        {"left", 37},
        {"up", 38},
        {"right", 39},
        {"down", 40},
        {"enter", 13},
        {"ctrl", 17},
        {"strg", 17},
        {"alt", 18},
        {"shift", 16},
        {"backspace", 8},
        {"f1", 112},
        {"F10", 121},
        {"f11", std::nullopt},
        {"", std::nullopt},
        {"ab", std::nullopt},
        {"-", std::nullopt},
        {"tab", std::nullopt},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(keyCodeOfName(c.name), c.code) << c.name;
}

}  // namespace
}  // namespace qm
