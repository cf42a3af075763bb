/*
 * Checks what a user sees when starting the engine binary: exit codes, the text on stdout and
 * stderr, and the files a run leaves. Each run gets its own temporary home, so the tests can look
 * for created or removed files without traces of an earlier run.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "game_fixture.h"
#include "run_process.h"
#include "temp_dir.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

test::ProcessResult engine(const std::vector<std::string>& args, const test::TempDir& home) {
    return test::runEngine(args, home.path().string());
}

TEST(EngineProcess, VersionAndUsage) {
    test::TempDir home;
    auto v = engine({"--version"}, home);
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.out, "Quillmire Gameengine Version 3.1.2\n");

    auto bad = engine({"--frobnicate"}, home);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("unknown option '--frobnicate'"), std::string::npos) << bad.err;
}

TEST(EngineProcess, NoGameEndsWithOneLineOnStderr) {
    test::TempDir home;
    auto r = engine({(home / "nowhere").string()}, home);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.empty());
    ASSERT_FALSE(r.err.empty());
    // The first newline has to be the last character. Text without a newline fails too, because
    // npos differs from size() - 1.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
    EXPECT_FALSE(fs::exists(home / "Documents")) << "nothing created";
}

TEST(EngineProcess, StartsAFixtureGameAndCleansUp) {
    test::TempDir home;
    fixture::GameSpec gameSpec = fixture::minimalGame();
    // The colon tells the two uses of the title apart: the printed title keeps it, while the user
    // and work folders are named "Night Shift".
    gameSpec.title = "Night: Shift";
    fixture::writeGame(gameSpec, home / "game");

    auto r = engine({"--headless", "--ticks", "1", (home / "game").string()}, home);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Game: Night: Shift\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Resolution: 640x480\n"), std::string::npos);
    fs::path user = home / "Documents" / "Pixmire Games" / "Night Shift";
    EXPECT_NE(r.out.find("User folder: " + user.string()), std::string::npos) << r.out;

    // User data outlives the run, unlike the marker and the work folder checked below.
    EXPECT_TRUE(fs::exists(user / "saves" / "saves.ini"));
    EXPECT_FALSE(fs::exists(home / "Documents" / "Pixmire Games" / "ichlaufe.txt"))
        << "the marker goes at exit";
    fs::path work = home / ("quillmire-" + std::to_string(geteuid())) / "Night Shift";
    EXPECT_NE(r.out.find("Work folder: " + work.string()), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(work)) << "the work folder goes at exit";
}

TEST(EngineProcess, BadGameFilesAreReportedNotCrashedOn) {
    std::string cutGame002;
    for (const auto& line : fixture::game002Lines(fixture::minimalGame()))
        cutGame002 += line + "\r\n";
    // The searched text is 8 characters long, so 12 keeps it and 4 characters more, and the file
    // ends inside the first room block.
    cutGame002.resize(cutGame002.find("\r\n//Room") + 12);
    struct Case {
        const char* what;
        fixture::FileOptions files;
        const char* message;
    } cases[] = {
        {"missing font.png", {.omit = {"font.png"}}, "data\\font.png could not be found!"},
        {"damaged game.dat",
         {.replace = {{"game.dat", fixture::garbageBytes(300)}}},
         "data\\game.dat could not be opened"},
        {"cut game.dat", {.truncate = {{"game.dat", 100}}}, "data\\game.dat could not be opened"},
        {"non-number in game.nfo",
         {.nfoLines = std::vector<std::string>{"T", "high", "640"}},
         "game.nfo, line 2"},
        {"game.002 cut in a room block", {.replace = {{"game.002", cutGame002}}},
         "game.002, line "},
    };
    // Every case writes a whole game into a new home and changes only its file options, so the
    // damage of one case can't cause the message of the next.
    for (auto& c : cases) {
        test::TempDir home;
        fixture::GameSpec gameSpec = fixture::minimalGame();
        gameSpec.files = c.files;
        fixture::writeGame(gameSpec, home / "game");
        auto r = engine({"--headless", (home / "game").string()}, home);
        EXPECT_EQ(r.exitCode, 1) << c.what;
        // The message is matched as a part of stderr. The game.002 case leaves out the line
        // number, which depends on the length of the fixture.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    }
}

}  // namespace
}  // namespace qm
