/*
 * Checks how a room's view scrolls, follows a character and slides in, and how subroom and
 * coin-room layers open, fade and close. Commands such as setpos, scrollspeed and subroom write
 * targets, speeds and flags into the Engine, and viewScrollStep, viewSlideStep and roomLayerFades
 * then advance them by one tick per call. A view has a position and a target called sollpos, and
 * most rules decide whether the view walks to the target, jumps there or stays. Enter and exit
 * scripts are looked for in a queue and are not run here. Scrolling needs a current room and a
 * screen state that permits it, which showBig supplies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/engine.h"
#include "game/room_steps.h"
#include "script/execute.h"

namespace qm {
namespace {

class GameRoomsView : public testing::Test {
  protected:
    void SetUp() override {
        // Grid unit and view size follow from these. The far limit of a view is the room size less
        // the screen size: 1360 x 520 for big and 60 x 20 for small, while narrow fits on the
        // screen and has none.
        engine->world.globals.GameWidth = 640;  // GridUnit 20
        engine->world.globals.GameHeight = 480;
        big = addRoom("big", 2000, 1000, {"on (enter) setnum(entered;+1)"});
        small = addRoom("small", 700, 500, {"on (exit) setnum(left;+1)"});
        narrow = addRoom("narrow", 400, 300, {});
    }

    int addRoom(std::string name, int width, int height, TStringList skript) {
        // Indices start at 1 and follow the order of the calls, so big is 1, small 2 and narrow 3;
        // the setpos table relies on that.
        const int index = ++rooms;
        Rroom& room = engine->world.rooms[index];
        room.name = std::move(name);
        room.width = width;
        room.height = height;
        room.skript = std::move(skript);
        return index;
    }

    Rroom& room(int index) { return engine->world.rooms[index]; }

    void showBig() {
        engine->world.globals.currentRoom = big;
        engine->tick.ScreenState = ScreenState::voll;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    int rooms = 0;
    int big = 0;
    int small = 0;
    int narrow = 0;
};

TEST_F(GameRoomsView, ScrollSpeedLimitsAndCameraFollow) {
    struct Case {
        const char* command;
        int speed;
        bool follow;
    };
    // Up to 100 the camera follows and the speed is held within 1 and 40. Above 100 the camera is
    // off and 100 is taken away, so 150 means 50 and 400 means 300.
    const Case cases[] = {
        {"scrollspeed(150)", 50, false}, {"scrollspeed(70)", 40, true},
        {"scrollspeed(0)", 1, true},     {"scrollspeed(-5)", 1, true},
        {"scrollspeed(100)", 40, true},  {"scrollspeed(101)", 1, false},
        {"scrollspeed(12)", 12, true},   {"scrollspeed(400)", 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Starting from the opposite value shows that the command writes the flag in both
        // directions.
        engine->room.cameraFollow = !c.follow;
        ExecuteCommand(*engine, c.command);
        EXPECT_EQ(engine->room.scrollSpeed, c.speed);
        EXPECT_EQ(engine->room.cameraFollow, c.follow);
    }
}

TEST_F(GameRoomsView, SetposTargetsInGridUnitsWithinTheRoom) {
    struct Case {
        const char* command;
        int index;
        TPoint target;
        TPoint view;  // position afterwards, from (7, 7)
    };
    // The target is the grid position x 20, limited to the room: 10 x 20 = 200 in big but 60 in
    // small, and 0 in narrow, where 400 - 640 is negative. The view jumps along when the fourth
    // field is true or 1; otherwise it stays at (7, 7).
    const Case cases[] = {
        {"setpos(big; 10; 2; true)", 1, {200, 40}, {200, 40}},
        {"setpos(BIG; 10; 2; 1)", 1, {200, 40}, {200, 40}},
        {"setpos(big; 10; 2)", 1, {200, 40}, {7, 7}},
        {"setpos(big; 2.5; 1.1; true)", 1, {50, 22}, {50, 22}},
        {"setpos(small; 10; 2; true)", 2, {60, 20}, {60, 20}},
        {"setpos(narrow; 10; 2; true)", 3, {0, 0}, {0, 0}},
        {"setpos(big; 500; 500; true)", 1, {1360, 520}, {1360, 520}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A target of (1, 1) differs from the results in the table, so a command that did nothing
        // would be noticed, even where 0 is expected.
        room(c.index).sollpos = {1, 1};
        room(c.index).position = {7, 7};
        ExecuteCommand(*engine, c.command);
        EXPECT_EQ(room(c.index).sollpos, c.target);
        EXPECT_EQ(room(c.index).position, c.view);
    }
    room(big).sollpos = {1, 1};
    // An unknown room ends the command before the direction is looked at: no slide starts and no
    // snapshot is asked for.
    ExecuteCommand(*engine, "setpos(nowhere; 10; 2; true; left)");
    EXPECT_EQ(room(big).sollpos, (TPoint{1, 1}));
    EXPECT_EQ(engine->room.slidePosition, (TPoint{0, 0}));
    EXPECT_FALSE(engine->room.snapshotWanted);
}

TEST_F(GameRoomsView, ViewScrollsBySpeedAndStopsExactlyOnTarget) {
    showBig();
    ExecuteCommand(*engine, "scrollspeed(150)");  // 50 per tick, camera not following
    ExecuteCommand(*engine, "setpos(big; 10; 2)");
    std::vector<int> xs;
    for (int i = 0; i < 5; ++i) {
        viewScrollStep(*engine);
        xs.push_back(room(big).position.x);
    }
    // The step is cut short at the target, so 200 is held on the fifth tick instead of being
    // passed.
    EXPECT_EQ(xs, (std::vector<int>{50, 100, 150, 200, 200}));
    EXPECT_EQ(room(big).position.y, 40);

    // Both axes have 40 pixels to go back, less than the speed of 50, so one tick is enough.
    ExecuteCommand(*engine, "setpos(big; 8; 0)");
    viewScrollStep(*engine);
    EXPECT_EQ(room(big).position, (TPoint{160, 0}));
}

TEST_F(GameRoomsView, NoScrollingWhileEmptyOrFadingOut) {
    showBig();
    room(big).sollpos = {100, 0};
    // The target is 100 pixels away, so a step that ignored the screen state would move the view.
    for (const ScreenState state : {ScreenState::leer, ScreenState::fadeout}) {
        engine->tick.ScreenState = state;
        viewScrollStep(*engine);
        EXPECT_EQ(room(big).position.x, 0) << state;
    }
}

TEST_F(GameRoomsView, SkipAndNegativeViewJumpToTarget) {
    showBig();
    room(big).sollpos = {300, 100};
    engine->script.cutmode.incutscene = true;
    // Inside a cutscene that is being skipped the view takes its target in one tick, whatever the
    // scroll speed.
    engine->script.cutmode.jumpover = true;
    viewScrollStep(*engine);
    EXPECT_EQ(room(big).position, (TPoint{300, 100}));

    // The skip has to be cleared first, or it would cause the jump that the negative position is
    // meant to cause.
    engine->script.cutmode = Rcutmode{};
    engine->room.subroom = {small, true, true, 0, 0};
    room(small).sollpos = {30, 10};
    // One negative coordinate marks the whole view as not placed: y jumps from 0 to 10 as well.
    // The open subroom is scrolled in the same call as the current room.
    room(small).position = {-1, 0};
    viewScrollStep(*engine);
    EXPECT_EQ(room(small).position, (TPoint{30, 10}));
}

class GameRoomsCamera : public GameRoomsView {
  protected:
    void SetUp() override {
        // Must run first, because it creates the rooms and sets the index that showBig uses.
        GameRoomsView::SetUp();
        Rroomchar& hero = engine->world.chars[1];
        hero.instance = "hero";
        hero.iswhere = "big";
        engine->world.globals.focusCharacter = "hero";
        showBig();
    }

    Rroomchar& hero() { return engine->world.chars[1]; }
};

TEST_F(GameRoomsCamera, TargetCentresTheFocusCharacterWithinTheRoom) {
    struct Case {
        TPoint2 position;
        TPoint2 walkpixel;
        TPoint target;
    };
    const Case cases[] = {
        {{900, 400}, {10, 0}, {570, 80}},      // 890 - 320; 400 - 240 - 4 x 20
        {{1950, 990}, {0, 0}, {1360, 520}},    // limited by the room's far edges
        {{100, 100}, {0, 0}, {0, 0}},          // and by its near edges
        {{640.5f, 320.5f}, {0, 0}, {320, 0}},  // halves round to even
    };
    for (const Case& c : cases) {
        hero().position = c.position;
        hero().walkpixel = c.walkpixel;
        viewScrollStep(*engine);
        // The target does not depend on where the view stands, so the cases can run one after
        // another without putting it back.
        EXPECT_EQ(room(big).sollpos, c.target) << c.position.x << "," << c.position.y;
    }
}

TEST_F(GameRoomsCamera, ViewFollowsWhileVisibleAndStartsOnTargetWhileAppearing) {
    hero().position = {900, 400};
    viewScrollStep(*engine);  // scrolls toward the old target, then takes the new one
    EXPECT_EQ(room(big).position, (TPoint{0, 0}));
    viewScrollStep(*engine);
    EXPECT_EQ(room(big).position, (TPoint{4, 4}));  // scroll speed 4

    // Back to the start, so that the full way to (580, 80) in one tick can come only from a jump
    // and not from steps of 4.
    room(big).position = {0, 0};
    engine->tick.ScreenState = ScreenState::fadein;
    viewScrollStep(*engine);
    EXPECT_EQ(room(big).position, (TPoint{580, 80}));
}

TEST_F(GameRoomsCamera, NoFollowWhenTurnedOffOrDuringCutscene) {
    hero().position = {900, 400};
    // 104 keeps the speed at 4 and turns following off, so the target stays at its old value.
    ExecuteCommand(*engine, "scrollspeed(104)");
    viewScrollStep(*engine);
    EXPECT_EQ(room(big).sollpos, (TPoint{0, 0}));

    // Following is turned on again, which leaves the cutscene as the one reason for the camera to
    // stay.
    ExecuteCommand(*engine, "scrollspeed(4)");
    engine->script.cutmode.incutscene = true;
    viewScrollStep(*engine);
    EXPECT_EQ(room(big).sollpos, (TPoint{0, 0}));
}

// slidePosition counts in 250ths of the screen and moves 10 toward 0 per tick, so 240 takes 24
// ticks. SlideOffset is the same in pixels, rounded to the nearest: after one tick 640 / 250 x
// -230 = -588.8, which gives -589.
TEST_F(GameRoomsView, DirectionalSetposSlidesInOverTwentyFourTicks) {
    ExecuteCommand(*engine, "setpos(big; 0; 0; true; Left)");
    EXPECT_EQ(engine->room.slidePosition, (TPoint{-240, 0}));
    EXPECT_EQ(engine->room.SlideOffset, (TPoint{-614, 0}));  // 640 / 250 x -240
    EXPECT_TRUE(engine->room.snapshotWanted);

    viewSlideStep(*engine);
    EXPECT_EQ(engine->room.SlideOffset, (TPoint{-589, 0}));  // -588.8
    // With the tick above these make 23, one short of the end: -240 + 23 x 10 = -10.
    for (int i = 0; i < 22; ++i)
        viewSlideStep(*engine);
    EXPECT_EQ(engine->room.slidePosition, (TPoint{-10, 0}));
    viewSlideStep(*engine);
    EXPECT_EQ(engine->room.slidePosition, (TPoint{0, 0}));
    EXPECT_EQ(engine->room.SlideOffset, (TPoint{0, 0}));

    ExecuteCommand(*engine, "setpos(big; 0; 0; true; down)");
    EXPECT_EQ(engine->room.slidePosition, (TPoint{0, 240}));
    EXPECT_EQ(engine->room.SlideOffset, (TPoint{0, 461}));  // 480 / 250 x 240 = 460.8
}

// Subroom and coin-room layers.
class GameRoomsLayers : public GameRoomsView {
  protected:
    // Scripts wait in the queue as text, so a part of the text, such as the name of the variable
    // they count in, is enough to find them.
    bool queued(std::string_view fragment) const {
        for (const std::string& line : engine->script.EnterExitQueue) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(GameRoomsLayers, SubroomWithoutFadeShowsAtOnceAndClosesOnTheNextTick) {
    engine->interaction.pendingAction = true;
    ExecuteCommand(*engine, "subroom(Big)");
    // A reference to the live layer and not a copy, so the checks further down see what later
    // commands and ticks did.
    const RoomLayer& sub = engine->room.subroom;
    EXPECT_EQ(sub.index, big);
    EXPECT_TRUE(sub.active);
    EXPECT_TRUE(sub.shown);
    EXPECT_EQ(layerOpacity(sub), 255);
    EXPECT_TRUE(queued("entered"));
    EXPECT_FALSE(engine->interaction.pendingAction);

    roomLayerFades(*engine);
    EXPECT_TRUE(sub.active);
    // return() begins the closing and roomLayerFades completes it, even without a fade. Code that
    // runs between the two still finds the layer active.
    ExecuteCommand(*engine, "return()");
    EXPECT_TRUE(sub.active);
    roomLayerFades(*engine);
    EXPECT_FALSE(sub.active);
    // Closing also forgets what the pointer was over, so no hover from the closed room is left
    // behind.
    EXPECT_EQ(engine->interaction.LastHoverId, kNoHover);
    EXPECT_EQ(engine->interaction.HoverId, kNoElement);
}

TEST_F(GameRoomsLayers, SubroomFadesInAndOutOverItsLength) {
    // 100 ms at 20 ms per tick make 5 steps. Opacity grows with them: after two it is 255 x 2 / 5
    // = 102.
    ExecuteCommand(*engine, "subroom(small; 100)");  // 5 ticks
    const RoomLayer& sub = engine->room.subroom;
    EXPECT_EQ(sub.fadeLength, 5);
    EXPECT_EQ(layerOpacity(sub), 0);
    roomLayerFades(*engine);
    roomLayerFades(*engine);
    EXPECT_EQ(layerOpacity(sub), 102);
    // More ticks than the fade has left, to show that the step stops at its length.
    for (int i = 0; i < 5; ++i)
        roomLayerFades(*engine);
    EXPECT_EQ(sub.fadeStep, 5);

    ExecuteCommand(*engine, "return()");
    // The fade runs backward from 5 to 1 here. The layer stays active until the step reaches 0,
    // and by then the exit script of the room is in the queue.
    for (int i = 0; i < 4; ++i)
        roomLayerFades(*engine);
    EXPECT_TRUE(sub.active);
    EXPECT_EQ(sub.fadeStep, 1);
    roomLayerFades(*engine);
    EXPECT_FALSE(sub.active);
    EXPECT_TRUE(queued("left"));
}

TEST_F(GameRoomsLayers, MenuRoomIsMarkedWhileOpen) {
    engine->world.settings.menuRoom = "small";
    ExecuteCommand(*engine, "subroom(small)");
    EXPECT_TRUE(engine->tick.MenuRoomOpen);
    // realreturn closes the layer within the command, without waiting for roomLayerFades, and
    // takes the menu mark back too.
    ExecuteCommand(*engine, "realreturn()");
    EXPECT_FALSE(engine->tick.MenuRoomOpen);
    EXPECT_FALSE(engine->room.subroom.active);
}

TEST_F(GameRoomsLayers, UnknownSubroomOnlySetsIndexOne) {
    engine->room.subroom.index = 3;
    ExecuteCommand(*engine, "subroom(nowhere; 100)");
    // Index 1 is also a valid room, so the index does not tell whether a subroom is open; the
    // active flag does.
    EXPECT_EQ(engine->room.subroom.index, 1);
    EXPECT_FALSE(engine->room.subroom.active);
    EXPECT_TRUE(engine->script.EnterExitQueue.empty());

    ExecuteCommand(*engine, "realreturn()");  // nothing open: nothing queued
    EXPECT_TRUE(engine->script.EnterExitQueue.empty());
}

TEST_F(GameRoomsLayers, CoinReturnClosesTheCoinRoomAfterItsFade) {
    // Fully faded in, with a fade of two steps: the first tick leaves one step and the second
    // closes the layer.
    engine->room.coin = {small, true, true, 2, 2};
    engine->tick.MenuRoomOpen = true;
    ExecuteCommand(*engine, "coinreturn()");
    roomLayerFades(*engine);
    EXPECT_TRUE(engine->room.coin.active);
    roomLayerFades(*engine);
    EXPECT_FALSE(engine->room.coin.active);
    EXPECT_FALSE(engine->tick.MenuRoomOpen);
    EXPECT_TRUE(queued("left"));
}

TEST_F(GameRoomsLayers, UnloadsubForgetsFrameImagesExceptOfTheOpenSubroom) {
    Robj& lamp = engine->world.objs[1];
    lamp.name = "lamp";
    // 12 and 13 stand in the two image number fields, as if both pictures had been looked up
    // already.
    lamp.frame.set(2, 3, Rframe{"lamp_on", "", "", 0, 0, 0, 0, 12, 13});
    Rroomobj& object = room(small).objekt[1];
    object.instance = "lamp1";
    // The room's object leads to the definition by this name. The image numbers belong to the
    // definition, so forgetting them affects other objects that share it.
    object.source = "lamp";
    room(small).maxobj = 1;

    ExecuteCommand(*engine, "subroom(small)");
    // Has no effect while the room is the open subroom, whose pictures are still being shown.
    ExecuteCommand(*engine, "unloadsub(small)");
    EXPECT_EQ(lamp.frame.get(2, 3).image1num, 12);

    ExecuteCommand(*engine, "realreturn()");
    ExecuteCommand(*engine, "unloadsub(small)");
    EXPECT_EQ(lamp.frame.get(2, 3).image1num, kImageUnresolved);
    EXPECT_EQ(lamp.frame.get(2, 3).image2num, kImageUnresolved);
}

}  // namespace
}  // namespace qm
