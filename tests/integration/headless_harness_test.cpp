/*
 * Runs the engine binary without a window and checks the options that tests of whole games build
 * on: tick limits, timed input files, state dumps, sound output, screenshots and seeds. Each test
 * writes a game and, where needed, an input file into a temporary home, runs the engine to its end
 * and then reads what it wrote. An input event takes effect before the tick it names, which
 * explains the tick counts expected here. The exit code is checked before the files, since a
 * failed run may not have written them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sndfile.h>
#include <nlohmann/json.hpp>

#include "game_fixture.h"
#include "run_process.h"
#include "temp_dir.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

test::ProcessResult engine(const std::vector<std::string>& args, const test::TempDir& home) {
    return test::runEngine(args, home.path().string());
}

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// A game whose main script counts ticks and whose start cutscene enters the room.
fixture::GameSpec countingGame() {
    // The counter starts with the main script, so its value tells how many ticks the script has
    // run.
    fixture::GameSpec game = fixture::minimalGame();
    game.mainScript = "main";
    game.cutscenes.push_back({"main", {"setnum (ticks; +1)"}, {}});
    return game;
}

TEST(HeadlessHarness, RunsTheGameForTheAskedTicksAndDumpsItsState) {
    test::TempDir home;
    fixture::writeGame(countingGame(), home / "game");
    const fs::path dump = home / "state.json";

    auto r = engine(
        {"--headless", "--ticks", "100", "--dump-state", dump.string(), (home / "game").string()},
        home);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json state = readJson(dump);
    EXPECT_EQ(state["inGameTicks"], 100);
    EXPECT_EQ(state["engineState"], "closing");
    EXPECT_EQ(state["currentRoom"], "room");
    EXPECT_EQ(state["script"]["cutscene"]["running"], false);
    // The main script runs once per tick while the room is shown: not during the first fade-in.
    int counted = state["variables"]["numbers"]["ticks"]["wert"];
    // The fade-in costs some of the 100 ticks but fewer than half. The exact number is left open,
    // so a change to the fade's length needn't break this test.
    EXPECT_GT(counted, 50);
    EXPECT_LT(counted, 100);
    EXPECT_FALSE(fs::exists(home / "Documents" / "Pixmire Games" / "ichlaufe.txt"));
}

TEST(HeadlessHarness, AppliesInputEventsBeforeTheirTick) {
    test::TempDir home;
    fixture::writeGame(countingGame(), home / "game");
    const fs::path input = home / "input.txt";
    std::ofstream(input) << "# tick event args\n"
                            "5 mousemove 120 80\n"
                            "10 exec setnum (marker; 7)\n"
                            "20 keydown SPACE\n"
                            "30 dump " +
                                (home / "early.json").string() +
                                "\n"
                                "40 quit\n";
    const fs::path dump = home / "state.json";

    // No tick limit is given, so the quit event is what ends this run.
    auto r = engine({"--headless", "--input", input.string(), "--dump-state", dump.string(),
                     (home / "game").string()},
                    home);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json early = readJson(home / "early.json");
    // The dump comes before tick 30, when 29 ticks are complete. It already holds the marker that
    // was set before tick 10.
    EXPECT_EQ(early["inGameTicks"], 29);
    EXPECT_EQ(early["variables"]["numbers"]["marker"]["wert"], 7);
    nlohmann::json state = readJson(dump);
    EXPECT_EQ(state["inGameTicks"], 39) << "quit before tick 40 ends the run";
    // The position set before tick 5 is still there at the end, as no later event moves the mouse.
    EXPECT_EQ(state["mouse"], nlohmann::json::array({120, 80}));
}

TEST(HeadlessHarness, DeveloperKeysAndConsoleLinesReachAHeadlessGame) {
    test::TempDir home;
    fixture::writeGame(countingGame(), home / "game");
    const fs::path input = home / "input.txt";
    // The console key held for 110 ticks switches developer mode on; then it opens the console,
    // a line is typed and a harness line entered; Pause and the speed key act.
    std::ofstream(input) << "5 keydown 220\n"
                            "115 keyup 220\n"
                            "116 keydown 220\n"
                            "117 keyup 220\n"
                            "118 text setnum (typed; 3)\n"
                            "119 keydown ENTER\n"
                            "120 console setnum (entered; 4)\n"
                            "121 text room ro\n"
                            "122 keydown 107\n"
                            "123 keydown 19\n"
                            "124 keyup 19\n";
    const fs::path dump = home / "state.json";
    auto r = engine({"--headless", "--ticks", "130", "--input", input.string(), "--dump-state",
                     dump.string(), (home / "game").string()},
                    home);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json state = readJson(dump);
    const nlohmann::json& dev = state["developer"];
    EXPECT_EQ(dev["mode"], true);
    EXPECT_EQ(dev["console"]["open"], true);
    // This text was typed after the last ENTER, so it still stands in the input line and has not
    // run.
    EXPECT_EQ(dev["console"]["input"], "room ro");
    EXPECT_EQ(dev["pause"], true);
    // One press of key 107 gives 1.1. The comparison allows the small rounding error of a double.
    EXPECT_DOUBLE_EQ(dev["gameSpeed"].get<double>(), 1.1);
    EXPECT_EQ(state["variables"]["numbers"]["typed"]["wert"], 3);
    EXPECT_EQ(state["variables"]["numbers"]["entered"]["wert"], 4);
    const nlohmann::json& log = state["console"];
    // Stops here if the log is too short, because size() is unsigned and size() - 2 would wrap
    // round to a huge index.
    ASSERT_GE(log.size(), 2u);
    // The typed line and the line from the console event end up in the same log, in the order they
    // were entered.
    EXPECT_EQ(log[log.size() - 2], "setnum (typed; 3)");
    EXPECT_EQ(log.back(), "setnum (entered; 4)");
}

TEST(HeadlessHarness, SavesAndLoadsSlotsThroughExec) {
    test::TempDir home;
    fixture::writeGame(countingGame(), home / "game");
    const fs::path input = home / "input.txt";
    // The marker is changed to 9 between saving and loading, so the final 5 can only come from the
    // save; without the load it would stay 9. Quitting at tick 60 leaves the load more than 40
    // ticks to finish.
    std::ofstream(input) << "10 exec setnum (marker; 5)\n"
                            "11 exec savegame (1)\n"
                            "12 exec setnum (marker; 9)\n"
                            "13 exec loadgame (1)\n"
                            "60 quit\n";
    const fs::path dump = home / "state.json";
    auto r = engine({"--headless", "--input", input.string(), "--dump-state", dump.string(),
                     (home / "game").string()},
                    home);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json state = readJson(dump);
    EXPECT_EQ(state["variables"]["numbers"]["marker"]["wert"], 5);
    EXPECT_EQ(state["saveSlots"], nlohmann::json::array({1}));
    EXPECT_TRUE(
        fs::exists(home / "Documents" / "Pixmire Games" / "Minimal Game" / "saves" / "save.001"));
}

TEST(HeadlessHarness, WritesTheSoundTheGamePlays) {
    test::TempDir home;
    fixture::writeGame(fixture::demoGame(), home / "game");  // its intro starts the music
    const fs::path input = home / "input.txt";
    // The sound is started well after the music, so the dump shows both and the volume 50 can be
    // traced to this line.
    std::ofstream(input) << "50 exec playsound (pickup; 50)\n";
    const fs::path dump = home / "state.json";
    const fs::path wav = home / "sound.wav";
    auto r = engine({"--headless", "--ticks", "150", "--input", input.string(), "--dump-state",
                     dump.string(), "--audio-out", wav.string(), (home / "game").string()},
                    home);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Copied out of the parsed file, which is a temporary and gone after this statement.
    nlohmann::json sound = readJson(dump)["sound"];
    EXPECT_EQ(sound["music"]["current"], "theme");
    EXPECT_EQ(sound["music"]["b"]["playing"], true) << "the first music takes slot B";
    EXPECT_EQ(sound["sounds"][0]["name"], "pickup");
    EXPECT_EQ(sound["sounds"][0]["volume"], 50);

    // libsndfile wants the format field zeroed before a file is opened for reading; sf_open then
    // fills in the rest.
    SF_INFO info{};
    SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 2);
    // 20 ms per frame from start-up on: at least the 150 in-game ticks at 50 per second.
    EXPECT_GE(info.frames, 3 * 44100);
    // A frame holds one sample for each of the two channels, so the buffer needs twice as many
    // floats as there are frames.
    std::vector<float> samples(static_cast<size_t>(info.frames) * 2);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    float loudest = 0;
    for (float v : samples)
        loudest = std::max(loudest, std::abs(v));
    // A silent file would have the right length and format too, so the loudest sample has to clear
    // a tenth of full scale.
    EXPECT_GT(loudest, 0.1f) << "the music plays";
}

// The noise textures, super8's lines and blotches, the bolts and the warpspeed jitter all come
// from the seeded random numbers: a seed gives the same picture every time, another seed another.
TEST(HeadlessHarness, ScreenshotsOfEffectsRepeatWithTheSeed) {
    struct Shot {
        test::ProcessResult run;
        std::string picture;
        nlohmann::json state;
    };
    test::TempDir home;
    fixture::writeGame(countingGame(), home / "game");
    // The name goes into every file of a run, so a later run can't overwrite or pass off an
    // earlier one's picture.
    const auto shoot = [&](const std::string& name, int seed) {
        const fs::path input = home / (name + ".txt");
        const fs::path picture = home / (name + ".png");
        const fs::path dump = home / (name + ".json");
        // The effects start at tick 60 and the picture is taken at 90, when they have been running
        // for a while. The run goes on to tick 95, and its final dump has to list them still.
        std::ofstream(input) << "60 exec starteffect (noise; 60)\n"
                                "60 exec starteffect (super8)\n"
                                "60 exec starteffect (warpspeed)\n"
                                "60 exec starteffect (lightning; 2; 0; 0; 300; 200; 255; 255; 0; "
                                "12; 30; 2)\n"
                                "90 screenshot "
                             << picture.string() << "\n";
        auto r = engine(
            {"--headless", "--canvas", "gl", "--ticks", "95", "--seed", std::to_string(seed),
             "--input", input.string(), "--dump-state", dump.string(), (home / "game").string()},
            home);
        std::ifstream in(picture, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // A failed run may leave no dump, and parsing a missing file would throw. A null value
        // lets the caller report the exit code instead.
        return Shot{r, bytes, fs::exists(dump) ? readJson(dump) : nlohmann::json()};
    };
    const Shot first = shoot("first", 5);
    // A machine without OpenGL skips the test, but just when the run failed and stderr says so.
    // This has to come before the assertion below, which treats every other failure as an error.
    if (first.run.exitCode != 0 && first.run.err.find("OpenGL") != std::string::npos)
        GTEST_SKIP() << "no OpenGL: " << first.run.err;
    ASSERT_EQ(first.run.exitCode, 0) << first.run.err;
    // Without this, two empty pictures would count as equal and the comparison of the first two
    // runs would prove nothing.
    ASSERT_FALSE(first.picture.empty());
    const nlohmann::json& effects = first.state["effects"];
    EXPECT_EQ(effects["noise"]["on"], true);
    EXPECT_EQ(effects["warpspeed"]["on"], true);
    ASSERT_EQ(effects["lightning"].size(), 1u);
    EXPECT_EQ(effects["lightning"][0]["bolt"], 2);

    const Shot again = shoot("again", 5);
    ASSERT_EQ(again.run.exitCode, 0) << again.run.err;
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both binary pictures on a
    // mismatch.
    EXPECT_TRUE(again.picture == first.picture) << "the same seed draws the same picture";
    const Shot other = shoot("other", 6);
    ASSERT_EQ(other.run.exitCode, 0) << other.run.err;
    EXPECT_FALSE(other.picture == first.picture) << "another seed, other noise";
}

TEST(HeadlessHarness, RejectsAMalformedInputFile) {
    test::TempDir home;
    fixture::writeGame(countingGame(), home / "game");
    const fs::path input = home / "input.txt";
    // The first word should be a tick number. Exit code 2 sets a bad input file apart from a game
    // that fails to load, and the message counts lines from 1.
    std::ofstream(input) << "soon mousemove 1 2\n";
    auto r = engine({"--headless", "--input", input.string(), (home / "game").string()}, home);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 1: expected TICK EVENT ARGS"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qm
