#include <gtest/gtest.h>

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
    ScriptState& st = engine.script;
};

// Queue mode with keyword "on": what lands in ActionQueue.
TEST_F(ScriptFindBlock, QueuesTheFirstMatchingBlock) {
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
    for (const auto& c : cases) {
        Engine fresh;
        FindBlock(fresh, c.script, c.event, false, "on");
        EXPECT_EQ(fresh.script.ActionQueue, c.queued) << c.name;
    }
}

TEST_F(ScriptFindBlock, RoutesQueuedBlocksByEvent) {
    const Lines script = {"on (loop1) a()", "on (loop2) b()", "on (enter) c()", "on (exit) d()",
                          "on (use) e()"};
    for (const char* event : {"loop1", "loop2", "enter", "exit", "use"})
        FindBlock(engine, script, event, false, "on");
    EXPECT_EQ(st.Loop1List, Lines{"a()"});
    EXPECT_EQ(st.Loop2List, Lines{"b()"});
    EXPECT_EQ(st.EnterExitQueue, (Lines{"c()", "d()"}));
    EXPECT_EQ(st.ActionQueue, Lines{"e()"});
    EXPECT_TRUE(st.ProbeText.empty());
}

TEST_F(ScriptFindBlock, QueuingALoopBlockIndexesItsBraces) {
    FindBlock(engine, {"on (loop1) { if_bool (x; true) { a() } }"}, "loop1", false, "on");
    ASSERT_EQ(st.Loop1List, Lines{"{ if_bool (x; true) { a() } "});
    const BracePair* pair = findIndexedBrace(st.Loop1Braces, {1, 21});
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->close, (StreamPos{1, 27}));
}

TEST_F(ScriptFindBlock, StoreModeFillsTheProbeTexts) {
    const Lines textScene = {"level (1) { gotolevel(2) row (1; Hi) a() }",
                             "level (2) { row (1; Yes) b() row (21; Bye) c() }"};
    FindBlock(engine, {"on (look) { x() }"}, "look", true, "on");
    EXPECT_EQ(st.ProbeText, "{ x() ");
    EXPECT_TRUE(st.ActionQueue.empty());

    // "gotolevel(2)" is no header of level 2.
    FindBlock(engine, textScene, "2", true, "level");
    EXPECT_EQ(st.RowProbeText, "{ row (1; Yes) b() row (21; Bye) c() ");

    // A row matches on the first character of its first field.
    FindBlock(engine, {st.RowProbeText}, "2", true, "row");
    EXPECT_EQ(st.RowProbeText, "c()");
    EXPECT_EQ(st.RowArgs, "21; Bye");

    // No match: the probe texts and row arguments keep their values.
    FindBlock(engine, {"on (use) y()"}, "look", true, "on");
    FindBlock(engine, textScene, "7", true, "level");
    FindBlock(engine, textScene, "9", true, "row");
    EXPECT_EQ(st.ProbeText, "{ x() ");
    EXPECT_EQ(st.RowProbeText, "c()");
    EXPECT_EQ(st.RowArgs, "21; Bye");
    EXPECT_TRUE(st.ActionQueue.empty());
}

TEST_F(ScriptFindBlock, GotoOnlyExcludesTheLevelRightAfterIt) {
    // With the exclusion, "gotolevel(2) a()" is skipped and the real header found; "go tolevel"
    // is not "goto" and is taken as a header.
    FindBlock(engine, {"gotolevel(2) a()", "level (2) b()"}, "2", true, "level");
    EXPECT_EQ(st.RowProbeText, "b()");
    FindBlock(engine, {"go tolevel(2) a()", "level (2) b()"}, "2", true, "level");
    EXPECT_EQ(st.RowProbeText, "a()");
}

TEST_F(ScriptFindBlock, EmptyScriptChangesNothing) {
    st.ProbeText = "old";
    FindBlock(engine, {}, "click", true, "on");
    FindBlock(engine, {}, "click", false, "on");
    EXPECT_EQ(st.ProbeText, "old");
    EXPECT_TRUE(st.ActionQueue.empty());
}

// A long script with many near-headers is scanned once: every "on" inside a word starts a
// header that runs to its ")".
TEST_F(ScriptFindBlock, FindsABlockBehindManyFalseHeaders) {
    Lines script(20000, "walkto(button) setnum(position; 1) ");
    script.push_back("on (click) { done() }");
    FindBlock(engine, script, "click", false, "on");
    EXPECT_EQ(st.ActionQueue, Lines{"{ done() "});
}

}  // namespace
}  // namespace qm
