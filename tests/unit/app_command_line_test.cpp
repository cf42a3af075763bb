#include <gtest/gtest.h>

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
    EXPECT_EQ(parseCommandLine({"--", "-odd-name"}).options->gameRoot, "-odd-name");
    EXPECT_TRUE(parseCommandLine({}).options->gameRoot.empty());

    EXPECT_FALSE(parseCommandLine({}).options->seed) << "no seed: the system picks one";
    EXPECT_EQ(parseCommandLine({"--seed", "0"}).options->seed, 0u);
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
        EXPECT_FALSE(r.options) << args.front() << " " << args.back();
        EXPECT_FALSE(r.error.empty());
    }
}

}  // namespace
}  // namespace qm
