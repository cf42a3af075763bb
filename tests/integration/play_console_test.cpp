/*
 * Plays a small game inside the test process and feeds it key events to check the developer keys:
 * the long hold that switches developer mode on, pause and game speed. Each test starts with the
 * screen fully shown and then alternates key calls with frames, since the effects are counted in
 * ticks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/engine.h"
#include "game/key_events.h"
#include "game_fixture.h"
#include "input/developer_keys.h"
#include "running_game.h"

namespace qm {
namespace {

constexpr int kPause = 19;

// The minimal game with a main script that counts the ticks it runs.
fixture::GameSpec countingGame() {
    fixture::GameSpec game = fixture::minimalGame();
    game.mainScript = "main";
    game.cutscenes.push_back({"main", {"setnum (ticks; +1)"}, {}});
    return game;
}

class PlayConsole : public testing::Test, protected test::RunningGame {
  protected:
    void SetUp() override {
        start(countingGame());
        untilScreenFull();
        ASSERT_EQ(engine.tick.ScreenState, ScreenState::voll);
    }
};

TEST_F(PlayConsole, HoldingTheConsoleKeyOverTwoSecondsSwitchesDeveloperModeOn) {
    struct Case {
        int ticks;
        bool switched;
    };
    // The limit lies between 100 and 101 ticks: at 20 ms a tick, 100 ticks are exactly two
    // seconds, which is not yet enough.
    for (const Case& c : std::vector<Case>{{50, false}, {100, false}, {101, true}, {150, true}}) {
        engine.developerMode = false;
        pressKey(engine, kConsoleKey);
        for (int i = 0; i < c.ticks; ++i) {
            frame();
            pressKey(engine, kConsoleKey);  // the keyboard repeats a held key
        }
        // Equal to the frames run, so the repeated key presses neither restart the count nor add
        // to it.
        EXPECT_EQ(engine.developer.DevHoldTicks, c.ticks);
        KeyUp(engine, kConsoleKey);
        EXPECT_EQ(engine.developerMode, c.switched) << c.ticks << " ticks";
        EXPECT_EQ(engine.developer.DevHoldTicks, 0);
        EXPECT_FALSE(engine.developer.konsole.active) << "switching on opens no console";
        frame();
        EXPECT_EQ(engine.developer.DevHoldTicks, 0);
    }
}

TEST_F(PlayConsole, PauseStopsTheGamesTicksUntilPressedAgain) {
    engine.developerMode = true;
    frame(5);
    const int before = number("ticks");
    ASSERT_GT(before, 0);
    pressKey(engine, kPause);
    KeyUp(engine, kPause);
    frame(20);
    EXPECT_EQ(number("ticks"), before);
    pressKey(engine, kPause);
    KeyUp(engine, kPause);
    frame(3);
    // Exactly the three new frames: the twenty paused ones are not made up for.
    EXPECT_EQ(number("ticks"), before + 3);
}

TEST_F(PlayConsole, TheSpeedKeysRaiseTheTickRate) {
    engine.developerMode = true;
    for (int i = 0; i < 10; ++i)
        pressKey(engine, 107);
    // All ten presses come before this one frame, with no key release between them.
    frame();
    EXPECT_DOUBLE_EQ(engine.tick.GameSpeed, 2.0);
    EXPECT_DOUBLE_EQ(engine.tick.timerSpeed, 100.0);
}

}  // namespace
}  // namespace qm
