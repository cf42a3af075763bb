#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chars/cell_scripts.h"
#include "chars/step_decision.h"
#include "game/engine.h"
#include "world/walkmap.h"

namespace qm {
namespace {

// Character "hero" (slot 1) in room "yard", whose cells 1..40 by 1..20 are free. GameHeight
// 480: fine cells of 10 pixels, coarse cells of 20.
class CharsStepDecision : public ::testing::Test {
  protected:
    void SetUp() override {
        engine->world.globals.GameHeight = 480;
        room().name = "yard";
        room().doppelwalkmap = true;
        openYard();
        hero().instance = "hero";
        hero().iswhere = "yard";
    }

    Rroom& room() { return engine->world.rooms[1]; }
    Rroomchar& hero() { return engine->world.chars[1]; }

    void openYard() {
        room().walkmap.reset();
        for (int y = 1; y <= 20; ++y) {
            for (int x = 1; x <= 40; ++x)
                room().walkmap.setBlocked(x, y, false);
        }
    }

    void block(const std::vector<TPoint>& cells) {
        for (const TPoint& c : cells)
            room().walkmap.setBlocked(c.x, c.y, true);
    }

    // A route already planned: the destination and then the waypoints, the last one first.
    void giveRoute(TPoint destination, std::vector<TPoint> waypoints = {}) {
        hero().steps[1] = destination;
        int n = 1;
        for (auto it = waypoints.rbegin(); it != waypoints.rend(); ++it)
            hero().steps[++n] = *it;
        hero().stepcount = n;
        hero().lastwalkto = destination;
    }

    void addCharacter(int slot, TPoint cell) {
        Rroomchar& c = engine->world.chars[slot];
        c.instance = "other" + std::to_string(slot);
        c.iswhere = "yard";
        const double size = walkmapCellSize(room(), 480);
        c.position = {static_cast<float>(cell.x * size - size / 2),
                      static_cast<float>(cell.y * size - size / 2)};
    }

    TPoint decide(TPoint cell, TPoint destination) {
        return stepDecision(*engine, 1, cell, destination);
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(CharsStepDecision, StepsTowardTheWaypointAndMergesTwoCellSteps) {
    struct Case {
        const char* name;
        TPoint cell, destination;
        std::vector<TPoint> blocked;
        TPoint step;
    };
    const Case cases[] = {
        {"straight", {5, 5}, {15, 5}, {}, {1, 0}},
        {"diagonal", {5, 5}, {15, 9}, {}, {1, 1}},
        {"diagonal then straight", {5, 5}, {15, 6}, {}, {2, 1}},
        {"diagonal then down", {5, 5}, {6, 7}, {}, {1, 2}},
        {"down-left then down", {5, 5}, {4, 15}, {}, {-1, 2}},
        {"up-left then left", {9, 9}, {2, 8}, {}, {-2, -1}},
        // The diagonal cell is blocked: slide down, then the diagonal is free again.
        {"slide down", {5, 5}, {15, 9}, {{6, 6}}, {0, 2}},
        // Diagonal and down are blocked: slide right, then diagonal.
        {"straight then diagonal", {5, 5}, {15, 6}, {{6, 6}, {5, 6}}, {2, 0}},
        // Nothing merges when the second step is blocked.
        {"second step blocked", {5, 5}, {15, 6}, {{7, 6}}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openYard();
        block(c.blocked);
        giveRoute(c.destination);
        EXPECT_EQ(decide(c.cell, c.destination), c.step);
    }
}

TEST_F(CharsStepDecision, NoStepWhenArrivedOrOutsideAnyRoom) {
    giveRoute({9, 9}, {{5, 5}});
    hero().lastwalkto = {-1, -1};
    EXPECT_EQ(decide({9, 9}, {9, 9}), (TPoint{0, 0}));
    hero().iswhere = "cellar";
    EXPECT_EQ(decide({5, 5}, {9, 9}), (TPoint{0, 0}));
    // Neither planned anything.
    EXPECT_EQ(hero().lastwalkto, (TPoint{-1, -1}));
    EXPECT_EQ(hero().stepcount, 2);
}

TEST_F(CharsStepDecision, FollowsThePlannedWaypointsInOrder) {
    giveRoute({20, 5}, {{10, 9}});
    // Toward the waypoint, not the destination: the stored route is used as it is.
    EXPECT_EQ(decide({5, 5}, {20, 5}), (TPoint{1, 1}));
    EXPECT_EQ(hero().stepcount, 2);
    // On the waypoint the next entry takes over.
    EXPECT_EQ(decide({10, 9}, {20, 5}), (TPoint{1, -1}));
    EXPECT_EQ(hero().stepcount, 1);
}

TEST_F(CharsStepDecision, PlansAgainWhenTheRouteIsUsedUpOrOutdated) {
    giveRoute({20, 5}, {{10, 9}});
    hero().stepcount = 0;
    EXPECT_EQ(decide({5, 5}, {20, 5}), (TPoint{1, 0}));
    EXPECT_EQ(hero().stepcount, 1);

    giveRoute({20, 5}, {{10, 9}});
    EXPECT_EQ(decide({5, 5}, {5, 12}), (TPoint{0, 1}));
    EXPECT_EQ(hero().lastwalkto, (TPoint{5, 12}));
    EXPECT_EQ(hero().stepcount, 1);
}

TEST_F(CharsStepDecision, ABlockedStepWithoutSlidePlansAgainAndWaits) {
    giveRoute({15, 5});
    block({{6, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 7}});
    EXPECT_EQ(decide({5, 5}, {15, 5}), (TPoint{0, 0}));
    // The new route leads round the wall.
    EXPECT_GE(hero().stepcount, 2);
    EXPECT_EQ(hero().lastwalkto, (TPoint{15, 5}));
    EXPECT_NE(decide({5, 5}, {15, 5}), (TPoint{0, 0}));
}

TEST_F(CharsStepDecision, OtherCharactersBlockTheirCloseNeighbourhood) {
    struct Case {
        const char* name;
        bool fine;
        TPoint cell, destination;
        TPoint step;
    };
    // Another character stands in (20, 10). A fine room keeps its 3 x 3 block and one cell
    // left and right free for the step check, less than the 7 x 3 area the planner avoids.
    const Case cases[] = {
        {"three to the left is free", true, {16, 10}, {30, 10}, {1, 0}},
        {"beside its row is free", true, {17, 8}, {30, 9}, {1, 1}},
        {"its 3x3 block: slide down", true, {18, 8}, {30, 9}, {0, 1}},
        {"two to the left: no slide, wait", true, {17, 10}, {30, 10}, {0, 0}},
        {"coarse: its row only", false, {18, 9}, {30, 11}, {0, 2}},
        {"coarse: beside it", false, {18, 10}, {30, 10}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        room().doppelwalkmap = c.fine;
        addCharacter(2, {20, 10});
        giveRoute(c.destination);
        EXPECT_EQ(decide(c.cell, c.destination), c.step);
    }
}

TEST_F(CharsStepDecision, RepeatedDecisionsWalkOutOfAUShapedWall) {
    // A cup open to the left with the destination behind its back wall.
    for (int y = 4; y <= 12; ++y)
        block({{16, y}});
    for (int x = 5; x <= 16; ++x)
        block({{x, 4}, {x, 12}});
    const TPoint destination{22, 7};
    hero().walkto = destination;
    TPoint cell{10, 7};
    int decisions = 0;
    while (cell != hero().walkto && decisions < 200) {
        const TPoint step = decide(cell, hero().walkto);
        cell = {cell.x + step.x, cell.y + step.y};
        ++decisions;
    }
    EXPECT_EQ(cell, destination) << "after " << decisions << " decisions";
}

class CharsCellScripts : public CharsStepDecision {
  protected:
    void SetUp() override {
        CharsStepDecision::SetUp();
        engine->world.globals.currentRoom = 1;
        room().walkmap.setHasScript(7, 7, true);
        room().walkmap.setScript(7, 7, {"setnum (trod; +1)", "speech (self; ouch)"});
        hero().lastpos = {6, 7};
    }
    const TStringList& queue() { return engine->script.EnterExitQueue; }
    const TStringList queued{"c1(1)", "setnum (trod; +1)", "speech (self; ouch)", "c2(1)"};
};

TEST_F(CharsCellScripts, EnteringAScriptedCellQueuesItsLinesOnce) {
    cellScriptTrigger(*engine, 1, {7, 7});
    EXPECT_EQ(queue(), queued);
    EXPECT_EQ(hero().lastpos, (TPoint{7, 7}));
    // Standing in it queues nothing more; leaving and coming back queues it again.
    cellScriptTrigger(*engine, 1, {7, 7});
    EXPECT_EQ(queue().size(), 4u);
    cellScriptTrigger(*engine, 1, {8, 7});
    EXPECT_EQ(queue().size(), 4u);
    cellScriptTrigger(*engine, 1, {7, 7});
    EXPECT_EQ(queue().size(), 8u);
}

TEST_F(CharsCellScripts, TheCellIsLookedUpInTheCurrentRoom) {
    // A character in another room still triggers the current room's cell script.
    engine->world.rooms[2].name = "cellar";
    Rroomchar& other = engine->world.chars[5];
    other.instance = "mole";
    other.iswhere = "cellar";
    cellScriptTrigger(*engine, 5, {7, 7});
    EXPECT_EQ(queue(), (TStringList{"c1(5)", "setnum (trod; +1)", "speech (self; ouch)", "c2(5)"}));

    // Without a current room, and off the grid, only lastpos follows.
    engine->script.EnterExitQueue.clear();
    engine->world.globals.currentRoom = -1;
    cellScriptTrigger(*engine, 1, {7, 7});
    EXPECT_EQ(hero().lastpos, (TPoint{7, 7}));
    engine->world.globals.currentRoom = 1;
    cellScriptTrigger(*engine, 1, {0, 7});
    EXPECT_EQ(hero().lastpos, (TPoint{0, 7}));
    EXPECT_TRUE(queue().empty());
}

}  // namespace
}  // namespace qm
