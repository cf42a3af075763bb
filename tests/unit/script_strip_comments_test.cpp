/*
 * Runs StripComments over small scripts and compares the complete result. The function edits the
 * lines in place and removes everything from "(*" to "*)", also across lines. Each case keeps its
 * number of lines, so later script lines stay at the same index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/strip_comments.h"

namespace qm {
namespace {

// What a line becomes when nothing at all is left of it; a line with blanks of its own keeps those
// instead.
const std::string kBlank6 = "      ";

struct StripCase {
    const char* what;
    std::vector<std::string> script;
    std::vector<std::string> expected;
};

// In "x(*)y" the star of the opener also serves the closer, which gives "xy". A nested opener is
// ignored, so the first "*)" ends the comment and the second stays as text.
const StripCase kCases[] = {
    {"no comment", {"walkto(hero;10;20)", "wait(1)"}, {"walkto(hero;10;20)", "wait(1)"}},
    {"comment inside a line", {"say(a) (* note *)wait(1)"}, {"say(a) wait(1)"}},
    {"two comments on a line", {"a(*1*)b(*2*)c"}, {"abc"}},
    {"comment over three lines",
     {"walkto(a)(* one", "two", "three *)wait(1)"},
     {"walkto(a)", kBlank6, "wait(1)"}},
    {"\"(*)\" opens and closes at once", {"x(*)y"}, {"xy"}},
    {"\"(*)\" then more text", {"(*)(*)a"}, {"a"}},
    {"comments do not nest", {"a(* (* b *)c *)d"}, {"ac *)d"}},
    {"\")\" without \"*\" does not close", {"a(* x) y *)b"}, {"ab"}},
    {"\"*)\" outside a comment is kept", {"a*)b", "( *c"}, {"a*)b", "( *c"}},
    {"the closing \"*\" must stand on the same line",
     {"a(* x*", ")b", "c*)d"},
     {"a", kBlank6, "d"}},
    {"an opener split over two lines is no opener", {"a(", "*b"}, {"a(", "*b"}},
    {"comment-only lines keep their places",
     {"(* header *)", "on(click) {", "(* a", "   b *)", "}"},
     {kBlank6, "on(click) {", kBlank6, kBlank6, "}"}},
    {"an empty line becomes six blanks", {"", "a"}, {kBlank6, "a"}},
    {"blanks left over are kept", {"  (* c *)"}, {"  "}},
    {"an open comment runs to the end of the script", {"a(*", "b", "c)"}, {"a", kBlank6, kBlank6}},
};

TEST(ScriptStripComments, Cases) {
    for (const StripCase& c : kCases) {
        // The table is const and the function changes its argument, so each case works on a copy.
        std::vector<std::string> script = c.script;
        StripComments(script);
        EXPECT_EQ(script, c.expected) << c.what;
    }
}

TEST(ScriptStripComments, EachScriptStartsOutsideAComment) {
    std::vector<std::string> first = {"a(* never closed"};
    std::vector<std::string> second = {"b", "c"};
    StripComments(first);
    StripComments(second);
    EXPECT_EQ(first, std::vector<std::string>{"a"});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(second, (std::vector<std::string>{"b", "c"}));
}

}  // namespace
}  // namespace qm
