/*
 * Checks how gamepad input reaches a game, either as mouse clicks or as script conditions. The
 * first tests play in this process and set the state of a scripted pad directly between frames;
 * the last one runs the engine as a separate program, feeds it pad events from an input file and
 * reads the JSON state it dumps. In both, number variables in the game's scripts count what
 * arrived.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/engine.h"
#include "game_fixture.h"
#include "input/mouse_events.h"
#include "run_process.h"
#include "running_game.h"
#include "temp_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// The minimal game with three verbs and a door (100..200 x 100..200) that counts its clicks and
// right clicks; the main script counts the presses of pad 1's button 0 it sees.
fixture::GameSpec padGame(bool gamepadMouse) {
    fixture::GameSpec game = fixture::minimalGame();
    // The picture is 100 x 100 and the door stands at 100, 100, so the mouse at 150, 150 is in its
    // middle.
    game.images.push_back(
        fixture::imageFile("square", fixture::solidPicture(100, 100, 0xFF806040)));
    game.objects = {fixture::makeObject("square", "square", 100, 100)};
    game.commands = {{"look", "Look at"}, {"use", "Use"}, {"give", "Give"}};
    fixture::RoomObjectSpec door{.name = "door", .object = "square", .x = 100, .y = 100};
    door.script = {"on (click) setnum (clicks; +1)", "on (rightclick) setnum (rightclicks; +1)"};
    game.rooms[0].objects = {door};
    game.options.gamepadMouse = gamepadMouse;
    game.mainScript = "main";
    game.cutscenes.push_back({"main", {"if_paddown (button0) setnum (seen; +1)"}, {}});
    return game;
}

// The pad game played in this process with the mouse resting on the door.
class PlayGamepad : public testing::Test, protected test::RunningGame {
  protected:
    // A failed ASSERT in here returns only from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void startOnTheDoor(bool gamepadMouse) {
        start(padGame(gamepadMouse));
        untilScreenFull(600);
        ASSERT_EQ(engine.tick.ScreenState, ScreenState::voll);
        MouseMove(engine, false, 150, 150);
        frame(2);
        pad().name = "Test pad";
    }
    // Returns a reference, so a test changes the pad by assigning to it. The cast is unchecked and
    // needs the engine's gamepads to be the scripted ones.
    PadReading& pad() { return static_cast<ScriptedGamepads&>(*engine.gamepads).pad(1); }
};

TEST_F(PlayGamepad, ButtonsZeroAndOneClickTheMouseButtonsOncePerPress) {
    ASSERT_NO_FATAL_FAILURE(startOnTheDoor(true));
    // One bit per button: 1 holds button 0, and 0b10 further down holds button 1 alone.
    pad().buttons = 1;
    frame(10);
    EXPECT_EQ(number("clicks"), 1) << "held for ten ticks";
    pad().buttons = 0;
    // The button has to be seen released before holding it again counts as a second press.
    frame(30);
    pad().buttons = 1;
    frame(2);
    EXPECT_EQ(number("clicks"), 2);
    EXPECT_EQ(number("seen"), 0) << "the presses went to the mouse";

    pad().buttons = 0b10;
    frame(5);
    EXPECT_EQ(number("rightclicks"), 1);
}

TEST_F(PlayGamepad, WithoutTheGamepadMouseOptionButtonZeroIsTheScripts) {
    ASSERT_NO_FATAL_FAILURE(startOnTheDoor(false));
    pad().buttons = 1;
    frame(10);
    EXPECT_EQ(number("clicks"), 0);
    // Held for ten ticks but counted once: if_paddown reacts to the press, not to the holding.
    EXPECT_EQ(number("seen"), 1);
}

TEST(PlayGamepadHarness, PadEventsReachTheScriptsAndTheStateDump) {
    test::TempDir home;
    fixture::GameSpec game = fixture::minimalGame();
    game.mainScript = "main";
    // The two conditions differ: if_padpressed is true in each tick the button is held, if_paddown
    // once per press. The 2 after `up` selects the second pad.
    game.cutscenes.push_back(
        {"main",
         {"if_padpressed (button2) setnum (held; +1)", "if_paddown (up; 2) setnum (ups; +1)"},
         {}});
    fixture::writeGame(game, home / "game");
    const fs::path input = home / "input.txt";
    const fs::path early = home / "early.json", dump = home / "state.json";
    std::ofstream(input) << "100 padbutton 2 1 down\n"
                            "100 padaxis x 32767 1\n"
                            "100 padaxis r -16384 1\n"
                            "100 padbutton up 2 down\n"
                            "105 dump " +
                                early.string() +
                                "\n"
                                "110 padbutton 2 1 up\n";
    // 120 ticks run past the last event at tick 110, so the final dump shows the state after the
    // release.
    auto r = test::runEngine({"--headless", "--ticks", "120", "--input", input.string(),
                              "--dump-state", dump.string(), (home / "game").string()},
                             home.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("unknown event"), std::string::npos) << r.err;

    std::ifstream earlyIn(early);
    const nlohmann::json pads = nlohmann::json::parse(earlyIn)["pads"];
    // Axis values are scaled to thousandths: 32767 becomes 1000 and -16384, half way down, becomes
    // -500. Axes without an event stay at 0.
    EXPECT_EQ(pads[0], nlohmann::json::parse(R"({"name": "Harness pad 1", "x": 1000, "y": 0,
        "z": 0, "r": -500, "u": 0, "held": ["button2"]})"));
    EXPECT_EQ(pads[1]["name"], "Harness pad 2");
    EXPECT_EQ(pads[1]["held"], nlohmann::json::array({"up"}));

    std::ifstream endIn(dump);
    const nlohmann::json end = nlohmann::json::parse(endIn);
    EXPECT_EQ(end["variables"]["numbers"]["held"]["wert"], 10) << "ticks 100 to 109";
    // Pad 2's `up` is never released, yet it counts once.
    EXPECT_EQ(end["variables"]["numbers"]["ups"]["wert"], 1);
    EXPECT_EQ(end["pads"][0]["held"], nlohmann::json::array());
    // Releasing the button leaves the axis alone; it keeps its last value until another event
    // moves it.
    EXPECT_EQ(end["pads"][0]["x"], 1000);
}

}  // namespace
}  // namespace qm
