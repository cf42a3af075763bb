/*
 * Drives the engine inside the test process, one frame at a time, and counts the ticks that
 * loading, scripts, timers and room changes take. Most of the tests build a small game, start it,
 * run until it is in game and the screen is full, and then measure from there. That order matters,
 * because the main script and the timers don't advance in the same way while a room is still
 * fading in. The loops have an upper bound, so a state that is never reached ends in a failed
 * check and not in a hang.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine.h"
#include "game/main_tick.h"
#include "game_fixture.h"
#include "game_folder.h"
#include "platform/clock.h"
#include "running_game.h"
#include "script_world.h"
#include "temp_dir.h"
#include "world/lookups.h"

namespace qm {
namespace {

class GameLoop : public testing::Test, protected test::RunningGame {};

TEST_F(GameLoop, StatesFromStartToInGameWithAndWithoutALoadingImage) {
    struct Case {
        const char* what;
        bool loadingImage;
        int undrawnFrames;  // frames the loading image is not yet drawn
        int inGameFrame;
    } cases[] = {
        // One tick leaves "prepreloading", 25 frames fade in, the loader runs in one tick,
        // 25 frames fade out.
        {"no loading image", false, 0, 51},
        {"a loading image drawn at once", true, 0, 51},
        {"a loading image drawn three frames late", true, 3, 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir root;
        Engine e;
        test::installGame(e, fixture::minimalGame(), root / "game");
        e.frame.hasLoadingImage = c.loadingImage;
        // Starts with the initial state, so the list compared below covers the whole path and not
        // just the changes.
        std::vector<EngineState> seen{e.world.globals.EngineState};
        int frame = 0;
        while (e.world.globals.EngineState != EngineState::ingame && frame < 200) {
            ++frame;
            // With three undrawn frames the image counts as drawn from frame 4 on, which moves the
            // in-game frame from 51 to 54.
            e.frame.loadingImageDrawn = c.loadingImage && frame > c.undrawnFrames;
            advanceFrameState(e);
            // Both calls of a frame can change the state, so it is looked at after each; one look
            // per frame could miss a state that lasts for half of it.
            if (e.world.globals.EngineState != seen.back())
                seen.push_back(e.world.globals.EngineState);
            processTick(e);
            if (e.world.globals.EngineState != seen.back())
                seen.push_back(e.world.globals.EngineState);
        }
        EXPECT_EQ(seen, (std::vector<EngineState>{EngineState::prepreloading,
                                                  EngineState::preloading, EngineState::loading,
                                                  EngineState::loadingdone, EngineState::ingame}));
        EXPECT_EQ(frame, c.inGameFrame);
        EXPECT_EQ(e.frame.loadingFade, 0);
    }
}

TEST_F(GameLoop, FirstCutsceneRunsAndTheMainScriptRunsOncePerTick) {
    fixture::GameSpec game = fixture::minimalGame();
    // Put in front of the cutscene's own lines, so it runs before anything there can change the
    // room or wait.
    game.cutscenes[0].lines.insert(game.cutscenes[0].lines.begin(), "setnum (started; 1)");
    game.mainScript = "main";
    game.cutscenes.push_back({"main", {"setnum (ticks; +1)"}, {}});
    start(game);
    untilInGame();
    untilScreenFull();
    EXPECT_EQ(number("started"), 1);
    EXPECT_FALSE(engine.script.cutmode.incutscene);
    // The main script may have run already by now, so the test compares counts and doesn't expect
    // a total.
    const int before = number("ticks");
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(number("ticks") - before, 10);
}

TEST_F(GameLoop, MainScriptResumesAfterItsWait) {
    fixture::GameSpec game = fixture::minimalGame();
    game.mainScript = "main";
    // Each pass: a, a wait of 5 ticks, then b; the next pass starts from the top.
    game.cutscenes.push_back({"main", {"setnum (a; +1)", "wait (0.1)", "setnum (b; +1)"}, {}});
    start(game);
    untilInGame();
    untilScreenFull();
    const int a = number("a"), b = number("b");
    // One more a than b means that the script stands in its wait, the known phase from which the
    // frames below are counted.
    ASSERT_EQ(a, b + 1) << "waiting after a";
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(number("b"), b + 1) << "the wait ends and the script goes on after it";
    EXPECT_EQ(number("a"), a) << "its end ends the pass";
    frame();
    EXPECT_EQ(number("a"), a + 1) << "the next tick starts from the top";
    for (int i = 0; i < 60; ++i)
        frame();
    // The frame above began a new pass. Sixty more ticks at six per pass begin ten others, so a
    // has grown by 1 + 10 = 11.
    EXPECT_EQ(number("a"), a + 11) << "a pass of six ticks";
}

TEST_F(GameLoop, TickCounterWrapsAfterFortyNine) {
    start(fixture::minimalGame());
    untilInGame();
    std::vector<int> counts;
    for (int i = 0; i < 60; ++i) {
        frame();
        counts.push_back(engine.tick.TickCounter);
    }
    // Sixty frames are more than one round of 50, so the step from 49 to 0 is among the pairs
    // wherever the counter started.
    for (std::size_t i = 1; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i], (counts[i - 1] + 1) % 50);
        EXPECT_LE(counts[i], 49);
    }
}

TEST_F(GameLoop, TimersCountOnlyWhileTheRoomIsFullyShown) {
    fixture::GameSpec game = fixture::minimalGame();
    game.rooms.push_back(game.rooms[0]);
    game.rooms[1].name = "cellar";
    // A timer of 10 ticks set while the screen is still empty, inside the start cutscene.
    game.cutscenes[0].lines = {"setfocus (player)", "timer (0.2)", "setnum (fired; 1)",
                               "loadroom (room)"};
    start(game);
    untilInGame();
    untilScreenFull();
    // The base for the count: at 50 ticks per second the 0.2 seconds are 10 ticks, and those spent
    // before this point must not shorten them.
    const int full = frames;  // the screen became "voll" at the end of this tick
    while (number("fired") == 0 && frames < full + 100)
        frame();
    EXPECT_EQ(frames - full, 10) << "ten ticks that start with the screen full";

    // Leaving the room: no counting during the fade-out and the empty screen.
    engine.script.timers[1] = {"setnum (fired; 2)", 5};
    test::run(engine, {"loadroom (cellar)"});
    frame();
    ASSERT_NE(engine.tick.ScreenState, ScreenState::voll);
    const int leaving = frames;
    untilScreenFull();
    // The fade is measured, not assumed. A timer that also counted during the fade would fire
    // before fadeTicks + 5.
    const int fadeTicks = frames - leaving;
    // Waits for 2, since the first timer has already left the variable at 1.
    while (number("fired") != 2 && frames < leaving + 200)
        frame();
    EXPECT_EQ(frames - leaving, fadeTicks + 5) << "five ticks that start with the screen full";
}

// The minimal game with a second room "cellar" whose entrance counts.
fixture::GameSpec twoRoomGame() {
    fixture::GameSpec game = fixture::minimalGame();
    // A copy of the first room, so the two differ just in name and script.
    game.rooms.push_back(game.rooms[0]);
    game.rooms[1].name = "cellar";
    game.rooms[1].script = {"on (enter) setnum (entered; +1)"};
    return game;
}

TEST_F(GameLoop, RoomChangesRunThroughTheWholeTick) {
    struct Case {
        const char* command;
        int type;      // the game's transition before the change
        int outTicks;  // ticks until the screen is empty
        int inTicks;   // ticks in "fadein"
        int typeAfter;
    } cases[] = {
        {"loadroom (cellar)", 1, 25, 35, 1},
        {"loadroom (cellar)", 6, 6, 34, 6},
        {"loadroom (cellar; direct)", 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A game of its own for every case; the fixture's single game would carry the room, the
        // entrance count and the transition type into the next case.
        test::RunningGame run;
        run.start(twoRoomGame());
        run.untilInGame();
        run.untilScreenFull();
        run.engine.room.ScreenChangeType = c.type;
        // Without a focus character the view is not pulled back into the player's room.
        test::run(run.engine, {"setfocus (none)", c.command});
        int out = 0, in = 0;
        while (run.engine.tick.ScreenState != ScreenState::leer && out < 100) {
            run.frame();
            ++out;
        }
        // The direct change empties the screen in one tick and spends none in "fadein", although
        // the game's transition type is 1 as in the first case.
        EXPECT_EQ(out, c.outTicks);
        while (run.engine.tick.ScreenState != ScreenState::voll && in < 200) {
            run.frame();
            in += run.engine.tick.ScreenState == ScreenState::fadein;
        }
        EXPECT_EQ(in, c.inTicks);
        run.frame();
        const World& w = run.engine.world;
        EXPECT_EQ(w.rooms.get(w.globals.currentRoom).name, "cellar");
        // Exactly one: the entrance must be neither skipped by a direct change nor repeated during
        // the fade.
        EXPECT_EQ(run.number("entered"), 1);
        // The direct change holds for one room change, so the game's own type is still set
        // afterwards.
        EXPECT_EQ(run.engine.room.ScreenChangeType, c.typeAfter);
    }
}

TEST_F(GameLoop, ViewFollowsTheFocusCharacterIntoItsRoom) {
    start(twoRoomGame());
    untilInGame();
    untilScreenFull();
    World& w = engine.world;
    w.globals.focusCharacter = "player";
    // The character is moved by writing its room directly, without a loadroom command, so a room
    // change can only come from the view following it.
    w.chars[findCharacter(w, "player")].iswhere = "cellar";
    frame();
    EXPECT_NE(engine.tick.ScreenState, ScreenState::voll) << "leaving at once";
    untilScreenFull();
    frame();
    EXPECT_EQ(w.rooms.get(w.globals.currentRoom).name, "cellar");
    EXPECT_EQ(number("entered"), 1);
}

}  // namespace
}  // namespace qm
