/*
 * Feeds scripted pad readings to gamepadStep and checks what comes out: scaled axes and device
 * names in engine->input, presses and held buttons as script conditions see them, and the movement
 * of the mouse pointer. Each test sets a PadReading first and then steps, since a change to a
 * reading has no effect until the next step. The last test fills the same readings through harness
 * event lines and checks which lines are refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "harness/harness_input.h"
#include "input/gamepad_steps.h"
#include "render/render_state.h"
#include "script/conditions.h"
#include "script/expand.h"

namespace qm {
namespace {

// A desktop whose client area starts at (100, 50) and whose window can lose the focus.
class OffsetDesktop : public HeadlessDesktop {
  public:
    bool windowActive() const override { return active; }
    // The origin is away from zero so that mixing up client and desktop coordinates shows in the
    // pointer tests.
    int clientOriginX() const override { return 100; }
    int clientOriginY() const override { return 50; }
    bool active = true;
};

// An engine whose pads are scripted, for a 640 x 480 game.
class PadWorld : public testing::Test {
  protected:
    PadWorld() {
        engine->world.globals.GameWidth = 640;
        engine->world.globals.GameHeight = 480;
    }

    // The cast is unchecked: it relies on a newly made Engine holding ScriptedGamepads. The lookup
    // goes through the current engine, so references from it end when a test replaces the engine.
    ScriptedGamepads& pads() { return static_cast<ScriptedGamepads&>(*engine->gamepads); }
    // Pad `number` attached, its controls as they are.
    PadReading& plug(int number = 1) {
        PadReading& pad = pads().pad(number);
        // A non-empty name is what marks a pad as attached; clearing it takes the pad away.
        pad.name = "Test pad " + std::to_string(number);
        return pad;
    }
    void step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i)
            gamepadStep(*engine);
    }
    // Asking can change the state: if_paddown uses up the press it reports. A condition that
    // yields no value counts as false.
    bool holds(const std::string& condition) {
        return evaluateCondition(*engine, condition).value_or(false);
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(PadWorld, AxesScaleToAThousandAndReadZeroInsideTheDeadZone) {
    struct Case {
        int32_t raw;
        int32_t expected;
    } cases[] = {
        {0, 0},       {13123, 0},      // 400.49 rounds to 400: still inside
        {13124, 401}, {-13124, -401},  // just outside
        {16384, 500}, {32767, 1000},  {-32768, -1000},
    };
    // Readings scale by 1000 / 32767 and are rounded before the dead zone is applied, and sizes up
    // to 400 read 0. So 13124 gives 400.53, rounds to 401 and is the first value to get through.
    for (const Case& c : cases) {
        plug().axes[0] = c.raw;
        step();
        EXPECT_EQ(engine->input.pad(1).X, c.expected) << c.raw;
    }
}

TEST_F(PadWorld, TheFiveAxesOfBothPadsReachTheScripts) {
    // The array order is X, Y, Z, R, U. The 19660 for pad 2 scales to 599.99 and reads 600.
    plug(1).axes = {32767, -32768, 16384, -16384, 0};
    plug(2).axes = {0, 0, 0, 0, 19660};
    step();
    EXPECT_EQ(Expand(*engine, "[gamepadx:1] [gamepady:1] [gamepadz:1] [gamepadr:1] [gamepadu:1]"),
              "1000 -1000 500 -500 0");
    EXPECT_EQ(Expand(*engine, "[gamepadx:2] [gamepadu:2]"), "0 600");
    EXPECT_EQ(engine->input.pad(2).devicename, "Test pad 2");
}

TEST_F(PadWorld, APadIsCalibratedToItsRestPositionWhenItAppears) {
    PadReading& pad = plug();
    pad.rest[2] = -32768;  // a trigger resting at one end
    pad.axes[2] = -32768;
    step();
    EXPECT_EQ(engine->input.pad(1).Z, 0) << "calibrated when first seen";
    // Changing the rest position of an attached pad must not move its centre. The centre is still
    // -32768, so an axis at 0 lies 32768 away from it and reads 1000.
    pad.rest[2] = 0;
    pad.axes[2] = 0;
    step();
    EXPECT_EQ(engine->input.pad(1).Z, 1000) << "the centre holds while the pad stays";

    pad.name.clear();
    step();
    EXPECT_EQ(engine->input.pad(1).devicename, "");
    EXPECT_TRUE(engine->input.pad(1).calibrationneeded);
    EXPECT_EQ(engine->input.pad(1).Z, 1000) << "a pad that went keeps its last readings";

    // Attaching it again takes the new rest position 0 as the centre, and the axis at 0 now reads
    // 0.
    plug();
    step();
    EXPECT_FALSE(engine->input.pad(1).calibrationneeded);
    EXPECT_EQ(engine->input.pad(1).Z, 0) << "calibrated again to its new rest position";
}

TEST_F(PadWorld, ButtonsAndDirectionsGoDownOnceAndStayHeldUntilReleased) {
    struct Case {
        const char* control;  // as the conditions name it
        int pad;
        std::function<void(PadReading&, bool)> press;
    } cases[] = {
        {"button0", 1, [](PadReading& r, bool on) { r.buttons = on ? 1u : 0u; }},
        {"button11", 1, [](PadReading& r, bool on) { r.buttons = on ? 1u << 11 : 0u; }},
        {"button3; 2", 2, [](PadReading& r, bool on) { r.buttons = on ? 1u << 3 : 0u; }},
        {"up", 1, [](PadReading& r, bool on) { r.up = on; }},
        {"right; 2", 2, [](PadReading& r, bool on) { r.right = on; }},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so no press or held button carries over. The pad has to be
        // plugged in after this, because the readings belong to the engine.
        engine = std::make_unique<Engine>();
        const std::string down = "if_paddown(" + std::string(c.control) + ")";
        const std::string pressed = "if_padpressed(" + std::string(c.control) + ")";
        PadReading& pad = plug(c.pad);

        c.press(pad, true);
        step();
        EXPECT_TRUE(holds(down)) << c.control;
        EXPECT_FALSE(holds(down)) << c.control << ": a press is seen once";
        EXPECT_TRUE(holds(pressed)) << c.control;
        EXPECT_TRUE(holds(pressed)) << c.control;

        step();
        EXPECT_FALSE(holds(down)) << c.control << ": still held is no new press";
        EXPECT_TRUE(holds(pressed)) << c.control;

        c.press(pad, false);
        step();
        EXPECT_FALSE(holds(pressed)) << c.control;

        // This press is never asked about. The release in the next step must withdraw it, or a
        // script would see a press of a button that is already up.
        c.press(pad, true);
        step();
        c.press(pad, false);
        step();
        EXPECT_FALSE(holds(down)) << c.control << ": a release clears an untested press";
    }
}

TEST_F(PadWorld, ButtonsBeyondTheTwelfthAreNotRead) {
    // Bit 12 is the thirteenth button, as numbering starts at button0. It must neither show up
    // under its own number nor spill into button11.
    plug().buttons = 1u << 12;
    step();
    EXPECT_FALSE(holds("if_padpressed(button11)"));
    EXPECT_FALSE(holds("if_padpressed(button12)"));
}

// Pad 1 with the game's gamepad-mouse option, a 640 x 480 client area at (100, 50) and the
// pointer at (400, 300).
class PadPointer : public PadWorld {
  protected:
    PadPointer() { reset(); }

    void reset() {
        // Replaces the engine made by the base class, so the game size has to be set again here.
        engine = std::make_unique<Engine>();
        engine->world.globals.GameWidth = 640;
        engine->world.globals.GameHeight = 480;
        engine->world.settings.gamepadMouse = true;
        engine->geometry.clientWidth = 640;
        engine->geometry.clientHeight = 480;
        auto offset = std::make_unique<OffsetDesktop>();
        // The plain pointer is taken before ownership moves to the engine. It is valid only until
        // the next reset, which destroys that desktop and sets the pointer anew.
        desktop = offset.get();
        engine->desktop = std::move(offset);
        desktop->warpPointer(400, 300);
        plug();
    }
    void stick(int32_t x, int32_t y) { pads().pad(1).axes = {x, y, 0, 0, 0}; }
    // The pointer's move in one tick.
    std::pair<int, int> move() {
        const int x = desktop->pointerX(), y = desktop->pointerY();
        step();
        return {desktop->pointerX() - x, desktop->pointerY() - y};
    }

    OffsetDesktop* desktop = nullptr;
};

TEST_F(PadPointer, PartialDeflectionsMoveThePointerAtAFixedSpeed) {
    struct Case {
        int32_t raw;
        int speed;  // the stick reads 0, 401, 600, 800
    } cases[] = {{0, 0}, {13123, 0}, {13124, 5}, {19660, 10}, {26214, 15}, {-19660, -10}};
    // The y axis gets the opposite sign, so both axes and both directions are covered. Three ticks
    // at the same speed show that a partial deflection does not ramp up.
    for (const Case& c : cases) {
        reset();
        stick(c.raw, -c.raw);
        for (int tick = 0; tick < 3; ++tick)
            EXPECT_EQ(move(), std::make_pair(c.speed, -c.speed)) << c.raw << " tick " << tick;
    }
}

TEST_F(PadPointer, AFullDeflectionRampsFromTwentyToFiftyAndStartsOverWhenLess) {
    // The ramp covers 20 + 21 + ... + 50 = 1085 pixels in 31 ticks, plus two ticks at 50. In the
    // usual 640-pixel area the pointer would hit the edge and the moves would shrink to 0.
    engine->geometry.clientWidth = 4000;
    stick(32767, 0);
    std::vector<int> moves;
    for (int tick = 0; tick < 33; ++tick)
        moves.push_back(move().first);
    std::vector<int> expected;
    for (int speed = 20; speed <= 50; ++speed)
        expected.push_back(speed);
    expected.insert(expected.end(), {50, 50});
    EXPECT_EQ(moves, expected);

    // One tick at a partial deflection is enough to make the ramp start over at 20.
    stick(19660, 0);
    EXPECT_EQ(move().first, 10);
    stick(32767, 0);
    EXPECT_EQ(move().first, 20);
    EXPECT_EQ(move().first, 21);
    stick(-32768, 0);
    EXPECT_EQ(move().first, -20) << "the other way starts at full speed";
}

TEST_F(PadPointer, ThePointerStaysInsideTheClientArea) {
    stick(32767, -32768);
    step(20);
    // The last column inside is 100 + 640 - 1 = 739, and the last row, checked below, is 50 + 480
    // - 1 = 529. Twenty ticks from 400 would cover 590 pixels, far past the edge.
    EXPECT_EQ(desktop->pointerX(), 739);
    EXPECT_EQ(desktop->pointerY(), 50);
    stick(-32768, 32767);
    step(30);
    EXPECT_EQ(desktop->pointerX(), 100);
    EXPECT_EQ(desktop->pointerY(), 529);

    desktop->warpPointer(5, 5);  // outside the window
    // The limits must not apply without a deflection, or the pointer would be pulled into the
    // window while the player uses the mouse elsewhere.
    stick(0, 0);
    step();
    EXPECT_EQ(desktop->pointerX(), 5) << "a centred stick leaves the pointer alone";
    EXPECT_EQ(desktop->pointerY(), 5);
}

TEST_F(PadPointer, ThePointerStaysWhereItIsWithoutTheOptionThePadOrTheFocus) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
    } cases[] = {
        {"option off", [this] { engine->world.settings.gamepadMouse = false; }},
        {"pad gone", [this] { pads().pad(1).name.clear(); }},
        {"window inactive", [this] { desktop->active = false; }},
    };
    for (const Case& c : cases) {
        reset();
        stick(32767, 32767);
        // A pad that goes away keeps its last readings, so after this step the stored stick still
        // says full deflection. The "pad gone" case therefore shows that the readings alone do not
        // move the pointer.
        step();  // the stick is read while the pad is there
        c.setUp();
        EXPECT_EQ(move(), std::make_pair(0, 0)) << c.name;
    }
}

TEST_F(PadPointer, ButtonsZeroAndOneArePressesForTheMouseOnlyWithTheOption) {
    pads().pad(1).buttons = 0b11;
    step();
    EXPECT_FALSE(holds("if_paddown(button0)")) << "taken by the mouse";
    EXPECT_FALSE(holds("if_paddown(button1)"));
    // Only the new press is taken; the held state still reaches the scripts.
    EXPECT_TRUE(holds("if_padpressed(button0)"));

    reset();
    engine->world.settings.gamepadMouse = false;
    pads().pad(1).buttons = 0b11;
    step();
    EXPECT_TRUE(holds("if_paddown(button0)"));
    EXPECT_TRUE(holds("if_paddown(button1)"));
}

TEST(HarnessPadEvents, SetTheScriptedReadingsAndRefuseMalformedLines) {
    Engine engine;
    RenderState render;
    auto apply = [&](const std::string& name, const std::string& args) {
        return applyHarnessEvent(engine, render, {1, name, args, 1});
    };
    // In turn: no such pad, button numbers outside 0 to 31, an unknown action, a missing word, an
    // unknown direction and a word too many.
    for (const char* bad : {"3 3 down", "32 1 down", "-1 1 down", "3 1 pressed", "3 1",
                            "sideways 1 down", "3 1 down now"})
        EXPECT_FALSE(apply("padbutton", bad)) << bad;
    for (const char* bad : {"w 5 1", "x 32768 1", "x -32769 1", "x 5", "x 5 0", "xy 5 1"})
        EXPECT_FALSE(apply("padaxis", bad)) << bad;
    auto& pads = static_cast<ScriptedGamepads&>(*engine.gamepads);
    // A line has to be checked completely before it touches a pad, because an accepted event also
    // attaches and names the pad.
    EXPECT_FALSE(pads.read(1).connected()) << "refused events attach no pad";

    EXPECT_TRUE(apply("padbutton", "3 1 down"));
    EXPECT_TRUE(apply("padbutton", "31 1 down"));
    // Releasing button 31 clears its own bit only, so bit 3 alone remains below.
    EXPECT_TRUE(apply("padbutton", "31 1 up"));
    EXPECT_TRUE(apply("padbutton", "up 2 down"));
    EXPECT_TRUE(apply("padaxis", "x -32768 1"));
    EXPECT_TRUE(apply("padaxis", "u 32767 2"));
    const PadReading one = pads.read(1), two = pads.read(2);
    EXPECT_EQ(one.name, "Harness pad 1");
    EXPECT_EQ(one.buttons, 1u << 3);
    EXPECT_EQ(one.axes[0], -32768);
    EXPECT_EQ(two.name, "Harness pad 2");
    EXPECT_TRUE(two.up);
    EXPECT_EQ(two.axes[4], 32767);
}

}  // namespace
}  // namespace qm
