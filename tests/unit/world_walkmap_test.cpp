/*
 * Checks the walk map of a room and the arithmetic that turns a point into one of its cells. The
 * map has 192 by 96 cells counted from one, each with a blocked flag, a script flag and perhaps a
 * list of script lines. Cells start blocked, and places outside the grid read the same way. Cell
 * sizes follow from the game height, and roomCellOfPoint uses the coarse or the fine size
 * depending on the room.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "world/lookups.h"
#include "world/walkmap.h"
#include "world/world.h"

namespace qm {
namespace {

TEST(WorldWalkmap, FreshMapHasEveryCellBlockedWithoutScripts) {
    auto world = std::make_unique<World>();
    // Both a room that was written to and one that never was.
    world->rooms[1].name = "hall";
    // std::as_const keeps these reads from making a record, so room 2 really is one that was never
    // written.
    for (const Rroom* room : {&std::as_const(*world).rooms[1], &std::as_const(*world).rooms[2]}) {
        for (int x = 1; x <= kWalkmapWidth; ++x) {
            for (int y = 1; y <= kWalkmapHeight; ++y) {
                // ASSERT stops at the first wrong cell; EXPECT could report thousands of them.
                ASSERT_TRUE(room->walkmap.blocked(x, y)) << x << "," << y;
                ASSERT_FALSE(room->walkmap.hasScript(x, y)) << x << "," << y;
                ASSERT_EQ(room->walkmap.script(x, y), nullptr) << x << "," << y;
            }
        }
    }
}

TEST(WorldWalkmap, CellsAreAddressedByColumnAndRow) {
    Walkmap map;
    // Corners and two cells that a swapped x/y would confuse.
    for (auto [x, y] : {std::pair{1, 1}, {192, 1}, {1, 96}, {192, 96}, {2, 3}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        // A fresh map for each pair: exactly one cell may be free afterwards, so a write that hits
        // the wrong cell or more than one is caught.
        Walkmap m;
        ASSERT_TRUE(m.setBlocked(x, y, false));
        int freeCells = 0;
        for (int cx = 1; cx <= 192; ++cx) {
            for (int cy = 1; cy <= 96; ++cy)
                freeCells += m.blocked(cx, cy) ? 0 : 1;
        }
        EXPECT_EQ(freeCells, 1);
        EXPECT_FALSE(m.blocked(x, y));
    }
    map.setBlocked(3, 2, false);
    EXPECT_TRUE(map.blocked(2, 3));
}

TEST(WorldWalkmap, CellsOutsideTheGridAreRefused) {
    Walkmap map;
    // One step past each of the four edges, then a point further out on the left.
    for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {193, 1}, {1, 97}, {-5, 40}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_FALSE(map.setBlocked(x, y, false));
        EXPECT_FALSE(map.setHasScript(x, y, true));
        EXPECT_FALSE(map.setScript(x, y, {"on (enter) {"}));
        // Outside the grid the answer is the same as for a fresh cell, so a refused write can't
        // make a place walkable.
        EXPECT_TRUE(map.blocked(x, y));
        EXPECT_FALSE(map.hasScript(x, y));
        EXPECT_EQ(map.script(x, y), nullptr);
    }
    EXPECT_TRUE(map.scripts().empty());
}

TEST(WorldWalkmap, ScriptsAreAbsentUntilGivenAndClearedWithTheirFlag) {
    Walkmap map;
    map.setHasScript(10, 20, true);
    EXPECT_EQ(map.script(10, 20), nullptr);  // the flag alone creates no list

    ASSERT_TRUE(map.setScript(10, 20, {"on (enter) {", "}"}));
    ASSERT_NE(map.script(10, 20), nullptr);
    EXPECT_EQ(map.script(10, 20)->size(), 2u);
    // The same numbers swapped must find nothing, which shows that column and row are kept apart.
    EXPECT_EQ(map.script(20, 10), nullptr);
    ASSERT_TRUE(map.setScript(11, 20, {}));  // an empty list is still present
    // A non-null result says only that a list was given, not that it has lines.
    EXPECT_NE(map.script(11, 20), nullptr);

    map.clearScript(10, 20);
    EXPECT_EQ(map.script(10, 20), nullptr);
    EXPECT_FALSE(map.hasScript(10, 20));

    map.setBlocked(5, 5, false);
    // Cell (11, 20) still holds its empty list from above, so reset() has both a script and a
    // freed cell to undo.
    map.reset();
    EXPECT_TRUE(map.blocked(5, 5));
    EXPECT_TRUE(map.scripts().empty());
}

// The coarse size is the height / 24 cut to a whole number, at least 10; the fine size is the
// height / 48 with its fraction, at least 5. Height 600 gives 25 and 12.5, while 239 gives 9 and
// 4.98 and so falls back to 10 and 5.
TEST(WorldGridUnits, FollowTheGameHeightWithTheirMinimums) {
    struct Case {
        int height;
        int grid;
        double fine;
    };
    // 250 and 263 are not multiples of 24: GridUnit truncates (10.4, 10.96 -> 10).
    // 239 and below: both sizes at their minimums.
    const Case cases[] = {
        {480, 20, 10.0},       {600, 25, 12.5},       {768, 32, 16.0},
        {250, 10, 250 / 48.0}, {263, 10, 263 / 48.0}, {287, 11, 287 / 48.0},
        {239, 10, 5.0},        {200, 10, 5.0},        {0, 10, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(GridUnit(c.height), c.grid);
        EXPECT_DOUBLE_EQ(FineGridUnit(c.height), c.fine);
    }
}

TEST(WorldCellOfPoint, CoarseAndFineGrids) {
    // Game height 480: coarse cells of 20 pixels, fine cells of 10.
    struct Case {
        bool fine;
        TPoint2 point;
        TPoint2 offset;
        TPoint cell;
    };
    // The cell is (point - offset) / size, cut towards zero, plus 1. For x = 130 and offset 100
    // that is 30 / 20 = 1.5, so cell 2, and on the fine grid 30 / 10 = 3, so cell 4. At x = 95 it
    // is -0.25, cut to 0, so cell 1; at x = 75 it is -1.25, cut to -1, so cell 0.
    const Case cases[] = {
        {false, {0, 0}, {0, 0}, {1, 1}},
        {false, {19.9f, 39.5f}, {0, 0}, {1, 2}},
        {false, {20, 40}, {0, 0}, {2, 3}},
        {false, {1919, 959}, {0, 0}, {96, 48}},
        {false, {130, 50}, {100, 20}, {2, 2}},
        // Within one cell left of the offset truncation still gives cell 1; further left 0.
        {false, {95, 5}, {100, 20}, {1, 1}},
        {false, {75, -5}, {100, 20}, {0, 0}},
        {true, {0, 0}, {0, 0}, {1, 1}},
        {true, {19.9f, 39.5f}, {0, 0}, {2, 4}},
        {true, {1919, 959}, {0, 0}, {192, 96}},
        {true, {130, 50}, {100, 20}, {4, 4}},
    };
    auto world = std::make_unique<World>();
    world->globals.GameHeight = 480;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.fine ? "fine " : "coarse ") << c.point.x << "," << c.point.y);
        Rroom room;
        room.doppelwalkmap = c.fine;
        EXPECT_EQ(roomCellOfPoint(*world, room, c.point, c.offset), c.cell);
    }
}

TEST(WorldCellOfPoint, FineCellSizeMayBeFractional) {
    // Height 500: fine cells of 10.4166 pixels; 104 px is still cell 10, 104.2 is cell 11.
    EXPECT_EQ(cellOfPoint(104, 0, 0, 0, FineGridUnit(500)).x, 10);
    // 104 / 10.4166 is 9.98 and 104.2 / 10.4166 is 10.003, so the border lies between them. A cell
    // size cut to 10 would put both points in cell 11.
    EXPECT_EQ(cellOfPoint(104.2, 0, 0, 0, FineGridUnit(500)).x, 11);
    // The coarse size does lose its fraction: 500 / 24 becomes 20, and 104 / 20 = 5.2 gives cell
    // 6.
    EXPECT_EQ(cellOfPoint(104, 0, 0, 0, walkmapCellSize(false, 500)).x, 6);  // 20 px cells
}

}  // namespace
}  // namespace qm
