/*
 * Checks how an argument list becomes either a set of options or an error text. The tests cover
 * the accepted spellings, the limits of the numeric seeds, and the way a path to game.nfo is
 * turned into the game's root folder. A result holds options only when the whole list was
 * accepted, so the tests look at that before reading a field.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"

namespace qm {
namespace {

TEST(AppCommandLine, Options) {
    auto r = parseCommandLine({"-devmode", "--user-dir", "/u", "--work-dir", "/w", "/games/x"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->developerMode);
    EXPECT_EQ(r.options->userDir, "/u");
    EXPECT_EQ(r.options->workDir, "/w");
    EXPECT_EQ(r.options->gameRoot, "/games/x");

    EXPECT_TRUE(parseCommandLine({"--devmode"}).options->developerMode);
    EXPECT_TRUE(parseCommandLine({"--version"}).options->showVersion);
    EXPECT_TRUE(parseCommandLine({"--help"}).options->showHelp);
    // After "--" a leading dash no longer marks an option, so the name is taken as the game
    // folder.
    EXPECT_EQ(parseCommandLine({"--", "-odd-name"}).options->gameRoot, "-odd-name");
    EXPECT_TRUE(parseCommandLine({}).options->gameRoot.empty());

    EXPECT_FALSE(parseCommandLine({}).options->seed) << "no seed: the system picks one";
    // Seed 0 is a real seed and must stay distinct from no seed: an empty optional would not
    // compare equal to 0.
    EXPECT_EQ(parseCommandLine({"--seed", "0"}).options->seed, 0u);
    // 4294967295 is 2^32 - 1, the largest seed accepted; one more is among the errors below.
    EXPECT_EQ(parseCommandLine({"--seed", "4294967295", "/g"}).options->seed, 4294967295u);

    auto bot = parseCommandLine({"--headless", "--bot", "7", "--seed", "3"});
    ASSERT_TRUE(bot.options) << bot.error;
    EXPECT_EQ(bot.options->botSeed, 7u) << "the bot's seed is its own";
    EXPECT_EQ(bot.options->seed, 3u);
    EXPECT_FALSE(parseCommandLine({"--headless"}).options->botSeed);
}

TEST(AppCommandLine, Errors) {
    const std::vector<std::string> bad[] = {
        {"--bogus"},      {"/a", "-devmode"},  // "-devmode" counts only as the first argument
        {"--user-dir"},   {"/a", "/b"},       {"--seed"},
        {"--seed", ""},   {"--seed", "abc"},  {"--seed", "-1"},
        {"--seed", "+1"}, {"--seed", "12x"},  {"--seed", "4294967296"},  // beyond 32 bits
        {"--bot"},        {"--bot", "x"},
    };
    for (const auto& args : bad) {
        auto r = parseCommandLine(args);
        // Each row has at least one argument, which front() and back() rely on.
        EXPECT_FALSE(r.options) << args.front() << " " << args.back();
        EXPECT_FALSE(r.error.empty());
    }
}

// "Open with" on a game passes GAME_ROOT/data/game.nfo; the engine plays GAME_ROOT.
TEST(AppCommandLine, GameNfoNamesTheFolderAboveData) {
    namespace fs = std::filesystem;
    // The relative case is expected below the current folder: moor/data/game.nfo gives cwd /
    // "moor".
    const fs::path cwd = fs::current_path();
    const struct {
        std::string argument;
        fs::path root;
    } cases[] = {
        {"/games/moor/data/game.nfo", "/games/moor"},
        {"/games/moor/data/./game.nfo", "/games/moor"},
        {"/games/x/../moor/data/game.nfo", "/games/moor"},
        {"moor/data/game.nfo", cwd / "moor"},      // relative: the root must not come out empty
        {"/games/game.nfo/", "/games/game.nfo/"},  // a folder that happens to bear the name
        {"/games/moor", "/games/moor"},
    };
    for (const auto& c : cases) {
        auto r = parseCommandLine({"--headless", c.argument});
        ASSERT_TRUE(r.options) << c.argument << ": " << r.error;
        // Paths compare element by element and a trailing slash counts as one, so the folder named
        // game.nfo must come back with its slash.
        EXPECT_EQ(r.options->gameRoot, c.root) << c.argument;
    }

    // The first lies outside a data folder; the second shows that "Data" does not pass for "data".
    for (std::string outside : {"/games/moor/game.nfo", "/games/moor/Data/game.nfo"}) {
        auto r = parseCommandLine({outside});
        EXPECT_FALSE(r.options) << outside;
        EXPECT_EQ(r.error, "'" + outside + "' is not in a game's data folder");
    }
}

}  // namespace
}  // namespace qm
