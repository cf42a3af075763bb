/*
 * Sends text, font, mouse, focus and taskbar commands through ExecuteCommand and checks the engine
 * state they leave. textout, texthide and movetext only prepare a text slot; fading, moving and
 * refreshing happen in ticks(), which runs the two text steps alone and not a whole engine tick.
 * Tests with a table of cases put the state they compare back before each row. Expected values
 * rest on 50 ticks a second, a fade of four ticks, and colours packed as first + 256 * second +
 * 65536 * third channel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/text_steps.h"
#include "script/execute.h"
#include "script_world.h"
#include "world/lookups.h"

namespace qm {
namespace {

constexpr int kFading = 4;  // ticks of the default font's fade

class TextCommands : public testing::Test {
  protected:
    void SetUp() override {
        World& w = engine->world;
        w.globals.GameWidth = 640;
        w.globals.GameHeight = 480;
        // Only fonts 1 to 3 are set up, so later tests can use 4 and 9 as fonts that do not exist.
        // Only font 1, the default, gets a fade time, and texts in other fonts fade by it too.
        w.fonts[1].fading = kFading;
        w.fonts[1].patheight = 12;
        w.fonts[2].patheight = 20;
        w.fonts[3].patheight = 30;
    }

    void run(const std::string& command) { ExecuteCommand(*engine, command); }
    // Returns a reference into the engine's slots, so a test that holds on to it sees what later
    // commands and ticks change.
    const RTextline& text(const std::string& name) { return TextSlot(engine->texts, name); }
    // The text steps of `count` ticks, the tick counter running as in the game.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            // Runs from 0 to 49 and wraps, so even and odd values go on alternating.
            engine->tick.TickCounter = (engine->tick.TickCounter + 1) % 50;
            textSlotsStep(*engine);
            movingTextsStep(*engine);
        }
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(TextCommands, TextoutShowsFadesInAndKeepsWhatMinusOneOrEmptyFieldsLeave) {
    run("textout (T1; Hello [who]; 100; 50; 2; 255; 128; 1)");
    const RTextline& t = text("t1");
    EXPECT_EQ(t.name, "t1");
    // The raw text is kept beside the shown one so that it can be expanded again later; the
    // unknown variable [who] shows as 0.
    EXPECT_EQ(t.realtext, "Hello [who]");
    EXPECT_EQ(t.showntext, "Hello 0");
    EXPECT_EQ(t.pos, (TPoint2{100, 50}));
    EXPECT_EQ(t.sollpos, (TPoint{100, 50}));
    EXPECT_EQ(t.fontnum, 2);
    EXPECT_EQ(t.farbe, 255 + 256 * 128 + 65536 * 1);
    EXPECT_TRUE(t.zeigen);
    EXPECT_EQ(t.fadebyte, 0);

    // Fades in over the default font's fading ticks.
    std::vector<int> alpha;
    for (int i = 0; i < kFading + 1; ++i) {
        ticks(1);
        alpha.push_back(t.fadebyte);
    }
    // Each tick adds 255 / 4 = 63.75: 63.75, 127.5 and 191.25 round to 64, 128 and 191. The fifth
    // tick shows that the value stops at 255.
    EXPECT_EQ(alpha, (std::vector<int>{64, 128, 191, 255, 255}));

    // -1 keeps text, font and colour; a position moves at once, relative with an operator.
    run("textout (t1; -1; +20; 70; -1; -1)");
    EXPECT_EQ(t.realtext, "Hello [who]");
    EXPECT_EQ(t.pos, (TPoint2{120, 70}));
    EXPECT_EQ(t.fontnum, 2);
    EXPECT_EQ(t.farbe, 255 + 256 * 128 + 65536 * 1);
    EXPECT_EQ(t.fadebyte, 255);  // a shown text does not fade in again

    // The font falls back to 1 when it does not exist; colours keep their low byte.
    run("textout (t1; -1; -1; -1; 9; 257; 0; 512)");
    EXPECT_EQ(t.fontnum, 1);
    // 257 keeps 1, and 0 and 512 keep 0, so the packed colour is 1.
    EXPECT_EQ(t.farbe, 1);
}

TEST_F(TextCommands, AnEmptyTextHidesAndANewOneFadesInAgain) {
    run("textout (t1; Hello)");
    ticks(kFading);
    // An empty text field hides the slot at once, without the fade that texthide uses, and the
    // next text starts again from 0.
    run("textout (t1;)");
    EXPECT_FALSE(text("t1").zeigen);
    run("textout (t1; Hi)");
    EXPECT_TRUE(text("t1").zeigen);
    EXPECT_EQ(text("t1").fadebyte, 0);
    ticks(kFading);
    EXPECT_EQ(text("t1").fadebyte, 255);
}

TEST_F(TextCommands, HiddenTextsFadeOutAndShowAllBringsBackOnlyTextsWithContent) {
    run("textout (a; A)");
    run("textout (b; B)");
    run("textout (c; C)");
    // Leaves c without content, which is why showalltext must pass over it below.
    run("textout (c;)");
    ticks(kFading);
    run("texthide (a)");
    ticks(1);
    EXPECT_TRUE(text("a").zeigen);
    // One step down from 255 is 191.25. The slot still counts as shown until the fade has reached
    // its end.
    EXPECT_EQ(text("a").fadebyte, 191);
    ticks(kFading - 1);
    EXPECT_FALSE(text("a").zeigen);  // faded out: hidden
    EXPECT_TRUE(text("b").zeigen);

    run("hidealltext ()");
    ticks(kFading);
    EXPECT_FALSE(text("b").zeigen);

    run("showalltext ()");
    EXPECT_TRUE(text("a").zeigen);
    EXPECT_TRUE(text("b").zeigen);
    EXPECT_FALSE(text("c").zeigen);
    // Showing again must also clear the fade-out flag, or the text would go on sinking from its
    // new start at 0.
    EXPECT_FALSE(text("a").goesdown);
    EXPECT_EQ(text("a").fadebyte, 0);
}

TEST_F(TextCommands, TextsAreExpandedAgainEveryOtherTick) {
    test::setNumber(*engine, "gold", 5, 5);
    run("textout (t; Gold: [gold])");
    test::setNumber(*engine, "gold", 7, 7);
    // Two ticks cover both halves, so the result does not depend on which half comes first.
    ticks(2);  // one tick refreshes slot 1..500, the other 501..1000
    EXPECT_EQ(text("t").showntext, "Gold: 7");
}

TEST_F(TextCommands, AlignAndBind) {
    struct Case {
        const char* command;
        int align;
        // Menu, any and taskbar are reserved words with the codes 2, 3 and 4. Another word gives 1
        // and is kept in lower case in bindtext.
        int binded;
        const char* bindtext;
    } cases[] = {
        {"textalign (t; Center)", 1, 0, ""},  {"textalign (t; right)", 2, 0, ""},
        {"textalign (t; middle)", 0, 0, ""},  {"bindtext (t; Menu)", 0, 2, ""},
        {"bindtext (t; any)", 0, 3, ""},      {"bindtext (t; taskbar)", 0, 4, ""},
        {"bindtext (t; Hall)", 0, 1, "hall"},
    };
    for (const Case& c : cases) {
        // The first name used takes slot 1, so clearing it makes each row start from an unbound
        // text with alignment 0.
        engine->texts[1] = {};
        run(c.command);
        EXPECT_EQ(text("t").align, c.align) << c.command;
        EXPECT_EQ(text("t").binded, c.binded) << c.command;
        EXPECT_EQ(text("t").bindtext, c.bindtext) << c.command;
    }
}

TEST_F(TextCommands, MovetextMovesBySpeedLevelOrDurationAndArrivesExactly) {
    struct Case {
        const char* command;
        TPoint target;
        int ticksToArrive;
        int wait;  // general wait counter after the command (action context)
    } cases[] = {
        // Level 5 is 13 pixels per tick; 100 pixels take 8 ticks.
        {"movetext (t; +100; 0; 5)", {200, 0}, 8, 0},
        {"movetext (t; 200; 100; 1000ms; wait)", {200, 100}, 50, 51},
        // Trunc(Round(150) / 25) + 1 = 7 ticks waited; the move itself takes 6.
        {"movetext (t; 250; 100; 1; wait)", {250, 100}, 6, 7},
        {"movetext (t; 0; 0; 0)", {0, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        engine->texts = {};
        engine->script.waits.general = 0;
        run("textout (t; Moving; 100; 100)");
        run(c.command);
        EXPECT_EQ(text("t").sollpos, c.target) << c.command;
        EXPECT_EQ(engine->script.waits.general, c.wait) << c.command;
        // Stops one tick short of arrival, so the two checks together catch a move that is too
        // fast as well as one that is too slow. With one tick to arrive, this runs none and checks
        // the start position.
        ticks(c.ticksToArrive - 1);
        EXPECT_NE(text("t").pos, (TPoint2{float(c.target.x), float(c.target.y)})) << c.command;
        ticks(1);
        EXPECT_EQ(text("t").pos, (TPoint2{float(c.target.x), float(c.target.y)})) << c.command;
    }
}

TEST_F(TextCommands, MovetextMovesBothAxesToArriveTogether) {
    run("textout (t; Moving; 0; 0)");
    run("movetext (t; 100; 50; 1000ms)");
    // Half of the 50 ticks, so both axes must be halfway: 50 of 100 and 25 of 50. Moving each at
    // the same speed would finish y first.
    ticks(25);
    EXPECT_FLOAT_EQ(text("t").pos.x, 50);
    EXPECT_FLOAT_EQ(text("t").pos.y, 25);
}

TEST_F(TextCommands, ShowinfoSetsTheNameWithItsPointerFlag) {
    test::setText(*engine, "door", "the door");
    run("showinfo ([door]; true)");
    // The first character is the flag, 1 for true and 0 when the argument is left out; the
    // expanded name follows with its case kept.
    EXPECT_EQ(engine->interaction.InfoName, "1the door");
    run("showinfo (Window)");
    EXPECT_EQ(engine->interaction.InfoName, "0Window");
}

TEST_F(TextCommands, ColoursTakeTheLowByteOfEachChannel) {
    run("infotextcolor (1; 2; 3)");
    EXPECT_EQ(engine->world.settings.InfoColor, 1u + 256 * 2 + 65536 * 3);
    // The low byte of 256 is 0, while 255 stays whole.
    run("offtextcolor (256; 255; +1)");  // "+1" adds to 0
    EXPECT_EQ(engine->world.settings.OffColor, 0u + 256 * 255 + 65536 * 1);
}

TEST_F(TextCommands, SetfontChoosesACharactersFontOrTheDefault) {
    Rroomchar& bob = engine->world.chars[1];
    bob.instance = "bob";
    struct Case {
        const char* command;
        int defaultFont;
        int bobFont;
    } cases[] = {
        {"setfont (3; nobody)", 3, -1}, {"setfont (2; Bob)", 1, 2}, {"setfont (2)", 2, -1},
        {"setfont (4)", 1, -1},         {"setfont (0)", 1, -1},     {"setfont (x)", 1, -1},
    };
    for (const Case& c : cases) {
        engine->ui.DefaultFont = 1;
        bob.usefont = -1;
        run(c.command);
        EXPECT_EQ(engine->ui.DefaultFont, c.defaultFont) << c.command;
        EXPECT_EQ(bob.usefont, c.bobFont) << c.command;
    }
}

TEST_F(TextCommands, SwitchesTakeTheirWords) {
    struct Case {
        const char* command;
        int textSpeed;
        bool textEnabled;
        bool menuEnabled;
        const char* offAlign;
        int offPosMode;
    } cases[] = {
        {"textspeed (Fast)", 2, true, true, "center", 1},
        {"textspeed (medium)", 3, true, true, "center", 1},
        {"textspeed (slow)", 4, true, true, "center", 1},
        {"textenabled (false)", 3, false, true, "center", 1},
        {"textenabled (TRUE)", 3, true, true, "center", 1},
        {"enablemenu (no)", 3, true, true, "center", 1},
        {"enablemenu (False)", 3, true, false, "center", 1},
        {"offalign (Left; absolute)", 3, true, true, "left", 0},
        {"offalign (middle; other)", 3, true, true, "center", 1},
    };
    for (const Case& c : cases) {
        // Starting each row from the defaults means that the columns also prove which switches a
        // command leaves alone.
        engine->ui = {};
        run(c.command);
        const InterfaceState& ui = engine->ui;
        EXPECT_EQ(ui.TextSpeed, c.textSpeed) << c.command;
        EXPECT_EQ(ui.TextEnabled, c.textEnabled) << c.command;
        EXPECT_EQ(ui.MenuEnabled, c.menuEnabled) << c.command;
        EXPECT_EQ(ui.OffAlign, c.offAlign) << c.command;
        EXPECT_EQ(ui.OffPosMode, c.offPosMode) << c.command;
    }
}

TEST_F(TextCommands, MouseSwitches) {
    run("enablemouse (false)");
    // Disabling the mouse hides the pointer too, and showmouse can bring it back before the mouse
    // is enabled again.
    EXPECT_TRUE(engine->ui.MouseDisabled);
    EXPECT_FALSE(engine->ui.PointerVisible);
    run("showmouse (true)");
    EXPECT_TRUE(engine->ui.PointerVisible);
    run("enablemouse (true)");
    EXPECT_FALSE(engine->ui.MouseDisabled);
    EXPECT_TRUE(engine->ui.PointerVisible);
}

TEST_F(TextCommands, SetfocusLastTogglesBetweenTwoCharacters) {
    engine->world.chars[1].instance = "bob";
    engine->world.chars[2].instance = "alice";
    // Leftovers of an earlier order; a change of focus has to drop both, and a target x of -1
    // means none.
    engine->script.ProbeText = "walkto (bob)";
    engine->interaction.PendingTarget = {4, 5};
    run("setfocus (Bob)");
    EXPECT_EQ(engine->script.ProbeText, "");
    EXPECT_EQ(engine->interaction.PendingTarget.x, -1);
    run("setfocus (alice)");
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        // The focus is now alice with bob before her. Each "last" swaps the two, so the next one
        // leads back.
        run("setfocus (last)");
        seen.push_back(engine->world.globals.focusCharacter);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"bob", "alice", "bob"}));
    run("setfocus (nobody)");  // unknown: nothing changes
    EXPECT_EQ(engine->world.globals.focusCharacter, "bob");
    // "none" is accepted although no character has that name, and the former focus is still
    // remembered.
    run("setfocus (none)");
    EXPECT_EQ(engine->world.globals.focusCharacter, "none");
    EXPECT_EQ(engine->world.globals.previousFocus, "bob");
}

// Adds two actions and their cursors to the text fixture. The numbers in mouse.commands lie two
// above the action index: 3 stands for actionCommands[1] and 4 for actionCommands[2].
class RightClickStyles : public TextCommands {
  protected:
    void SetUp() override {
        // An override replaces the base version, so the fonts and the game size have to be set up
        // by this call.
        TextCommands::SetUp();
        World& w = engine->world;
        w.actionCommands[1] = {"look", "Look at", "Look at"};
        w.actionCommands[2] = {"use", "Use", "Use"};
        w.mouse.frame[3][1] = "cursor3";
        w.mouse.commands[3] = 3;  // look
        w.mouse.frame[4][1] = "cursor4";
        w.mouse.commands[4] = 4;  // use
        w.mouse.commands[5] = 1;  // no action
    }
    const Rmouse& mouse() const { return engine->world.mouse; }
};

TEST_F(RightClickStyles, StyleAndCyclingMode) {
    struct Case {
        const char* command;
        bool coin;
        bool intelligent;
        bool donothing;
        // Ends as 1 when the right button can cycle through cursors, and as 2 with the style
        // "nothing", with the verb coin on, or when no cursor is defined.
        int rightclick;
    } cases[] = {
        {"rightclickstyle (classic)", false, false, false, 1},
        {"rightclickstyle (intelligent)", false, true, false, 1},
        {"rightclickstyle (nothing)", false, false, true, 2},
        {"rightclickstyle (classic)", true, false, false, 2},
        {"rightclickstyle (other)", false, false, false, 1},
    };
    // The rows share one engine, so the flags that an earlier style may have set are cleared
    // first.
    for (const Case& c : cases) {
        engine->world.mouse.intelligent = engine->world.mouse.donothing = false;
        engine->world.settings.verbCoinOn = c.coin;
        run(c.command);
        EXPECT_EQ(mouse().intelligent, c.intelligent) << c.command;
        EXPECT_EQ(mouse().donothing, c.donothing) << c.command;
        EXPECT_EQ(mouse().rightclick, c.rightclick) << c.command;
    }
    engine->world.settings.verbCoinOn = false;
    engine->world.mouse.frame[3][1].clear();
    engine->world.mouse.frame[4][1].clear();
    run("rightclickstyle (classic)");
    EXPECT_EQ(mouse().rightclick, 2);  // no cursor slot 2..9 defined
}

TEST_F(RightClickStyles, InstmouseSelectsASlotInTheIntelligentStyles) {
    Interaction& ia = engine->interaction;
    run("instmouse (2)");  // classic style: ignored
    EXPECT_EQ(mouse().instmouse, 0);

    // The short form "int" selects the intelligent style as well.
    run("rightclickstyle (int)");
    run("instmouse (9)");  // out of range
    EXPECT_EQ(mouse().instmouse, 0);
    run("instmouse (2)");
    EXPECT_EQ(mouse().instmouse, 2);
    // instmouse n selects cursor slot n + 1: 2 gives slot 3, whose command 3 is "look". The
    // accepted range therefore ends before 9, which would need slot 10.
    EXPECT_EQ(mouse().currentbefehl, 3);
    EXPECT_EQ(ia.CurrentAction, "look");

    // With an action: only a slot without a command is selected, and it keeps the action.
    run("instmouse (3)");
    // Slot 4 carries the command "use", so the selection stays on slot 3 while "look" is active.
    EXPECT_EQ(mouse().currentbefehl, 3);
    run("instmouse (4)");
    // This 5 is the slot, not a command: commands[5] is 1, no action, so the slot may be selected
    // while "look" stays current.
    EXPECT_EQ(mouse().currentbefehl, 5);
    EXPECT_TRUE(ia.instmouseSelected);
    EXPECT_EQ(ia.CurrentAction, "look");
}

TEST_F(TextCommands, TaskbarSwitches) {
    GameSettings& s = engine->world.settings;
    run("taskbar (true)");  // the game has no taskbar room
    EXPECT_FALSE(s.TaskbarOn);
    // The room has to be named in the settings and exist among the rooms before the switch is
    // tried again.
    s.taskbarRoom = "bar";
    engine->world.rooms[1].name = "bar";
    run("taskbar (1)");
    EXPECT_TRUE(s.TaskbarOn);
    // The action text is switched on and off together with the taskbar.
    EXPECT_TRUE(s.ActionTextOn);

    s.taskbarShown = true;
    // Without the automatic mode each call flips the shown state.
    run("popuptaskbar ()");
    EXPECT_FALSE(s.taskbarShown);
    run("popuptaskbar ()");
    EXPECT_TRUE(s.taskbarShown);
    s.taskbarShown = false;
    run("autotaskbar (true)");
    run("popuptaskbar ()");  // the pop-up at the edge shows it instead
    EXPECT_FALSE(s.taskbarShown);

    run("taskbar (off)");
    EXPECT_FALSE(s.TaskbarOn);
    EXPECT_FALSE(s.ActionTextOn);
    // Set by hand, so that a flip by the next command would show.
    s.taskbarShown = true;
    run("popuptaskbar ()");
    EXPECT_TRUE(s.taskbarShown);  // only while the taskbar is on
}

TEST_F(TextCommands, PopupmenuPressesEscapeUnlessTheMenuIsOpen) {
    // Escape opens the menu while the game is running and a room is fully shown, so both states
    // are set first.
    engine->world.globals.EngineState = EngineState::ingame;
    engine->tick.ScreenState = ScreenState::voll;
    run("popupmenu ()");
    EXPECT_TRUE(engine->tick.MenuOpen) << "Escape opens the menu";
    EXPECT_TRUE(engine->input.keys[27].down) << "and reaches the key table";
    // Clears the first key press; a second one would otherwise not be noticed.
    engine->input.keys[27] = {};
    run("popupmenu ()");
    EXPECT_TRUE(engine->tick.MenuOpen) << "an open menu is left open";
    EXPECT_FALSE(engine->input.keys[27].down);
}

}  // namespace
}  // namespace qm
