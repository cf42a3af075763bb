/*
 * Runs setwalkmap and set_rect_walkmap and compares the whole grid with the cells expected to be
 * free, so a stray change anywhere in the room shows up. Cells are counted from 1, up to 192
 * across and 96 down. A map is all blocked after reset(), and the tests look for what the command
 * has freed. A second room shows that the command touches only the room it names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "script_world.h"
#include "world/walkmap.h"

namespace qm {
namespace {

class ScriptWalkmapCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        engine->world.rooms[1].name = "room1";
        engine->world.rooms[2].name = "room2";
    }

    Walkmap& map(int room) { return engine->world.rooms[room].walkmap; }

    // Every cell of the room with the given state, in row order.
    std::vector<TPoint> cells(int room, bool blocked) {
        std::vector<TPoint> found;
        // Rows form the outer loop, so the result is sorted by y and then by x. Expected lists
        // must have the same order, because vectors are compared element by element.
        for (int y = 1; y <= Walkmap::kHeight; ++y) {
            for (int x = 1; x <= Walkmap::kWidth; ++x) {
                if (map(room).blocked(x, y) == blocked) found.push_back({x, y});
            }
        }
        return found;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(ScriptWalkmapCommands, SetwalkmapBlocksOrFreesOneCell) {
    struct Case {
        const char* command;
        std::vector<TPoint> freeCells;  // after the command, starting from an all-blocked map
    };
    // The corners 1,1 and 192,96 are still on the grid; one step outside, a word in place of a
    // number, or an unknown room frees nothing. With col at 10, [col]/2 gives row 5.
    const Case cases[] = {
        {"setwalkmap (room1 ; 10 ; 5 ; true)", {{10, 5}}},
        {"setwalkmap (ROOM1;10;5;yes)", {{10, 5}}},  // anything but false and 0 frees
        {"setwalkmap (room1 ; [col] ; [col]/2 ; 1)", {{10, 5}}},
        {"setwalkmap (room1 ; 192 ; 96 ; true)", {{192, 96}}},
        {"setwalkmap (room1 ; 1 ; 1 ; true)", {{1, 1}}},
        {"setwalkmap (room1 ; 0 ; 5 ; true)", {}},
        {"setwalkmap (room1 ; 193 ; 5 ; true)", {}},
        {"setwalkmap (room1 ; 10 ; 97 ; true)", {}},
        {"setwalkmap (room1 ; 10 ; -1 ; true)", {}},
        {"setwalkmap (room1 ; ten ; 5 ; true)", {}},
        {"setwalkmap (hall ; 10 ; 5 ; true)", {}},
    };
    test::setNumber(*engine, "col", 10, 10.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Without the reset, cells freed by an earlier case would still be free in this one.
        map(1).reset();
        test::run(*engine, {c.command});
        EXPECT_EQ(cells(1, false), c.freeCells);
        EXPECT_TRUE(cells(2, false).empty());
    }
}

TEST_F(ScriptWalkmapCommands, SetwalkmapFalseOrZeroBlocksTheCell) {
    for (const char* value : {"false", "FALSE", "0"}) {
        SCOPED_TRACE(value);
        // Two neighbours are freed and one is blocked again, so the one left over shows that the
        // command changes a single cell.
        test::run(*engine,
                  {"setwalkmap (room2 ; 10 ; 5 ; true)", "setwalkmap (room2 ; 11 ; 5 ; true)"});
        test::run(*engine, {"setwalkmap (room2 ; 10 ; 5 ; " + std::string(value) + ")"});
        EXPECT_EQ(cells(2, false), (std::vector<TPoint>{{11, 5}}));
        map(2).reset();
    }
}

TEST_F(ScriptWalkmapCommands, SetRectWalkmapSetsTheCellsOnTheGrid) {
    struct Case {
        const char* command;
        int x1, y1, x2, y2;  // the cells freed; x2 < x1 for none
    };
    // A rectangle is cut to the grid: -2 to 2 becomes 1 to 2, and 94 to 100 becomes 94 to 96.
    // Corners in the wrong order are not swapped, so 5 to 4 frees nothing, and neither does a
    // rectangle wholly beyond column 192.
    const Case cases[] = {
        {"set_rect_walkmap (room1 ; 3 ; 4 ; 5 ; 6 ; true)", 3, 4, 5, 6},
        {"set_rect_walkmap (room1 ; 7 ; 7 ; 7 ; 7 ; true)", 7, 7, 7, 7},
        {"set_rect_walkmap (room1 ; -2 ; 94 ; 2 ; 100 ; true)", 1, 94, 2, 96},
        {"set_rect_walkmap (room1 ; 190 ; 0 ; 250 ; 1 ; true)", 190, 1, 192, 1},
        {"set_rect_walkmap (room1 ; 193 ; 5 ; 200 ; 6 ; true)", 1, 1, 0, 0},
        {"set_rect_walkmap (room1 ; 5 ; 4 ; 4 ; 6 ; true)", 1, 1, 0, 0},
        {"set_rect_walkmap (room1 ; 3 ; 6 ; 5 ; 5 ; true)", 1, 1, 0, 0},
        {"set_rect_walkmap (hall ; 3 ; 4 ; 5 ; 6 ; true)", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        map(1).reset();
        test::run(*engine, {c.command});
        std::vector<TPoint> expected;
        // Both ends are included. For the cases that free nothing, 1, 1, 0, 0 keeps the loops from
        // running and the list stays empty.
        for (int y = c.y1; y <= c.y2; ++y) {
            for (int x = c.x1; x <= c.x2; ++x)
                expected.push_back({x, y});
        }
        EXPECT_EQ(cells(1, false), expected);
    }
}

TEST_F(ScriptWalkmapCommands, SetRectWalkmapBlocksWithFalse) {
    test::run(*engine, {"set_rect_walkmap (room2 ; 1 ; 1 ; 192 ; 96 ; true)",
                        "set_rect_walkmap (room2 ; 2 ; 3 ; 191 ; 96 ; false)"});
    // The blocked part starts at column 2 and row 3. That leaves rows 1 and 2 with 192 cells each,
    // and columns 1 and 192 over the other 94 rows: 384 + 188 = 572.
    EXPECT_EQ(cells(2, false).size(), 192u * 2 + 2 * 94);
    EXPECT_TRUE(map(2).blocked(2, 3));
    EXPECT_TRUE(map(2).blocked(191, 96));
    EXPECT_FALSE(map(2).blocked(1, 96));
    EXPECT_FALSE(map(2).blocked(192, 3));
    EXPECT_TRUE(cells(1, false).empty());
}

}  // namespace
}  // namespace qm
