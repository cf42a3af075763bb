/*
 * Checks the evaluation of script expressions, which give a rounded whole number as text and leave
 * the unrounded value in ExprReal. CurrentReal is the input that a leading operator works on, so
 * the tests set it before evaluating. Failed expressions must give no result, leave ExprReal as it
 * was and write one warning to the console. The last test compares the relative form of an
 * expression with the same one written out in full.
 */
#include <gtest/gtest.h>

#include "game/engine.h"
#include "script/evaluate.h"
#include "script_world.h"
#include "util/real_format.h"

namespace qm {
namespace {

class ScriptEvaluateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The whole and real values differ on purpose, which shows which of them was read: "[x]*2"
        // must give 7 from 3.5, not 8 from 4.
        test::setNumber(engine, "x", 4, 3.5);
        test::setNumber(engine, "neg", -5, -5.0);
        test::setText(engine, "word", "abc");
    }

    Engine engine;
};

// Two division signs differ in when they round: "5/2*3" is 2.5 * 3 = 7.5 and gives "8", while
// "5:2*3" rounds 2.5 to 2 first and gives "6". A negative variable at the start is a value, not a
// subtraction: "[neg]+1" on 100 gives -4, not 96. Results beyond the int range are clamped in the
// text, but ExprReal keeps the full 3e9.
TEST_F(ScriptEvaluateTest, Expressions) {
    struct Case {
        const char* text;
        double current;
        const char* expected;
        double exprReal;
    } cases[] = {
        {"7/2", 0, "4", 3.5},
        {"5/2", 0, "2", 2.5},  // halves round to the even neighbour
        {"10-2*3", 0, "4", 4},
        {"10-5-2", 0, "3", 3},
        {"8/4/2", 0, "1", 1},
        {"3*-2", 0, "-6", -6},
        {"3--2", 0, "5", 5},
        {" 1 + 2 ", 0, "3", 3},
        {"1/3", 0, "0", 0.333},
        {"2/3", 0, "1", 0.667},
        {"0.5+.25", 0, "1", 0.75},
        // ":" is the quotient rounded, before the next operator
        {"7:2", 0, "4", 4},
        {"5:2", 0, "2", 2},
        {"5:2*3", 0, "6", 6},
        {"5/2*3", 0, "8", 7.5},
        // a leading operator applies to the current value
        {"-1", 10, "9", 9},
        {"+10", 2.5, "12", 12.5},
        {"*2", 3, "6", 6},
        {":2", 5, "2", 2},
        {"-1", -4, "-5", -5},
        {"*100000", 1e-5, "1", 1},  // the current value in exponent form
        {"~1", 10, "-1", -1},
        // comparison prefixes are kept
        {"<10", 50, "<10", 10},
        {">-3", 50, ">-3", -3},
        {"<~3", 50, "<-3", -3},
        // variables: real value inside expressions, leading minus as a written one
        {"[x]", 0, "4", 3.5},
        {"[x]*2", 0, "7", 7},
        {"[neg]+1", 100, "-4", -4},
        {"1+[neg]", 100, "-4", -4},
        {"-[x]", 10, "6", 6.5},
        {"", 0, "0", 0},
        {"  ", 5, "0", 0},
        {"3000000000", 0, "2147483647", 3e9},
        {"-3000000000", 0, "-2147483648", -3e9},
    };
    for (const auto& c : cases) {
        engine.script.CurrentReal = c.current;
        // No case expects 12345, so an evaluation that forgets to store its real value is noticed.
        engine.script.ExprReal = 12345;
        auto result = Evaluate(engine, c.text);
        ASSERT_TRUE(result) << "'" << c.text << "'";
        EXPECT_EQ(*result, c.expected) << "'" << c.text << "'";
        EXPECT_DOUBLE_EQ(engine.script.ExprReal, c.exprReal) << "'" << c.text << "'";
    }
    // The console is not cleared between cases, so this one check covers warnings from the whole
    // table.
    EXPECT_TRUE(engine.console.lines().empty());
}

TEST_F(ScriptEvaluateTest, FailureChangesNothingAndWarnsOnce) {
    const char* cases[] = {"abc", "1/0", "5:0",   "1/[nosuch]", "1+", "1,5",  "3*/2",
                           "inf", "nan", "1e999", "[word]+1",   "~",  "2 3x", "1e300*1e300"};
    for (const char* text : cases) {
        // Emptied for each text, so that the count of one below belongs to this text alone.
        engine.console.clear();
        engine.script.ExprReal = 42;
        EXPECT_FALSE(Evaluate(engine, text)) << "'" << text << "'";
        EXPECT_EQ(engine.script.ExprReal, 42) << "'" << text << "'";
        ASSERT_EQ(engine.console.lines().size(), 1u) << "'" << text << "'";
        EXPECT_EQ(engine.console.lines().front(),
                  "\xC2\xA6Warning : cannot evaluate '" + std::string(text) + "'");
    }
}

// The numeric form rounds like the text form and drops a comparison prefix: ">10" gives 10.
TEST_F(ScriptEvaluateTest, evaluateNumber) {
    engine.script.CurrentReal = 1;
    EXPECT_EQ(evaluateNumber(engine, "7/2"), 4);
    EXPECT_EQ(evaluateNumber(engine, ">10"), 10);
    EXPECT_EQ(evaluateNumber(engine, "+[x]"), 4);  // 1 + 3.5
    EXPECT_EQ(evaluateNumber(engine, "abc"), std::nullopt);
    // 1 + 3.5 from the call before last is still there, because the failed "abc" must not touch
    // ExprReal.
    EXPECT_DOUBLE_EQ(engine.script.ExprReal, 4.5);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// A leading operator on a whole current value gives what the same expression gives with the
// value written in front of it (the quick path must not differ from the general one).
TEST_F(ScriptEvaluateTest, LeadingOperatorOnAWholeValueAgreesWithTheWrittenOutForm) {
    // Includes values whose written form is special: -0.0 is written "0", and 1e15 is written in
    // exponent form.
    const double currents[] = {0.0, -0.0, 7, -7, 123456789012345, 1e15};
    // "+" and "/0" fail in both forms, so the comparison also covers missing results.
    const char* texts[] = {"+1", "--1", "*-2", ":3", "-0.5", "+1e2", "-1e-2", "*4-6/3", "+", "/0"};
    for (double current : currents) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + " on " + std::to_string(current));
            // Zero is needed because a written negative value starts with a minus, which applies
            // to the current value: "-7+1" is then 0 - 7 + 1 = -6.
            engine.script.CurrentReal = 0;
            const auto written = Evaluate(engine, formatReal(current) + text);
            const double writtenReal = engine.script.ExprReal;
            engine.script.CurrentReal = current;
            const auto relative = Evaluate(engine, text);
            EXPECT_EQ(relative, written);
            // A failure does not store a new ExprReal, so there is no real result to compare.
            if (written) {
                EXPECT_DOUBLE_EQ(engine.script.ExprReal, writtenReal);
            }
        }
    }
}

}  // namespace
}  // namespace qm
