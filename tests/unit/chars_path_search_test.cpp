#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chars/path_search.h"
#include "chars/search_grid.h"
#include "game/engine.h"
#include "world/walkmap.h"

namespace qm {
namespace {

// A room drawn from text rows placed at cell (1, 1): '#' blocked, '.' free, 'S' the start,
// 'D' a free destination, 'X' a blocked destination. Everything outside the drawing stays
// blocked. Character "hero" (slot 1) walks; GameHeight 480 gives fine cells of 10 pixels and
// coarse cells of 20.
class CharsPathSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        engine->world.globals.GameHeight = 480;
        room().name = "yard";
        room().doppelwalkmap = true;
        hero().instance = "hero";
        hero().iswhere = "yard";
        hero().startdirection = 3;
        hero().lookto = 2;
    }

    Rroom& room() { return engine->world.rooms[1]; }
    Rroomchar& hero() { return engine->world.chars[1]; }

    void draw(const std::vector<std::string>& rows) {
        for (int y = 1; y <= static_cast<int>(rows.size()); ++y) {
            const std::string& row = rows[y - 1];
            for (int x = 1; x <= static_cast<int>(row.size()); ++x) {
                const char c = row[x - 1];
                room().walkmap.setBlocked(x, y, c == '#' || c == 'X');
                if (c == 'S') start = {x, y};
                if (c == 'D' || c == 'X') destination = {x, y};
            }
        }
    }

    // Places another character (slot `slot`) standing in `cell` of the yard.
    void addCharacter(int slot, TPoint cell, bool ghost = false) {
        Rroomchar& c = engine->world.chars[slot];
        c.instance = "other" + std::to_string(slot);
        c.iswhere = "yard";
        const double size = walkmapCellSize(room(), 480);
        c.position = {static_cast<float>(cell.x * size - size / 2),
                      static_cast<float>(cell.y * size - size / 2)};
        if (ghost) {
            engine->world.looks[slot].ghost = true;
            c.sourcenum = slot;
        }
    }

    void search() { pathSearch(*engine, 1, start, 1, destination); }

    // The route in walking order: entry n first, the destination last.
    std::vector<TPoint> route() {
        std::vector<TPoint> cells;
        for (int i = hero().stepcount; i >= 1; --i)
            cells.push_back(hero().steps[i]);
        return cells;
    }

    // Each leg of the stored route is a straight walk on the search grid.
    void expectWalkable(TPoint from) {
        SearchGrid grid;
        grid.build(engine->world, 1, 1);
        for (const TPoint& to : route()) {
            EXPECT_TRUE(straightWalkReaches(grid, from, to))
                << from.x << "," << from.y << " -> " << to.x << "," << to.y << describeRoute();
            from = to;
        }
    }

    std::string describeRoute() {
        std::ostringstream text;
        for (const TPoint& p : route())
            text << " (" << p.x << "," << p.y << ")";
        return text.str();
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    TPoint start;
    TPoint destination;
};

TEST_F(CharsPathSearch, AClearLineIsPlannedAsTheDestinationAlone) {
    const std::vector<std::vector<std::string>> maps = {
        {"..........",  //
         ".S........",  //
         "..........",  //
         "........D."},
        // The diagonal runs into the wall; the walk slides along it without crossing it.
        {"..........",  //
         ".S........",  //
         "..#####...",  //
         "..........",  //
         "........D."},
        // Two blocked cells touching at a corner do not stop a diagonal move between them.
        {"S#......",  //
         "#.......",  //
         ".....D.."},
    };
    for (const auto& rows : maps) {
        room().walkmap.reset();
        hero().lastwalkto = {-1, -1};
        draw(rows);
        search();
        EXPECT_EQ(route(), std::vector<TPoint>{destination}) << describeRoute();
        EXPECT_EQ(hero().lastwalkto, destination);
        EXPECT_EQ(hero().lookto, 2);
    }
}

TEST_F(CharsPathSearch, ABlockedDestinationBecomesTheLastFreeCellOnTheLine) {
    struct Case {
        std::vector<std::string> rows;
        TPoint stop;
    };
    const std::vector<Case> cases = {
        // Inside the wall: the cell in front of it.
        {{"..........",  //
          ".S....#X#.",  //
          "..........",  //
          ".........."},
         {6, 2}},
        // Past a first wall: the cell where the line left that wall.
        {{"..........",  //
          ".S.#...#X#",  //
          ".........."},
         {5, 2}},
    };
    for (const Case& c : cases) {
        room().walkmap.reset();
        draw(c.rows);
        hero().lookto = 2;
        hero().walkto = destination;
        search();
        EXPECT_EQ(hero().walkto, c.stop);
        EXPECT_EQ(route(), std::vector<TPoint>{c.stop});
        EXPECT_EQ(hero().lookto, kNoLookTo);
        EXPECT_EQ(hero().lastwalkto, (TPoint{-1, -1}));  // planned again toward the new cell
    }
}

TEST_F(CharsPathSearch, ADestinationOffTheGridIsLimitedToIt) {
    draw({"..........",  //
          ".S........"});
    destination = {500, 2};
    search();
    // Limited to x 197, which is beyond the free cells: the walk stops at the last one.
    EXPECT_EQ(hero().walkto, (TPoint{10, 2}));
    EXPECT_EQ(hero().lookto, kNoLookTo);
}

TEST_F(CharsPathSearch, AUShapedWallIsPassedOnItsShorterSide) {
    draw({"..............................",  //
          "..............................",  //
          "..............................",  //
          "....############..............",  //
          "...............#..............",  //
          "...............#..............",  //
          ".........S.....#.....D........",  //
          "...............#..............",  //
          "...............#..............",  //
          "...............#..............",  //
          "...............#..............",  //
          "....############..............",  //
          "..............................",  //
          "..............................",  //
          ".............................."});
    search();
    // Out of the cup past the end of the upper arm, the one nearer to the line, then along
    // above it and down to the destination.
    EXPECT_EQ(route(), (std::vector<TPoint>{{4, 3}, {17, 3}, destination})) << describeRoute();
    EXPECT_EQ(hero().lastwalkto, destination);
    expectWalkable(start);
}

TEST_F(CharsPathSearch, AnIslandIsWalkedAround) {
    draw({"....................",  //
          "....................",  //
          ".........###........",  //
          "...S.....#####...D..",  //
          ".........###........",  //
          "....................",  //
          "...................."});
    search();
    // The island is symmetric: both pairs of followers meet in the same round and the later
    // pair (T2 with U1) leads below it; the farthest point reached straight is (13, 6).
    EXPECT_EQ(route(), (std::vector<TPoint>{{13, 6}, destination})) << describeRoute();
    expectWalkable(start);
}

TEST_F(CharsPathSearch, ObstaclesOneBehindTheOtherArePassedOneAtATime) {
    draw({"..............................",  //
          "..............................",  //
          "........##..........#.........",  //
          "...S....####......###.....D...",  //
          "........###.......####........",  //
          "..................###.........",  //
          "..............................",  //
          ".............................."});
    search();
    // The followers from behind the far island only go round it, so tracing falls back to the
    // exit behind the near one: one detour below the near island, then one above the far one.
    EXPECT_EQ(route(), (std::vector<TPoint>{{12, 6}, {22, 2}, destination})) << describeRoute();
    EXPECT_EQ(hero().lastwalkto, destination);
    expectWalkable(start);
}

TEST_F(CharsPathSearch, AnExitDiagonalToACornerStartsBesideIt) {
    draw({"................",  //
          "................",  //
          "................",  //
          "................",  //
          "......####....D.",  //
          "...........####.",  //
          "...........####.",  //
          "................",  //
          ".S.............."});
    search();
    // The line leaves the wall at (11, 5), diagonal to the corner (12, 6); tracing starts from
    // (11, 6) instead, and the followers meet below the wall at (8, 6).
    EXPECT_EQ(route(), (std::vector<TPoint>{{10, 6}, destination})) << describeRoute();
    expectWalkable(start);
}

TEST_F(CharsPathSearch, AnEnclosedSideEndsTheSearchWhereItStarted) {
    struct Case {
        std::vector<std::string> rows;
        int lookto;  // an enclosed start turns the character to its facing
    };
    const std::vector<Case> cases = {
        // The start is shut in.
        {{"...............",  //
          ".#######.......",  //
          ".#.....#.......",  //
          ".#.S...#....D..",  //
          ".#.....#.......",  //
          ".#######.......",  //
          "..............."},
         3},
        // The destination is shut in.
        {{"...............",  //
          ".......#######.",  //
          ".......#.....#.",  //
          "...S...#..D..#.",  //
          ".......#.....#.",  //
          ".......#######.",  //
          "..............."},
         kNoLookTo},
    };
    for (const Case& c : cases) {
        room().walkmap.reset();
        draw(c.rows);
        hero().lookto = 2;
        hero().stepcount = 7;
        search();
        EXPECT_EQ(hero().walkto, start);
        EXPECT_EQ(route(), std::vector<TPoint>{start});
        EXPECT_EQ(hero().lookto, c.lookto);
    }
}

TEST_F(CharsPathSearch, OtherCharactersBlockAWiderAreaOnFineRooms) {
    const TPoint other{20, 10};
    struct Case {
        bool fine;
        bool ghost;
        std::string otherRoom;
        std::vector<TPoint> blocked;
    };
    std::vector<TPoint> fineArea;
    for (int dy = -1; dy <= 1; ++dy) {
        const int reach = dy == 0 ? 3 : 2;
        for (int dx = -reach; dx <= reach; ++dx)
            fineArea.push_back({other.x + dx, other.y + dy});
    }
    const std::vector<Case> cases = {
        {true, false, "yard", fineArea},
        {false, false, "yard", {{19, 10}, {20, 10}, {21, 10}}},
        {true, true, "yard", {}},
        {true, false, "cellar", {}},
    };
    for (const Case& c : cases) {
        room().doppelwalkmap = c.fine;
        room().walkmap.reset();
        for (int x = 1; x <= 40; ++x) {
            for (int y = 1; y <= 20; ++y)
                room().walkmap.setBlocked(x, y, false);
        }
        engine->world.chars[2] = Rroomchar{};
        engine->world.looks[2] = Rcharacter{};
        addCharacter(2, other, c.ghost);
        engine->world.chars[2].iswhere = c.otherRoom;
        // The walker itself is never an obstacle.
        hero().position = engine->world.chars[2].position;

        SearchGrid grid;
        grid.build(engine->world, 1, 1);
        std::vector<TPoint> blocked;  // in row order, like the expected cells
        for (int y = 1; y <= 20; ++y) {
            for (int x = 1; x <= 40; ++x) {
                if (grid.blocked(x, y)) blocked.push_back({x, y});
            }
        }
        EXPECT_EQ(blocked, c.blocked) << c.fine << c.ghost << c.otherRoom;
    }
}

TEST_F(CharsPathSearch, TheSearchGridHasABlockedRing) {
    for (int x = 1; x <= 192; ++x) {
        for (int y = 1; y <= 96; ++y)
            room().walkmap.setBlocked(x, y, false);
    }
    SearchGrid grid;
    grid.build(engine->world, 1, 1);
    for (const TPoint p : {TPoint{0, 5}, TPoint{193, 5}, TPoint{5, 0}, TPoint{5, 97},
                           TPoint{-2, -2}, TPoint{197, 99}, TPoint{-3, 5}, TPoint{200, 200}}) {
        EXPECT_TRUE(grid.blocked(p)) << p.x << "," << p.y;
    }
    EXPECT_FALSE(grid.blocked(1, 1));
    EXPECT_FALSE(grid.blocked(192, 96));

    // A walk toward a cell beyond the ring stops at the edge of the walkmap.
    start = {190, 50};
    destination = {197, 50};
    search();
    EXPECT_EQ(hero().walkto, (TPoint{192, 50}));
}

// The constant-time answers must be those of the straight walk itself, on open ground and
// among more and more scattered blocked cells.
TEST(CharsStraightReach, AnswersAsTheStraightWalkDoes) {
    std::mt19937 random(7);
    for (const int percentBlocked : {0, 5, 20, 45}) {
        SearchGrid grid;
        Walkmap map;
        for (int y = 1; y <= Walkmap::kHeight; ++y) {
            for (int x = 1; x <= Walkmap::kWidth; ++x)
                map.setBlocked(x, y, static_cast<int>(random() % 100) < percentBlocked);
        }
        grid.load(map);
        StraightReach reach;
        for (int source = 0; source < 6; ++source) {
            const TPoint from{static_cast<int>(random() % 192) + 1,
                              static_cast<int>(random() % 96) + 1};
            grid.setBlocked(from, false);
            reach.bind(grid);
            reach.setSource(from);
            int reached = 0;
            for (int y = SearchGrid::kMinY; y <= SearchGrid::kMaxY; ++y) {
                for (int x = SearchGrid::kMinX; x <= SearchGrid::kMaxX; ++x) {
                    const bool expected = straightWalkReaches(grid, from, {x, y});
                    ASSERT_EQ(reach.reaches({x, y}), expected)
                        << percentBlocked << "% from " << from.x << "," << from.y << " to " << x
                        << "," << y;
                    reached += expected ? 1 : 0;
                }
            }
            EXPECT_GT(reached, 0);
        }
    }
}

}  // namespace
}  // namespace qm
