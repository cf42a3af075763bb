#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_fixture.h"
#include "run_process.h"
#include "temp_dir.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

struct Wall {
    int x1, y1, x2, y2;
};

// The minimal game whose room (coarse cells of 20 pixels, 96 x 48) has `walls`; its start
// cutscene places the player in `start`, sends it to `target` and then sets "arrived".
fixture::GameSpec walkingGame(const std::vector<Wall>& walls, int startX, int startY, int targetX,
                              int targetY) {
    fixture::GameSpec game = fixture::minimalGame();
    fixture::Walkmap& map = game.rooms[0].walkmap;
    for (const Wall& w : walls)
        map.fill(w.x1, w.y1, w.x2, w.y2, true);
    const std::string start = std::to_string(startX) + "; " + std::to_string(startY);
    const std::string target = std::to_string(targetX) + "; " + std::to_string(targetY);
    game.cutscenes = {
        {"start",
         {"setfocus (player)", "loadroom (room)", "beamto (player; room; " + start + ")",
          "walkto (player; " + target + ")", "setnum (arrived; 1)"},
         {}}};
    return game;
}

// Runs the game headless for `ticks` ticks and returns the player's entry of the state dump.
nlohmann::json runAndDumpPlayer(const fixture::GameSpec& game, int ticks) {
    test::TempDir home;
    fixture::writeGame(game, home / "game");
    const fs::path dump = home / "state.json";
    auto r = test::runEngine({"--headless", "--ticks", std::to_string(ticks), "--dump-state",
                              dump.string(), (home / "game").string()},
                             home.path().string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["variables"]["numbers"]["arrived"]["wert"], 1)
        << "the cutscene goes on once the player stands";
    for (const nlohmann::json& c : state["characters"]) {
        if (c["name"] == "player") return c;
    }
    ADD_FAILURE() << "no player in the dump";
    return {};
}

nlohmann::json cell(int x, int y) {
    return nlohmann::json::array({x, y});
}

struct RouteCase {
    const char* name;
    std::vector<Wall> walls;
    int startX, startY, targetX, targetY;
};

class Walking : public testing::TestWithParam<RouteCase> {};

TEST_P(Walking, ArrivesAroundWalls) {
    const RouteCase& p = GetParam();
    const nlohmann::json player =
        runAndDumpPlayer(walkingGame(p.walls, p.startX, p.startY, p.targetX, p.targetY), 1500);
    EXPECT_EQ(player["walkTarget"], cell(p.targetX, p.targetY));
    EXPECT_EQ(player["cell"], cell(p.targetX, p.targetY));
}

INSTANTIATE_TEST_SUITE_P(
    Walls, Walking,
    testing::Values(
        // A cup whose mouth faces the player: the straight line runs into it.
        RouteCase{
            "UShapedWall", {{40, 14, 40, 34}, {28, 14, 40, 14}, {28, 34, 40, 34}}, 10, 24, 60, 24},
        // Two walls with their gaps at opposite ends.
        RouteCase{"OffsetWalls", {{25, 1, 25, 30}, {45, 18, 45, 48}}, 10, 10, 70, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WalkingStops, AtTheLastWaypointWhenTheRouteCannotBeCompleted) {
    // The target is a free cell inside a closed box.
    const std::vector<Wall> box = {
        {70, 20, 80, 20}, {70, 30, 80, 30}, {70, 20, 70, 30}, {80, 20, 80, 30}};
    const nlohmann::json player = runAndDumpPlayer(walkingGame(box, 10, 24, 75, 25), 1500);
    EXPECT_NE(player["walkTarget"], cell(75, 25)) << "the destination becomes the last waypoint";
    EXPECT_EQ(player["cell"], player["walkTarget"]);
    EXPECT_EQ(player["walkpixel"], nlohmann::json::array({0.0, 0.0})) << "standing";
}

}  // namespace
}  // namespace qm
