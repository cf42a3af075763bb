/*
 * Runs the engine binary as a child process on a freshly written minimal game and checks how it
 * starts, stops and cleans up. The tests follow the child through files: the early dump shows that
 * the game is running, the final dump holds its last state, and the marker and work folder show
 * what an exit left behind. Runs without a tick limit have to be signalled and then waited for
 * before their final dump is read.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "game_fixture.h"
#include "run_process.h"
#include "temp_dir.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

// The minimal game installed in a fresh home, run as a process.
class EngineLifecycle : public testing::Test {
  protected:
    void SetUp() override { fixture::writeGame(fixture::minimalGame(), game()); }

    fs::path game() const { return home / "game"; }
    fs::path marker() const { return home / "Documents" / "Pixmire Games" / "ichlaufe.txt"; }
    // The folder name carries the effective user id, which the child shares with the test process,
    // so both arrive at the same path.
    fs::path work() const {
        return home / ("quillmire-" + std::to_string(geteuid())) / "Minimal Game";
    }

    // Starts the engine headless without a tick limit; it writes a dump at in-game tick 5.
    std::unique_ptr<test::ChildProcess> startEndless(bool blockStopSignals = false) {
        // The temporary stream closes at the end of this statement, so the input file is complete
        // before the child starts.
        std::ofstream(home / "input.txt") << "5 dump " << early().string() << "\n";
        return std::make_unique<test::ChildProcess>(
            QM_ENGINE_BINARY,
            std::vector<std::string>{"--headless", "--input", (home / "input.txt").string(),
                                     "--dump-state", (home / "state.json").string(),
                                     game().string()},
            test::engineEnvironment(home.path().string()), blockStopSignals);
    }
    fs::path early() const { return home / "early.json"; }

    // Waits (at most a minute) until the running engine has written its in-game dump.
    bool waitUntilInGame() const {
        for (int i = 0; i < 6000 && !fs::exists(early()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Asks once more after the loop, so a dump that appears during the last sleep still
        // counts.
        return fs::exists(early());
    }

    nlohmann::json finalState() const {
        std::ifstream in(home / "state.json");
        return nlohmann::json::parse(in);
    }

    test::ProcessResult engine(const std::vector<std::string>& args) const {
        return test::runEngine(args, home.path().string());
    }

    test::TempDir home;
};

TEST_F(EngineLifecycle, StopSignalInGameClosesTheGameInOrder) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Both passes share one home. A dump left by the SIGTERM pass would end the wait at once
        // in the SIGINT pass, and the signal could arrive before the game runs.
        fs::remove(early());
        auto running = startEndless();
        ASSERT_TRUE(waitUntilInGame());
        kill(running->pid(), signal);
        // The state file is read only after the child has ended, so the dump belongs to this run
        // and is complete.
        test::ProcessResult r = running->wait();
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(finalState()["engineState"], "closing");
        EXPECT_FALSE(fs::exists(marker()));
        EXPECT_FALSE(fs::exists(work()));
    }
}

TEST_F(EngineLifecycle, StopSignalBeforeTheGameRunsEndsAfterTheTick) {
    // The signal is pending from the start, so the engine finds it on its first frame.
    auto running = startEndless(/*blockStopSignals=*/true);
    kill(running->pid(), SIGINT);
    test::ProcessResult r = running->wait();
    // A stop before the game runs reports the signal in the shell's manner, 128 + 2 = 130 for
    // SIGINT, while a stop in the running game gives 0.
    EXPECT_EQ(r.exitCode, 128 + SIGINT) << r.err;
    EXPECT_NE(finalState()["engineState"], "ingame");
    EXPECT_FALSE(fs::exists(early()));
    EXPECT_FALSE(fs::exists(marker()));
    EXPECT_FALSE(fs::exists(work()));
}

TEST_F(EngineLifecycle, SecondInstanceIsRefusedAndLeavesTheFirstAlone) {
    auto first = startEndless();
    ASSERT_TRUE(waitUntilInGame());

    // The second run gets its own dump file, since the first one still has state.json as its
    // target.
    const fs::path secondDump = home / "second.json";
    test::ProcessResult second = engine(
        {"--headless", "--ticks", "10", "--dump-state", secondDump.string(), game().string()});
    EXPECT_EQ(second.exitCode, 1) << second.err;
    std::ifstream in(secondDump);
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["engineState"], "closing");
    EXPECT_EQ(state["inGameTicks"], 0);
    EXPECT_TRUE(fs::exists(marker())) << "the marker stays with the running instance";
    EXPECT_TRUE(fs::exists(work())) << "and so does the work folder";

    kill(first->pid(), SIGTERM);
    EXPECT_EQ(first->wait().exitCode, 0);
    EXPECT_FALSE(fs::exists(work()));
}

TEST_F(EngineLifecycle, EditorUpdateFileIsAppliedAndConsumed) {
    // The file is in place before the engine starts, and its first line names the script to
    // replace, here "start".
    std::ofstream(game() / "updatescript.txt", std::ios::binary)
        << "0start\r\nsetnum (updated; 1)\r\n";
    auto r = engine({"--headless", "--ticks", "100", "--dump-state", (home / "state.json").string(),
                     game().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(game() / "updatescript.txt"));
    // Kept in a named variable because console below refers into it; a reference into the
    // temporary result would dangle.
    const nlohmann::json state = finalState();
    const auto& console = state["console"];
    EXPECT_NE(
        std::find(console.begin(), console.end(), "¦Script-Update received for Script : start."),
        console.end())
        << console;
}

TEST_F(EngineLifecycle, EditorStopFileClosesTheGame) {
    // An empty file is enough: the temporary stream creates it and closes it at once. The limit of
    // 1000 ticks ends the run even if the file goes unnoticed, and the tick check below then
    // fails.
    std::ofstream(game() / "twowhales");
    auto r = engine({"--headless", "--ticks", "1000", "--dump-state",
                     (home / "state.json").string(), game().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(game() / "twowhales"));
    const nlohmann::json state = finalState();
    EXPECT_EQ(state["engineState"], "closing");
    EXPECT_LE(state["inGameTicks"], 50) << "checked every 50 ticks";
    EXPECT_FALSE(fs::exists(work()));
}

}  // namespace
}  // namespace qm
