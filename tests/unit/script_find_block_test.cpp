/*
 * Feeds small scripts to the block search and checks which text comes back for an event or a
 * header argument. queueEventBlock puts the found block into a queue or loop list of the engine's
 * script state, while FindBlock and findEventBlock hand it to the caller. Both ways give the same
 * form of text: a braced block keeps its opening brace and loses the closing one, and script lines
 * are joined without a separator.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/engine.h"
#include "script/brace_index.h"
#include "script/find_block.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;

class ScriptFindBlock : public ::testing::Test {
  protected:
    Engine engine;
    // Refers into engine, so it has to be declared after it: members are initialised in
    // declaration order.
    ScriptState& st = engine.script;
};

// Queue mode with keyword "on": what lands in ActionQueue.
TEST_F(ScriptFindBlock, QueuesTheFirstMatchingBlock) {
    // script is the input, one string per line, and queued is the whole expected ActionQueue. An
    // empty list means that the event found nothing to queue.
    struct Case {
        const char* name;
        Lines script;
        const char* event;
        Lines queued;
    } cases[] = {
        {"braced block keeps its opening brace only",
         {"on (click) { walkto(a) wait(1) }"},
         "click",
         {"{ walkto(a) wait(1) "}},
        {"without braces a block is one command",
         {"on (click) walkto(a) wait(1)"},
         "click",
         {"walkto(a)"}},
        {"a bare condition takes its body",
         {"on (click) if_bool (x; true) { a() } b()"},
         "click",
         {"if_bool (x; true){ a() }"}},
        {"chains of bare conditions, any case",
         {"on (click) IF_bool (x; true) If_room (r) c() d()"},
         "click",
         {"IF_bool (x; true)If_room (r)c()"}},
        {"nested braces", {"on (click) { a() { b() } c() } d()"}, "click", {"{ a() { b() } c() "}},
        {"first field", {"on (mouse; click) a()"}, "mouse", {"a()"}},
        {"second field", {"on (mouse; click) a()"}, "click", {"a()"}},
        {"third field never looked at", {"on (a; b; click) x()"}, "click", {}},
        {"fields compare exactly", {"on (Click) a()"}, "click", {}},
        {"second block never found", {"on (click) a()", "on (click) b()"}, "click", {"a()"}},
        {"later header found after others", {"on (use) a()", "on (click) b()"}, "click", {"b()"}},
        {"empty block", {"on (click) {}"}, "click", {"{"}},
        {"block across lines",
         {"on (click) {", "  textout(a;", "hello)", "}"},
         "click",
         {"{  textout(a;hello)"}},
        {"header across lines, keyword in any case", {"ON", "(click)", "a()"}, "click", {"a()"}},
        {"keyword inside a word starts a header that does not match",
         {"on (use) walkto(button) on (click) a()"},
         "click",
         {"a()"}},
        {"header without ')' runs to the end", {"on (click"}, "click", {}},
        {"block without '}' runs to the end", {"on (click) { a() b()"}, "click", {"{ a() b()"}},
        {"header at the end, no block", {"a() on (click)   "}, "click", {}},
        {"no match", {"on (use) a()"}, "click", {}},
    };
    // Queueing appends, so each case needs its own engine; with a shared one the blocks of earlier
    // cases would still be in ActionQueue.
    for (const auto& c : cases) {
        Engine fresh;
        queueEventBlock(fresh, c.script, c.event);
        EXPECT_EQ(fresh.script.ActionQueue, c.queued) << c.name;
    }
}

TEST_F(ScriptFindBlock, RoutesQueuedBlocksByEvent) {
    const Lines script = {"on (loop1) a()", "on (loop2) b()", "on (enter) c()", "on (exit) d()",
                          "on (use) e()"};
    for (const char* event : {"loop1", "loop2", "enter", "exit", "use"})
        queueEventBlock(engine, script, event);
    // The loop events have a list each. Enter and exit share one queue and stay in the order they
    // were queued, so c() comes before d().
    EXPECT_EQ(st.Loop1List, Lines{"a()"});
    EXPECT_EQ(st.Loop2List, Lines{"b()"});
    EXPECT_EQ(st.EnterExitQueue, (Lines{"c()", "d()"}));
    EXPECT_EQ(st.ActionQueue, Lines{"e()"});
    EXPECT_TRUE(st.ProbeText.empty());
}

TEST_F(ScriptFindBlock, QueuingALoopBlockIndexesItsBraces) {
    queueEventBlock(engine, {"on (loop1) { if_bool (x; true) { a() } }"}, "loop1");
    ASSERT_EQ(st.Loop1List, Lines{"{ if_bool (x; true) { a() } "});
    // Positions are line and column, both counted from 1. In the queued text the inner brace opens
    // at column 21 and closes at column 27; the outer one has lost its closing brace.
    const BracePair* pair = findIndexedBrace(st.Loop1Braces, {1, 21});
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->close, (StreamPos{1, 27}));
}

TEST_F(ScriptFindBlock, ReturnsTheBlockAndItsHeaderArguments) {
    // Level 1 mentions level 2 inside a goto, and both levels hold a row starting with 1, so a
    // search that stops too early returns visibly different text.
    const Lines textScene = {"level (1) { gotolevel(2) row (1; Hi) a() }",
                             "level (2) { row (1; Yes) b() row (21; Bye) c() }"};
    EXPECT_EQ(findEventBlock({"on (look) { x() }"}, "look"), "{ x() ");

    // "gotolevel(2)" is no header of level 2.
    const std::optional<FoundBlock> level = FindBlock(textScene, "2", "level");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->block, "{ row (1; Yes) b() row (21; Bye) c() ");

    // A row matches on the first character of its first field.
    const std::optional<FoundBlock> row = FindBlock({level->block}, "2", "row");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->block, "c()");
    EXPECT_EQ(row->args, "21; Bye");

    // A header without a block is found, with an empty block.
    const std::optional<FoundBlock> bare = FindBlock({"a() row (3; End)"}, "3", "row");
    // The optional tells a header with an empty block from no header at all; the empty string of
    // findEventBlock cannot.
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->block, "");
    EXPECT_EQ(bare->args, "3; End");

    // No match: nothing.
    EXPECT_EQ(findEventBlock({"on (use) y()"}, "look"), "");
    EXPECT_FALSE(FindBlock(textScene, "7", "level"));
    EXPECT_FALSE(FindBlock(textScene, "9", "row"));
}

TEST_F(ScriptFindBlock, GotoOnlyExcludesTheLevelRightAfterIt) {
    // With the exclusion, "gotolevel(2) a()" is skipped and the real header found; "go tolevel"
    // is not "goto" and is taken as a header.
    EXPECT_EQ(FindBlock({"gotolevel(2) a()", "level (2) b()"}, "2", "level").value().block, "b()");
    EXPECT_EQ(FindBlock({"go tolevel(2) a()", "level (2) b()"}, "2", "level").value().block, "a()");
}

TEST_F(ScriptFindBlock, EmptyScriptFindsAndQueuesNothing) {
    EXPECT_FALSE(FindBlock({}, "click", "on"));
    queueEventBlock(engine, {}, "click");
    EXPECT_TRUE(st.ActionQueue.empty());
}

// A long script with many near-headers is scanned once: every "on" inside a word starts a
// header that runs to its ")".
TEST_F(ScriptFindBlock, FindsABlockBehindManyFalseHeaders) {
    // Both "button" and "position" end in "on", which gives two false headers a line and 40000
    // before the real one.
    Lines script(20000, "walkto(button) setnum(position; 1) ");
    script.push_back("on (click) { done() }");
    queueEventBlock(engine, script, "click");
    EXPECT_EQ(st.ActionQueue, Lines{"{ done() "});
}

}  // namespace
}  // namespace qm
