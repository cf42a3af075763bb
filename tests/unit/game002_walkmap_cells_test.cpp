// game.002: every cell of a walkmap line lands in its place, in coarse and fine maps alike.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game002.h"
#include "game_fixture.h"

namespace qm {
namespace {

// A line of `columns` x `rows` cells, column by column, whose flags follow a pattern that
// differs between neighbours in both directions.
std::string patternLine(int columns, int rows) {
    std::string line;
    for (int x = 1; x <= columns; ++x) {
        for (int y = 1; y <= rows; ++y) {
            line += (x * 3 + y * 5) % 7 < 3 ? '1' : '0';
            line += (x + y * 2) % 5 == 0 ? '1' : '0';
        }
    }
    return line;
}

TEST(Game002WalkmapCells, EveryCellOfAWholeLine) {
    struct Case {
        const char* room;
        int columns;
        int rows;
    } cases[] = {{"Coarse", 96, 48}, {"Fine", 192, 96}};
    fixture::GameSpec gameSpec;
    for (const Case& c : cases) {
        gameSpec.rooms.push_back(fixture::makeRoom(c.room));
        gameSpec.rooms.back().rawWalkmapLine = patternLine(c.columns, c.rows);
    }
    // A character that is not ASCII counts as one cell's worth of a pair and is not "1".
    fixture::RoomSpec odd = fixture::makeRoom("Odd");
    odd.rawWalkmapLine =
        "1\xC3\xA9"
        "11" +
        std::string(9210, '0');
    gameSpec.rooms.push_back(odd);

    World world;
    world.globals.GameWidth = 640;
    world.globals.GameHeight = 480;
    LoadCounts counts;
    Game002Options options;
    options.gameWidth = 640;
    GameFileReader reader("game.002", fixture::game002Lines(gameSpec));
    readGame002(reader, world, counts, options);

    for (int r = 0; r < 2; ++r) {
        const Case& c = cases[r];
        const Walkmap& map = world.rooms.get(r + 1).walkmap;
        for (int x = 1; x <= Walkmap::kWidth; ++x) {
            for (int y = 1; y <= Walkmap::kHeight; ++y) {
                const bool inside = x <= c.columns && y <= c.rows;
                const bool blocked = inside ? (x * 3 + y * 5) % 7 < 3 : true;
                const bool script = inside && (x + y * 2) % 5 == 0;
                ASSERT_EQ(map.blocked(x, y), blocked) << c.room << " " << x << "," << y;
                ASSERT_EQ(map.hasScript(x, y), script) << c.room << " " << x << "," << y;
            }
        }
    }
    const Walkmap& odd3 = world.rooms.get(3).walkmap;
    EXPECT_TRUE(odd3.blocked(1, 1));
    EXPECT_FALSE(odd3.hasScript(1, 1)) << "the accented letter is the second of the pair";
    EXPECT_TRUE(odd3.blocked(1, 2));
    EXPECT_TRUE(odd3.hasScript(1, 2));
    EXPECT_FALSE(odd3.blocked(1, 3));
    EXPECT_FALSE(odd3.blocked(96, 48)) << "a short line leaves the rest free";
    EXPECT_TRUE(odd3.blocked(97, 1));
}

}  // namespace
}  // namespace qm
