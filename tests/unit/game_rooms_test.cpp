/*
 * Drives room changes on an Engine one tick at a time and checks the state each tick leaves
 * behind. The fixture builds two rooms whose scripts count their own runs, so script numbers tell
 * whether exit, enter or loop code ran and how often. A test sets the starting screen by hand or
 * keeps the empty one, issues a command through ExecuteCommand, then calls tickRooms while the
 * screen passes through fadeout, leer, fadein and voll. The order of the steps inside tickRooms
 * matters, because the expected tick counts depend on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/room_change.h"
#include "game/room_steps.h"
#include "script/execute.h"
#include "script/stream_drivers.h"
#include "script_world.h"

namespace qm {
namespace {

using test::addScript;
using test::numberOf;

// The room parts of the main tick, in the tick's order.
void tickRooms(Engine& engine, int count = 1) {
    for (int i = 0; i < count; ++i) {
        pendingRoomStep(engine);
        roomLayerFades(engine);
        viewSlideStep(engine);
        runScriptStreams(engine);
        followFocusCharacter(engine);
        // This comes after runScriptStreams, so a script that the fade queues runs on the
        // following tick at the earliest.
        screenFadeStep(engine);
        viewScrollStep(engine);
    }
}

class GameRooms : public testing::Test {
  protected:
    void SetUp() override {
        engine->world.globals.GameWidth = 640;
        engine->world.globals.GameHeight = 480;
        // The handlers only raise a number, so numberOf gives their run count. hall has the exit
        // script and cellar the others because the tests move from hall to cellar.
        hall = addRoom("hall", {"on (exit) setnum(left;+1)"});
        cellar = addRoom("cellar", {"on (enter) setnum(entered;+1)", "on (loop1) setnum(loop1;+1)",
                                    "on (loop2) setnum(loop2;+1)"});
    }

    int addRoom(std::string name, TStringList skript, int width = 640, int height = 480) {
        // The counter is raised before use, so hall is 1, cellar 2 and a room added by a test 3;
        // index 0 is left alone.
        const int index = ++rooms;
        Rroom& room = engine->world.rooms[index];
        room.name = std::move(name);
        room.skript = std::move(skript);
        room.width = width;
        room.height = height;
        return index;
    }

    // The room fully visible, as after its fade-in.
    void show(int index) {
        // Writes the state directly, so no enter script is queued and the loop lists stay as they
        // were. A test that wants a running loop has to fill the list itself.
        engine->world.globals.currentRoom = index;
        engine->tick.ScreenState = ScreenState::voll;
        engine->room.FadeValue = 255;
    }

    ScreenState screen() const { return engine->tick.ScreenState; }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    int rooms = 0;
    int hall = 0;
    int cellar = 0;
};

// One tick of a room change as seen after the tick.
struct TickView {
    ScreenState screen;
    int fade;
    // The enter code of "cellar" is at the front of the queue. Together with the run count below
    // it separates queued from executed.
    bool enterQueued;
    int entered;
};

// A room change from "hall" (fully visible) to "cellar", with the game's transition and the
// loadroom command of the case.
struct ChangeCase {
    const char* name;
    int type;             // ScreenChangeType before the change
    const char* command;  // run while "hall" is fully visible
    int outTicks;         // ticks until the screen is empty (the last one included)
    int fadeAtEmpty;      // FadeValue when it became empty
    // The tick that reaches "voll" does not count. A direct change passes "fadein" and "voll" in
    // one tick and so has 0.
    int inTicks;          // ticks that end in "fadein"
    int firstIn;          // FadeValue after the first fade-in tick
    int fadeAtFull;       // FadeValue when fully visible
    int typeAfter;        // ScreenChangeType once the room is fully visible
    bool snapshot;        // the last scene is kept for a blend
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring that base in twice.
class GameRoomsTransitions : public GameRooms, public testing::WithParamInterface<ChangeCase> {};

TEST_P(GameRoomsTransitions, FadeOutLoadAndFadeInFollowTheTransition) {
    const ChangeCase& c = GetParam();
    show(hall);
    engine->room.ScreenChangeType = c.type;
    // The command only starts the fade. The load waits as a rewritten command with the name in
    // lower case and without the transition type.
    ExecuteCommand(*engine, c.command);
    EXPECT_EQ(screen(), ScreenState::fadeout);
    // The fade starts above the fully visible 255: with steps of 11 it goes 270, 259, 248, so only
    // the second tick is below full.
    EXPECT_EQ(engine->room.FadeValue, 270);
    EXPECT_EQ(engine->room.PendingRoomCommand, "loadroom (cellar)");
    EXPECT_EQ(engine->room.snapshotWanted, c.snapshot);

    std::vector<TickView> ticks;
    // The longest case is "shutters" with 60 + 4 + 55 + 1 = 120 ticks. The limit of 400 ends the
    // loop if the screen never gets to "voll".
    while (ticks.size() < 400 && (ticks.empty() || ticks.back().screen != ScreenState::voll)) {
        tickRooms(*engine);
        ticks.push_back(
            {screen(), engine->room.FadeValue,
             !engine->script.EnterExitQueue.empty() &&
                 engine->script.EnterExitQueue.front().find("entered") != std::string::npos,
             numberOf(*engine, "entered")});
    }
    ASSERT_EQ(ticks.back().screen, ScreenState::voll);

    int empty = 0;
    // Needs no bound of its own: the assertion above proved that the last entry is "voll".
    while (ticks[empty].screen == ScreenState::fadeout)
        ++empty;
    ASSERT_EQ(ticks[empty].screen, ScreenState::leer);
    EXPECT_EQ(empty + 1, c.outTicks);
    EXPECT_EQ(ticks[empty].fade, c.fadeAtEmpty);
    EXPECT_EQ(engine->world.globals.currentRoom, cellar);
    EXPECT_EQ(numberOf(*engine, "left"), 1);

    // Four empty ticks, loadroom on the last of them, the fade-in on the next.
    int first = empty + 1;
    while (ticks[first].screen == ScreenState::leer)
        ++first;
    EXPECT_EQ(first - empty, 5);
    // After a direct change this tick is already "voll", so there is no fade-in value to compare.
    if (c.inTicks > 0) {
        EXPECT_EQ(ticks[first].fade, c.firstIn);
    }
    // The enter script is queued in the tick that begins the fade-in, after the streams have run,
    // so its count is still 0 here.
    EXPECT_TRUE(ticks[first].enterQueued);
    EXPECT_FALSE(ticks[first - 1].enterQueued);
    EXPECT_EQ(ticks[first].entered, 0);

    int fading = 0;
    for (const TickView& t : ticks)
        fading += t.screen == ScreenState::fadein;
    EXPECT_EQ(fading, c.inTicks);
    EXPECT_EQ(ticks.back().fade, c.fadeAtFull);
    // A type given in the command holds for one change only: "directRestored" starts with 1,
    // changes directly and must end with 1 again. A savedChangeType of -1 means that nothing is
    // left to restore.
    EXPECT_EQ(engine->room.ScreenChangeType, c.typeAfter);
    EXPECT_EQ(engine->room.savedChangeType, -1);

    tickRooms(*engine);
    EXPECT_EQ(numberOf(*engine, "entered"), 1);  // queued once
}

// The numbers follow from the step per tick. "fadeblack" uses 11: 270 - 24 x 11 = 6, tick 25 stops
// at 0, and -130 + 35 x 11 = 255. "circle" uses 7: -130 + 55 x 7 = 255. "shutters" uses 3 and
// turns round at 90: 270 - 60 x 3 = 90, then 90 + 55 x 3 = 255. The function at the end supplies
// the test names, which gtest requires to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    GameRooms, GameRoomsTransitions,
    testing::Values(
        ChangeCase{"direct", 0, "loadroom(cellar)", 1, 270, 0, 0, -130, 0, false},
        ChangeCase{"fadeblack", 1, "loadroom(cellar)", 25, 0, 35, -119, 255, 1, false},
        ChangeCase{"rectangle", 2, "loadroom(cellar)", 25, 0, 35, -119, 255, 2, false},
        ChangeCase{"circle", 3, "loadroom(cellar)", 39, 0, 55, -123, 255, 3, false},
        ChangeCase{"shutters", 4, "loadroom(cellar)", 60, 90, 55, 93, 255, 4, false},
        ChangeCase{"clock", 5, "loadroom(cellar)", 39, 0, 55, -123, 255, 5, false},
        ChangeCase{"blend", 6, "loadroom(cellar)", 6, 0, 34, -2, 255, 6, true},
        ChangeCase{"blendslow", 7, "loadroom(cellar)", 6, 0, 89, -7, 255, 7, true},
        ChangeCase{"directRestored", 1, "loadroom(cellar;direct)", 1, 270, 0, 0, -130, 1, false},
        ChangeCase{"namedType", 6, "loadroom(Cellar; FadeBlack)", 25, 0, 35, -119, 255, 6, false},
        ChangeCase{"digitType", 0, "loadroom(cellar;4)", 60, 90, 55, 93, 255, 0, false},
        ChangeCase{"badTypeIgnored", 3, "loadroom(cellar;9)", 39, 0, 55, -123, 255, 3, false}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(GameRooms, FadeBlackRunsThroughEveryStep) {
    show(hall);
    engine->room.ScreenChangeType = 1;
    ExecuteCommand(*engine, "loadroom(cellar)");
    std::vector<int> out;
    while (screen() == ScreenState::fadeout) {
        tickRooms(*engine);
        out.push_back(engine->room.FadeValue);
    }
    // 24 values from 259 down to 6; the next step would give -5 and is held at 0.
    std::vector<int> expected;
    for (int v = 259; v >= 6; v -= 11)
        expected.push_back(v);
    expected.push_back(0);
    EXPECT_EQ(out, expected);

    while (screen() != ScreenState::fadein)
        tickRooms(*engine);
    // The loop above ended on the first fade-in tick, so its value has to be taken before ticking
    // again.
    std::vector<int> in{engine->room.FadeValue};
    while (screen() == ScreenState::fadein) {
        tickRooms(*engine);
        in.push_back(engine->room.FadeValue);
    }
    EXPECT_EQ(in.front(), -119);
    EXPECT_EQ(in[in.size() - 2], 255);  // 244 + 11, then "voll" on the next tick
    EXPECT_EQ(in[in.size() - 3], 244);
}

TEST_F(GameRooms, LoadingFromEmptyScreenLogsAndStartsFadeInNextTick) {
    engine->room.ScreenChangeType = 1;
    // A new engine has an empty screen. With nothing to fade out, the room is loaded inside the
    // command and no command is left pending; only the fade-in waits for the next tick.
    ExecuteCommand(*engine, "loadroom(cellar)");
    EXPECT_EQ(engine->world.globals.currentRoom, cellar);
    EXPECT_EQ(engine->room.FadeValue, -130);
    EXPECT_EQ(engine->room.PendingRoomDelay, 6);
    EXPECT_TRUE(engine->console.contains("\xC2\xA6Room loaded \"cellar\"."));
    tickRooms(*engine);
    EXPECT_EQ(screen(), ScreenState::fadein);
}

TEST_F(GameRooms, UnknownRoomLeavesNoCurrentRoom) {
    show(hall);
    engine->room.ScreenChangeType = 0;
    ExecuteCommand(*engine, "loadroom(nowhere)");
    // A complete direct change takes 6 ticks, so after 10 an empty screen means that no fade-in is
    // coming, not that it is late.
    tickRooms(*engine, 10);
    EXPECT_EQ(screen(), ScreenState::leer);
    EXPECT_EQ(engine->world.globals.currentRoom, -1);
    EXPECT_TRUE(engine->room.PendingRoomCommand.empty());
}

TEST_F(GameRooms, SameRoomIsKeptWhenVisibleAndFadedAgainWhileAppearing) {
    show(cellar);
    // Asking for the room that is fully visible does nothing. While that room is still fading in,
    // the same command counts as a real change and starts a fade-out.
    ExecuteCommand(*engine, "loadroom(cellar)");
    EXPECT_EQ(screen(), ScreenState::voll);
    EXPECT_TRUE(engine->room.PendingRoomCommand.empty());

    engine->tick.ScreenState = ScreenState::fadein;
    engine->room.FadeValue = 100;
    ExecuteCommand(*engine, "loadroom(cellar)");
    EXPECT_EQ(screen(), ScreenState::fadeout);
    EXPECT_EQ(engine->room.PendingRoomCommand, "loadroom (cellar)");
}

TEST_F(GameRooms, EnteringSetsUpTheRoomLoopsFromTheTop) {
    // Leftovers of another room: its loop, a position inside it and a long wait. Entering has to
    // replace all three, or the new loop would start late or in the wrong place.
    engine->script.Loop1List = {"setnum(stale;1)"};
    engine->script.loop1Pos = {1, 9};
    engine->script.waits.loop1 = 9999;
    engine->room.ScreenChangeType = 0;
    ExecuteCommand(*engine, "loadroom(cellar)");
    tickRooms(*engine);  // "fadein", "voll" at once
    EXPECT_EQ(engine->script.Loop1List, TStringList{"setnum(loop1;+1)"});
    EXPECT_EQ(engine->script.Loop2List, TStringList{"setnum(loop2;+1)"});
    EXPECT_EQ(engine->script.loop1Pos, StreamPos{});
    EXPECT_EQ(engine->script.waits.loop1, 0);
    // Three ticks give exactly three runs, so neither loop ran in the tick that brought the room
    // up.
    tickRooms(*engine, 3);
    EXPECT_EQ(numberOf(*engine, "loop1"), 3);
    EXPECT_EQ(numberOf(*engine, "loop2"), 3);
    EXPECT_EQ(numberOf(*engine, "stale"), 0);
}

TEST_F(GameRooms, LeavingRoomStopsLoopsSpeechAndAppliesDeferredStates) {
    show(hall);
    engine->room.ScreenChangeType = 0;
    engine->script.Loop1List = {"setnum(loop1;+1)"};
    Rroomchar& talker = engine->world.chars[3];
    talker.instance = "talker";
    talker.speaktime = 40;
    talker.speaktext = "hello";
    // The door stands in "cellar", not in the room being left, so deferred states are applied in
    // other rooms too. The 4 moves from inst_zustand to zustand, and -1 then marks that nothing is
    // deferred.
    Rroomobj& door = engine->world.rooms[cellar].objekt[2];
    door.instance = "door";
    door.zustand = 1;
    door.inst_zustand = 4;
    engine->world.rooms[cellar].maxobj = 2;
    engine->interaction.HoverId = {ElementKind::obj, 1};

    ExecuteCommand(*engine, "unloadroom()");
    tickRooms(*engine);  // loop1 still runs once while the room fades
    // The number itself does not matter; the later check only asks that it has stopped growing.
    const int loopRuns = numberOf(*engine, "loop1");
    EXPECT_EQ(screen(), ScreenState::leer);
    EXPECT_EQ(engine->world.globals.currentRoom, -1);
    EXPECT_EQ(engine->script.waits.loop1, 9999);
    EXPECT_EQ(engine->script.waits.loop2, 9999);
    EXPECT_EQ(talker.speaktime, 0);
    EXPECT_EQ(talker.speaktext, "");
    EXPECT_EQ(door.zustand, 4);
    EXPECT_EQ(door.inst_zustand, -1);
    EXPECT_EQ(engine->interaction.LastHoverId, kNoHover);
    EXPECT_EQ(engine->interaction.HoverId, kNoElement);
    EXPECT_EQ(engine->room.PendingRoomDelay, 0);  // nothing to load afterwards

    tickRooms(*engine, 3);
    EXPECT_EQ(numberOf(*engine, "left"), 1);
    EXPECT_EQ(numberOf(*engine, "loop1"), loopRuns);
    EXPECT_EQ(screen(), ScreenState::leer);
}

TEST_F(GameRooms, UnloadRoomWithBlendFadesToBlackAndRestoresBlendAfterNextFadeIn) {
    show(hall);
    engine->room.ScreenChangeType = 6;
    ExecuteCommand(*engine, "unloadroom()");
    EXPECT_EQ(screen(), ScreenState::fadeout);
    // The blend is swapped for type 1 on the way out, and the fade starts at 255 instead of 270,
    // so the first tick already gives 244. The 6 stays set aside through the empty screen and the
    // next fade-in.
    EXPECT_EQ(engine->room.ScreenChangeType, 1);
    EXPECT_EQ(engine->room.FadeValue, 255);
    tickRooms(*engine);
    EXPECT_EQ(engine->room.FadeValue, 244);
    while (screen() == ScreenState::fadeout)
        tickRooms(*engine);
    EXPECT_EQ(engine->room.ScreenChangeType, 1);

    ExecuteCommand(*engine, "loadroom(cellar)");
    for (int i = 0; i < 100 && screen() != ScreenState::voll; ++i)
        tickRooms(*engine);
    EXPECT_EQ(screen(), ScreenState::voll);
    EXPECT_EQ(engine->room.ScreenChangeType, 6);
}

TEST_F(GameRooms, UnloadRoomOnlyFromFullyVisible) {
    show(hall);
    engine->tick.ScreenState = ScreenState::fadein;
    engine->room.FadeValue = 40;
    ExecuteCommand(*engine, "unloadroom()");
    EXPECT_EQ(screen(), ScreenState::fadein);
    EXPECT_EQ(engine->room.FadeValue, 40);
}

TEST_F(GameRooms, LoadGameMarkerIsConsumedAfterFadeOut) {
    show(hall);
    engine->room.ScreenChangeType = 0;
    engine->tick.ScreenState = ScreenState::fadeout;
    // The marker sits where a waiting loadroom would be. The end of the fade-out removes it, and
    // the delay of 0 means that no room load follows.
    engine->room.PendingRoomCommand = std::string(kLoadGameMarker);
    tickRooms(*engine);
    EXPECT_EQ(screen(), ScreenState::leer);
    EXPECT_TRUE(engine->room.PendingRoomCommand.empty());
    EXPECT_EQ(engine->room.PendingRoomDelay, 0);
}

// Room commands during a cutscene skip wait for the skip to end.
TEST_F(GameRooms, SkipDefersTheLastRoomCommandUntilTheCutsceneEnds) {
    show(hall);
    engine->room.ScreenChangeType = 0;
    Rcutmode& cut = engine->script.cutmode;
    addScript(*engine, "scene", {"setnum(scene;1)"});
    cut.incutscene = true;
    cut.jumpover = true;
    cut.name_of_scene = "scene";

    ExecuteCommand(*engine, "unloadroom()");
    // Only the latest command is kept, as it was written; the unloadroom before it is dropped. Its
    // "direct" must not touch the transition type yet.
    ExecuteCommand(*engine, "loadroom(cellar; direct)");
    EXPECT_EQ(cut.lastroom, "loadroom(cellar; direct)");
    EXPECT_EQ(screen(), ScreenState::voll);
    EXPECT_EQ(engine->world.globals.currentRoom, hall);
    EXPECT_EQ(engine->room.ScreenChangeType, 0);

    tickRooms(*engine);  // the cutscene ends and runs the deferred loadroom
    EXPECT_FALSE(cut.incutscene);
    EXPECT_TRUE(cut.lastroom.empty());
    EXPECT_EQ(engine->room.PendingRoomCommand, "loadroom (cellar)");
    for (int i = 0; i < 10 && screen() != ScreenState::voll; ++i)
        tickRooms(*engine);
    EXPECT_EQ(engine->world.globals.currentRoom, cellar);
}

class GameRoomsFollow : public GameRooms {
  protected:
    void SetUp() override {
        // The base has to run first, since it creates the room the hero is placed in.
        GameRooms::SetUp();
        Rroomchar& hero = engine->world.chars[1];
        hero.instance = "hero";
        hero.iswhere = "cellar";
        engine->world.globals.focusCharacter = "hero";
        engine->room.ScreenChangeType = 0;
    }

    void settle() {
        // A direct change takes 6 ticks, so 20 leave time for two in a row, away and back.
        for (int i = 0; i < 20; ++i)
            tickRooms(*engine);
    }
};

TEST_F(GameRoomsFollow, FocusCharacterPullsTheViewIntoItsRoom) {
    show(hall);
    settle();
    EXPECT_EQ(engine->world.globals.currentRoom, cellar);
    EXPECT_EQ(screen(), ScreenState::voll);
}

TEST_F(GameRoomsFollow, EmptyScreenLoadsTheFocusRoom) {
    settle();
    EXPECT_EQ(engine->world.globals.currentRoom, cellar);
}

TEST_F(GameRoomsFollow, LoadroomElsewhereIsOverriddenByTheFocusRoom) {
    const int attic = addRoom("attic", {});
    show(cellar);
    ExecuteCommand(*engine, "loadroom(attic)");
    settle();
    EXPECT_NE(engine->world.globals.currentRoom, attic);
    EXPECT_EQ(engine->world.globals.currentRoom, cellar);
}

TEST_F(GameRoomsFollow, NoFollowingDuringCutsceneOrIntoUnknownRoom) {
    show(hall);
    engine->script.cutmode.incutscene = true;
    // The step is called on its own, so nothing else could have started a fade.
    followFocusCharacter(*engine);
    EXPECT_EQ(screen(), ScreenState::voll);

    // Clearing the cutscene leaves the unknown room as the only thing that can hold the view back.
    engine->script.cutmode = Rcutmode{};
    engine->world.chars[1].iswhere = "nowhere";
    followFocusCharacter(*engine);
    EXPECT_EQ(screen(), ScreenState::voll);
    EXPECT_EQ(engine->world.globals.currentRoom, hall);
}

}  // namespace
}  // namespace qm
