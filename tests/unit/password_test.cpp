#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/password.h"
#include "data/password_recovery.h"

namespace qm {
namespace {

TEST(PasswordDerive, GroupsDividedByTheirRunsDivisor) {
    // Groups 1-5 /7, 6-10 /5, 11-15 /6, 16-20 /4; remainders are dropped.
    std::string line =
        "455461468476482"  // /7: 65 65.9 66.9 68 68.9, truncated
        "485490495500505"  // 97 98 99 100 101
        "288294300306312"  // 48 49 50 51 52
        "128129130131132"  // 32 32 32 32 33
        "trailing text is ignored";
    EXPECT_EQ(derivePassword(line), std::string("AABDDabcde01234    !"));
}

TEST(PasswordDerive, LinesWithoutAPasswordGiveNothing) {
    const std::string good(60, '5');
    struct Case {
        const char* what;
        std::string line;
    };
    const Case cases[] = {
        {"empty", ""},
        {"59 characters", good.substr(0, 59)},
        {"letter in the last group", good.substr(0, 59) + "x"},
        {"blank inside a group", " 55" + good.substr(3)},
        {"sign in a group", good.substr(0, 30) + "-55" + good.substr(33)},
        {"non-ASCII byte", good.substr(0, 10) + "\xC3\xA9" + good.substr(12)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(derivePassword(c.line), std::nullopt) << c.what;
    }
    EXPECT_EQ(derivePassword(good, {7, 0, 6, 4}), std::nullopt) << "zero divisor";
    EXPECT_TRUE(derivePassword(good)) << "sixty digits are enough";
}

TEST(PasswordEncode, RoundTripsAndRefusesWhatDoesNotFit) {
    const std::string password = "Quill-Mire-Pass-2024";
    for (const std::array<int, 4>& divisors :
         {kPasswordDivisors, std::array<int, 4>{3, 8, 2, 5}, std::array<int, 4>{1, 1, 1, 1}}) {
        auto line = encodePassword(password, divisors);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->size(), 60u);
        EXPECT_EQ(derivePassword(*line, divisors), password);
    }
    EXPECT_EQ(encodePassword("too short"), std::nullopt);
    EXPECT_EQ(encodePassword(password, {9, 9, 9, 9}), std::nullopt) << "'u' * 9 = 1053";
}

TEST(PasswordRecovery, PrintableDivisorsPerRun) {
    const std::string line = *encodePassword("Quill-Mire-Pass-2024", {3, 8, 2, 5});
    auto runs = printableDivisors(line);
    // "Quill" * 3: 243..351 stays in 32..126 for 3..7; "-Mire" * 8: 360..912 for 8..11;
    // "-Pass" * 2: 90..230 only for 2; "-2024" * 5: 225..260 for 3..7.
    EXPECT_EQ(runs[0], (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(runs[1], (std::vector<int>{8, 9, 10, 11}));
    EXPECT_EQ(runs[2], (std::vector<int>{2}));
    EXPECT_EQ(runs[3], (std::vector<int>{3, 4, 5, 6, 7}));

    // A group above 255 divided by 1 must not wrap into the printable range
    // (288 & 0xFF == 32).
    std::string high = std::string("288") + line.substr(3);
    EXPECT_EQ(printableDivisors(high)[0].front(), 3);
    EXPECT_TRUE(printableDivisors("12345")[0].empty());
}

TEST(PasswordRecovery, SearchTriesQuickCheckFirstAndStopsAtTheFirstFullMatch) {
    const std::array<int, 4> used = {3, 8, 2, 5};
    const std::string secret = "Quill-Mire-Pass-2024";
    const std::string line = *encodePassword(secret, used);
    std::vector<std::string> fullChecked;
    DivisorSearch search;
    // Every password ending in an even byte slips through the quick check.
    search.quickCheck = [&](const std::string& pw) { return pw == secret || pw.back() % 2 == 0; };
    search.fullCheck = [&](const std::string& pw) {
        fullChecked.push_back(pw);
        return pw == secret;
    };
    DivisorSearchResult result = searchDivisors(line, search);
    ASSERT_TRUE(result.divisors);
    EXPECT_EQ(*result.divisors, used);
    EXPECT_FALSE(result.gaveUp);
    ASSERT_FALSE(fullChecked.empty());
    EXPECT_EQ(fullChecked.back(), secret);
    for (const std::string& pw : fullChecked) {
        EXPECT_TRUE(pw == secret || pw.back() % 2 == 0) << "full check without a quick pass";
    }
    // Increasing order with the last run turning fastest: (3, 8, 2, 3) ends in
    // 'V' (86) and fails only the full check, (3, 8, 2, 4) ends in 'A' (65) and
    // fails the quick one, then the right one.
    EXPECT_EQ(result.quickChecks, 3u);
    EXPECT_EQ(result.fullChecks, 2u);
}

TEST(PasswordRecovery, SearchIsBoundedAndReportsGivingUp) {
    // Every group 999: divisors 8..31 make printable characters in every run,
    // 24^4 combinations.
    const std::string line(60, '9');
    struct Case {
        const char* what;
        std::size_t maxQuick;
        std::size_t maxFull;
        bool quickPasses;
        std::size_t expectQuick;
        std::size_t expectFull;
    };
    const Case cases[] = {
        {"quick check bound", 1000, 2000, false, 1000, 0},
        {"full check bound", 20000, 30, true, 30, 30},
    };
    for (const Case& c : cases) {
        DivisorSearch search;
        search.quickCheck = [&](const std::string&) { return c.quickPasses; };
        search.fullCheck = [](const std::string&) { return false; };
        search.maxQuickChecks = c.maxQuick;
        search.maxFullChecks = c.maxFull;
        DivisorSearchResult result = searchDivisors(line, search);
        EXPECT_FALSE(result.divisors) << c.what;
        EXPECT_TRUE(result.gaveUp) << c.what;
        EXPECT_EQ(result.quickChecks, c.expectQuick) << c.what;
        EXPECT_EQ(result.fullChecks, c.expectFull) << c.what;
    }

    // A small candidate set is tried completely: no bound reached.
    const std::string small = *encodePassword("Quill-Mire-Pass-2024", {3, 8, 2, 5});
    DivisorSearch search;
    search.quickCheck = [](const std::string&) { return false; };
    search.fullCheck = [](const std::string&) { return false; };
    DivisorSearchResult result = searchDivisors(small, search);
    EXPECT_FALSE(result.gaveUp);
    EXPECT_EQ(result.quickChecks, 5u * 4 * 1 * 5);
}

}  // namespace
}  // namespace qm
