#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/cursor_slots.h"
#include "game_fixture.h"
#include "harness/soak_bot.h"
#include "harness/soak_watch.h"
#include "harness/state_fingerprint.h"
#include "input/mouse_events.h"
#include "run_process.h"
#include "running_game.h"
#include "script/execute.h"
#include "temp_dir.h"

// The soak bot (--bot SEED) plays a game headless through the harness's input events.
namespace qm {
namespace {
namespace fs = std::filesystem;

// Plays `game` with the bot for `ticks` ticks: the error output, the state at the end and the
// states dumped every `dumpEvery` ticks on the way (none for 0).
struct BotRun {
    test::ProcessResult result;
    nlohmann::json state;
    std::vector<nlohmann::json> onTheWay;
};

BotRun playWithBot(const fixture::GameSpec& game, int seed, int ticks, int dumpEvery = 0) {
    test::TempDir home;
    fixture::writeGame(game, home / "game");
    const fs::path end = home / "end.json";
    auto dumpFile = [&](int tick) { return home / (std::to_string(tick) + ".json"); };
    std::vector<std::string> args = {"--headless", "--seed", "5", "--bot", std::to_string(seed)};
    args.insert(args.end(), {"--ticks", std::to_string(ticks), "--dump-state", end.string()});
    if (dumpEvery > 0) {
        std::ofstream input(home / "input.txt");
        for (int tick = dumpEvery; tick < ticks; tick += dumpEvery)
            input << tick << " dump " << dumpFile(tick).string() << "\n";
        args.insert(args.end(), {"--input", (home / "input.txt").string()});
    }
    args.push_back((home / "game").string());
    BotRun run;
    run.result = test::runEngine(args, home.path().string());
    auto read = [](const fs::path& file) { return nlohmann::json::parse(std::ifstream(file)); };
    if (fs::exists(end)) run.state = read(end);
    for (int tick = dumpEvery; dumpEvery > 0 && tick < ticks; tick += dumpEvery) {
        if (fs::exists(dumpFile(tick))) run.onTheWay.push_back(read(dumpFile(tick)));
    }
    return run;
}

// The number in the bot's report that the group of `pattern` matches, or -1.
long long reported(const std::string& err, const std::string& pattern) {
    std::smatch match;
    if (!std::regex_search(err, match, std::regex(pattern))) return -1;
    return std::stoll(match[1]);
}

TEST(SoakBot, TheSeedDecidesThePlay) {
    const fixture::GameSpec game = fixture::steadyDemoGame();
    const BotRun first = playWithBot(game, 1, 3000);
    const BotRun again = playWithBot(game, 1, 3000);
    const BotRun other = playWithBot(game, 2, 3000);
    for (const BotRun* run : {&first, &again, &other})
        ASSERT_EQ(run->result.exitCode, 0) << run->result.err;
    EXPECT_EQ(first.state, again.state) << "the same seed plays the same game";
    EXPECT_NE(first.state["characters"], other.state["characters"])
        << "another seed plays another game";
}

// Within a few thousand ticks the bot finds the key under the pointer, takes it with the right
// cursor, opens the door with it and goes through into the garden. (A load of an older slot may
// undo any of it later, so the whole way is looked at.)
TEST(SoakBot, PlaysTheDemoGameThrough) {
    using nlohmann::json;
    const auto keyTaken = [](const json& s) { return s["rooms"][0]["objects"][1]["state"] == 0; };
    const auto doorOpen = [](const json& s) { return s["booleans"]["dooropen"] == true; };
    const auto inGarden = [](const json& s) { return s["currentRoom"] == "garden"; };
    for (int seed : {1, 2, 3}) {
        const BotRun run = playWithBot(fixture::steadyDemoGame(), seed, 5000, 100);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        const auto& way = run.onTheWay;
        EXPECT_TRUE(std::any_of(way.begin(), way.end(), keyTaken)) << "seed " << seed;
        EXPECT_TRUE(std::any_of(way.begin(), way.end(), doorOpen)) << "seed " << seed;
        EXPECT_TRUE(std::any_of(way.begin(), way.end(), inGarden)) << "seed " << seed;
    }
}

// A dialogue that offers itself again after every choice and counts the choices.
fixture::GameSpec endlessDialogue() {
    fixture::GameSpec game = fixture::minimalGame();
    game.cutscenes = {{"start", {"setfocus (player)", "loadroom (room)", "textscene (talk)"}, {}},
                      {"talk",
                       {"level (1) {", "row (1; Once more; true) {", "setnum (chosen; +1)", "}",
                        "row (2; And again; true) {", "setnum (chosen; +1)", "}", "}"},
                       {}}};
    return game;
}

TEST(SoakBot, ChoosesTheOfferedDialogueRows) {
    const BotRun run = playWithBot(endlessDialogue(), 1, 2000);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_TRUE(run.state["textScene"]["active"]);
    EXPECT_GT(run.state["variables"]["numbers"]["chosen"]["wert"], 20) << run.result.err;
    EXPECT_GT(reported(run.result.err, "([0-9]+) row choices"), 20);
}

// The report that scripts read: what the bot did, the longest standstill and the resident memory
// at tick 10000 and at the end.
TEST(SoakBot, ReportsStandstillAndMemory) {
    const BotRun run = playWithBot(fixture::steadyDemoGame(), 1, 10000);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::string& err = run.result.err;
    EXPECT_GT(reported(err, "soak: 10000 ticks, ([0-9]+) actions"), 1000) << err;
    const long long stretch =
        reported(err, "soak: longest stretch without a state change: ([0-9]+)");
    EXPECT_GE(stretch, 1) << err;
    EXPECT_LT(stretch, 2000) << "the bot keeps the demo moving";
    EXPECT_GT(reported(err, "soak: resident memory at tick 10000: ([0-9]+) kB"), 0) << err;
    EXPECT_GT(reported(err, "soak: resident memory at the end: ([0-9]+) kB"), 0) << err;
}

// The fingerprint follows what play changes and ignores the pointer and the cursor.
TEST(SoakWatch, FingerprintFollowsPlayOnly) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> change;
        bool counts;
    };
    const Case cases[] = {
        {"a character moves", [](Engine& e) { e.world.chars[1].position.x += 20; }, true},
        {"a character speaks", [](Engine& e) { e.world.chars[1].speaktext = "Hm."; }, true},
        {"an item is taken", [](Engine& e) { ExecuteCommand(e, "additem (hero; key)"); }, true},
        {"an object changes", [](Engine& e) { ExecuteCommand(e, "setobj (key; 0)"); }, true},
        {"a number is set", [](Engine& e) { ExecuteCommand(e, "setnum (found; 3)"); }, true},
        {"a boolean is set", [](Engine& e) { ExecuteCommand(e, "setbool (dooropen; true)"); },
         true},
        {"the pointer moves", [](Engine& e) { MouseMove(e, false, 200, 385); }, false},
        {"the cursor changes", [](Engine& e) { selectCursorSlot(e, 3); }, false},
    };
    test::RunningGame run;
    run.start(fixture::steadyDemoGame());
    run.untilScreenFull();
    for (const Case& c : cases) {
        const uint64_t before = stateFingerprint(run.engine);
        c.change(run.engine);
        EXPECT_EQ(stateFingerprint(run.engine) != before, c.counts) << c.name;
    }
}

// The longest standstill is counted from the last change to the last tick without one.
TEST(SoakWatch, MeasuresTheLongestStandstill) {
    test::RunningGame run;
    run.start(fixture::steadyDemoGame());
    run.untilScreenFull();
    run.frame(600);  // the greeting is over; the hero stands
    SoakWatch watch;
    std::ostringstream err;
    const int64_t from = run.engine.timing.inGameTicks;
    for (int i = 0; i < 300; ++i) {
        run.frame();
        watch.afterTick(run.engine, err);
    }
    const int64_t still = run.engine.timing.inGameTicks - from;
    ExecuteCommand(run.engine, "setnum (found; 1)");
    for (int i = 0; i < 100; ++i) {
        run.frame();
        watch.afterTick(run.engine, err);
    }
    watch.report(run.engine, SoakBotCounts{}, err);
    EXPECT_NE(
        err.str().find("longest stretch without a state change: " + std::to_string(still - 1) +
                       " ticks (from tick " + std::to_string(from + 1) + ")"),
        std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace qm
