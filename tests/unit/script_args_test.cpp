/*
 * Checks how a command's argument text is taken from its brackets, split into fields and trimmed.
 */
#include <gtest/gtest.h>

#include "util/args.h"

namespace qm {
namespace {

// Fields count from 1. An empty field in the middle keeps its number, but a leading semicolon is
// dropped, so field 1 of ";a;b" is "a".
TEST(ScriptArgs, ArgField) {
    struct Case {
        const char* text;
        int n;
        const char* expected;
    } cases[] = {
        {"a;b;c", 1, "a"},       {"a;b;c", 3, "c"}, {"a;b;c", 4, ""}, {"a;;c", 2, ""},
        {"a;;c", 3, "c"},        {";a;b", 1, "a"},  {";a;b", 2, "b"}, {"  A b  ; c ", 1, "A b"},
        {"  A b  ; c ", 2, "c"}, {"", 1, ""},       {";", 1, ""},     {"x;", 2, ""},
        {"\tx ;y", 1, "\tx"},  // only the space is a blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArgField(c.text, c.n), c.expected) << "'" << c.text << "' field " << c.n;
}

TEST(ScriptArgs, ArgText) {
    EXPECT_EQ(ArgText("walkto ( hero ; 10 ) rest"), "hero ; 10");
    EXPECT_EQ(ArgText("quit"), "");
    EXPECT_EQ(ArgText("speech(  "), "");
    // Without a closing bracket the argument runs to the end of the text.
    EXPECT_EQ(ArgText("setnum(x;5"), "x;5");
    EXPECT_EQ(trimBlanks(std::string(10005, 'a')).size(), 9999u);
}

}  // namespace
}  // namespace qm
