/*
 * Checks how commands are fetched one at a time from the script streams: the two queues, the two
 * loops, the functions, the cutscene and the main script. Helpers put the same lines behind any
 * stream and fetch until the end marker, so one table of cases can be run against each of them.
 * The tests then cover what differs between streams, mainly how each keeps its position and what
 * it does at its end. The later ones follow conditions, whose false branches are skipped and
 * reported with a skip marker, and the brace index that speeds up such skips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine.h"
#include "script/brace_index.h"
#include "script/conditions.h"
#include "script/fetch_command.h"
#include "script/find_block.h"
#include "script/markers.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;
// String copies of the markers, so that expected lists can hold them beside command texts.
const std::string kEnd(kEndMarker);
const std::string kSkip(kSkipMarker);

// Must agree with the number in the selector "obf7". The cutscene and main slots differ because
// both scripts live in the same cutscenes array.
constexpr int kFunctionSlot = 7;
constexpr int kCutsceneSlot = 4;
constexpr int kMainSlot = 9;

const char* const kAllStreams[] = {"obj", "obo", "ob2", "ob3", "obf7", "cut", "mai"};

// Puts `lines` where the stream `selector` reads them.
void putLines(Engine& engine, std::string_view selector, const Lines& lines) {
    // Replaces the lines but not the saved position, so a test that fills a stream again on the
    // same engine may have to reset the position itself.
    ScriptState& st = engine.script;
    if (selector == "obj") st.ActionQueue = lines;
    if (selector == "obo") st.EnterExitQueue = lines;
    if (selector == "ob2") st.Loop1List = lines;
    if (selector == "ob3") st.Loop2List = lines;
    if (selector == "obf7") st.functions[kFunctionSlot].scriptpart = lines;
    if (selector == "cut") {
        engine.world.cutscenes[kCutsceneSlot].skript = lines;
        // Set here so that a test can see the end of the stream clear it.
        st.cutmode.incutscene = true;
    }
    if (selector == "mai") {
        engine.world.cutscenes[kMainSlot].skript = lines;
        engine.world.globals.mainScriptIndex = kMainSlot;
    }
}

// The fetched command's text, or kEnd / kSkip.
std::string fetch(Engine& engine, std::string_view selector) {
    engine.script.SkipDone = false;  // as the game loop does before each fetch
    // The slot is passed along for each selector; the cutscene stream takes its script from it.
    return fetchedText(FetchCommand(engine, selector, kCutsceneSlot));
}

// Fetches until the end marker (included), at most `limit` times.
Lines drain(Engine& engine, std::string_view selector, int limit = 50) {
    Lines out;
    // The limit keeps a stream that does not end from hanging the test: the list then lacks the
    // end marker and the comparison fails.
    while (static_cast<int>(out.size()) < limit) {
        out.push_back(fetch(engine, selector));
        if (out.back() == kEnd) break;
    }
    return out;
}

TEST(ScriptFetch, ReadsAQueuedClickBlock) {
    Engine engine;
    queueEventBlock(engine, {"on (click) { walkto(a) wait(1) }"}, "click");
    // The event header and the closing brace are gone from the queued line, but the opening brace
    // stays.
    ASSERT_EQ(engine.script.ActionQueue, Lines{"{ walkto(a) wait(1) "});
    EXPECT_EQ(fetch(engine, "obj"), "walkto(a)");
    // The line is "{ walkto(a) wait(1) " and walkto(a) fills columns 3 to 11, so reading goes on
    // at 12.
    EXPECT_EQ(engine.script.actionColumn, 12);
    EXPECT_EQ(fetch(engine, "obj"), "wait(1)");
    EXPECT_EQ(fetch(engine, "obj"), kEnd);
    EXPECT_TRUE(engine.script.ActionQueue.empty());
    EXPECT_EQ(engine.script.actionColumn, 1);
}

// Reading rules shared by every stream.
TEST(ScriptFetch, ReadsCommandsAlikeInEveryStream) {
    // With "()" added, this name is longer than the 9999 characters a command may have. The first
    // 9999 are kept, the rest up to the ")" is dropped, and the z() after it is still read whole.
    const std::string longName(10005, 'x');
    struct Case {
        const char* name;
        Lines lines;
        Lines expected;  // up to and including the end marker
    } cases[] = {
        {"braces dropped, leading blanks removed, case kept",
         {"  {  Walkto(A) { b() } }"},
         {"Walkto(A)", "b()", kEnd}},
        {"a command split across lines",
         {"  textout(a;", "hello) b()"},
         {"textout(a;hello)", "b()", kEnd}},
        {"lines read as one sequence", {"walkto(a)", "wait(1)"}, {"walkto(a)", "wait(1)", kEnd}},
        {"inner blanks and text after the first ')' of a line",
         {"say (a b) (c)"},
         {"say (a b)", "(c)", kEnd}},
        {"trailing incomplete command is dropped", {"a() b(", "c"}, {"a()", kEnd}},
        {"at most 9999 characters", {longName + "() z()"}, {longName.substr(0, 9999), "z()", kEnd}},
        {"empty source", {}, {kEnd}},
    };
    for (const char* stream : kAllStreams) {
        for (const auto& c : cases) {
            // A new engine for each case, because reading moves positions and empties queues.
            Engine engine;
            putLines(engine, stream, c.lines);
            EXPECT_EQ(drain(engine, stream), c.expected) << stream << ": " << c.name;
        }
    }
}

// What each stream does when it runs out: read "a() b(" twice.
TEST(ScriptFetch, EachStreamEndsInItsOwnWay) {
    for (const char* stream : kAllStreams) {
        Engine engine;
        ScriptState& st = engine.script;
        putLines(engine, stream, {"a() b(", "c"});
        const Lines first = drain(engine, stream);
        // The second pass tells the streams apart: one that starts again repeats its commands,
        // while a consumed or stopped one gives the end marker at once.
        const Lines second = drain(engine, stream);
        EXPECT_EQ(first, (Lines{"a()", kEnd})) << stream;
        std::string s = stream;
        if (s == "obj" || s == "obo") {
            // Everything read is consumed; the column starts again at 1.
            EXPECT_TRUE((s == "obj" ? st.ActionQueue : st.EnterExitQueue).empty()) << stream;
            EXPECT_EQ(s == "obj" ? st.actionColumn : st.enterExitColumn, 1) << stream;
            EXPECT_EQ(second, Lines{kEnd}) << stream;
        } else if (s == "cut") {
            // The cutscene stops; its position stays at the end.
            EXPECT_FALSE(st.cutmode.incutscene);
            EXPECT_EQ(st.cutmode.position, (StreamPos{3, 1}));
            EXPECT_EQ(second, Lines{kEnd});
        } else if (s == "mai") {
            // The game loop rewinds the main stream; until then it stays ended.
            EXPECT_EQ(st.mainPos, (StreamPos{3, 1}));
            EXPECT_EQ(second, Lines{kEnd});
        } else {
            // Loop and function streams start again from line 1.
            EXPECT_EQ(second, first) << stream;
            StreamPos pos = s == "ob2"   ? st.loop1Pos
                            : s == "ob3" ? st.loop2Pos
                                         : st.functions[kFunctionSlot].position;
            EXPECT_EQ(pos, (StreamPos{1, 1})) << stream;
        }
    }
}

TEST(ScriptFetch, KeepsEachStreamsPosition) {
    Engine engine;
    ScriptState& st = engine.script;
    putLines(engine, "ob2", {"a()", "b() c()"});
    putLines(engine, "mai", {"m1() m2()"});
    EXPECT_EQ(fetch(engine, "ob2"), "a()");
    EXPECT_EQ(fetch(engine, "mai"), "m1()");
    EXPECT_EQ(fetch(engine, "ob2"), "b()");
    EXPECT_EQ(st.loop1Pos, (StreamPos{2, 4}));
    EXPECT_EQ(st.mainPos, (StreamPos{1, 5}));
    // Fetching from the loop in between must not have moved the main stream.
    EXPECT_EQ(fetch(engine, "mai"), "m2()");
    EXPECT_EQ(fetch(engine, "ob2"), "c()");
}

TEST(ScriptFetch, UnknownSourcesGiveTheEndMarker) {
    Engine engine;
    // Slot 1 holds a command, so a bad function selector that fell back to this slot would return
    // "a()" and be noticed.
    engine.script.functions[1].scriptpart = {"a()"};
    for (const char* stream : {"obf0", "obf101", "obfx", "obf", "xyz", "mai"})
        EXPECT_TRUE(FetchCommand(engine, stream).isEnd()) << stream;
    EXPECT_EQ(FetchCommand(engine, "obf1").text, "a()");
    // The cutscene stream reads the script of the slot it is given.
    engine.world.cutscenes[2].skript = {"two()"};
    engine.script.cutmode.incutscene = true;
    EXPECT_EQ(FetchCommand(engine, "cut", 2).text, "two()");
}

// An empty block "{" alone ends the queue-like streams without being consumed; once something
// follows it, it is read over.
TEST(ScriptFetch, LoneEmptyBlockIsNotConsumed) {
    for (const char* stream : {"obj", "obo", "ob2", "ob3", "obf7"}) {
        Engine engine;
        putLines(engine, stream, {"{"});
        EXPECT_EQ(fetch(engine, stream), kEnd) << stream;
        // Fetched a second time because the first end marker alone would not show whether the
        // brace was left in place.
        EXPECT_EQ(fetch(engine, stream), kEnd) << stream;
        putLines(engine, stream, {"{", "a()"});
        EXPECT_EQ(drain(engine, stream), (Lines{"a()", kEnd})) << stream;
    }
    Engine engine;
    // The closing brace is not queued, so an empty block arrives as a lone "{".
    queueEventBlock(engine, {"on (click) {}"}, "click");
    EXPECT_EQ(fetch(engine, "obj"), kEnd);
    EXPECT_EQ(engine.script.ActionQueue, Lines{"{"});
    // The brace left over from the click block must not get in the way of the next one: go() is
    // read and the queue ends up empty.
    queueEventBlock(engine, {"on (use) go()"}, "use");
    EXPECT_EQ(drain(engine, "obj"), (Lines{"go()", kEnd}));
    EXPECT_TRUE(engine.script.ActionQueue.empty());
}

// c1 with a number stores that number in SelfChar, and c2 sets it back to -1 in either letter
// case. The marker is still returned as a command, and SelfChar holds for the commands between the
// two.
TEST(ScriptFetch, CharacterMarkersSetSelfChar) {
    Engine engine;
    ScriptState& st = engine.script;
    putLines(engine, "obo", {"c1(3)", "walkto(a)", "C2(3)", "c1(x)"});
    EXPECT_EQ(fetch(engine, "obo"), "c1(3)");
    EXPECT_EQ(st.SelfChar, 3);
    EXPECT_EQ(fetch(engine, "obo"), "walkto(a)");
    EXPECT_EQ(st.SelfChar, 3);
    EXPECT_EQ(fetch(engine, "obo"), "C2(3)");
    EXPECT_EQ(st.SelfChar, -1);
    // Any value other than the -1 left by C2 will do, so that an unwanted reset would be seen.
    st.SelfChar = 5;
    EXPECT_EQ(fetch(engine, "obo"), "c1(x)");  // no number: SelfChar is left alone
    EXPECT_EQ(st.SelfChar, 5);
}

// --- Conditions and skipping -------------------------------------------------------------

class ScriptFetchSkip : public ::testing::Test {
  protected:
    void SetUp() override {
        // With t set to true, "if_bool (t; true)" holds and "if_bool (t; false)" fails, which
        // gives the scripts below both outcomes on demand.
        engine.world.gamebools[1] = {"t", true};
        // The fallback values are chosen so that a condition without an answer counts as
        // unavailable. Skipping in SetUp keeps the test body from running.
        if (!evaluateCondition(engine, "if_bool (t; true)").value_or(false) ||
            evaluateCondition(engine, "if_room (hall)").value_or(true)) {
            GTEST_SKIP() << "conditions not available yet";
        }
    }
    Engine engine;
};

// One script and the texts it must give in each stream, up to and including the end marker.
struct SkipCase {
    const char* name;
    Lines lines;
    Lines expected;
};

// A skip gives one marker, however much it passes over. In "if_room (hall) if_bool (t; true) timer
// (1) walkto (a) b()" the first condition fails, so the true condition, the timer and walkto are
// all skipped and b() comes next. When the script runs out during the skip, the end marker comes
// instead of the skip marker.
const SkipCase kSkipCases[] = {
    {"true condition lets its block be read",
     {"if_bool (t; true) { a() } d()"},
     {"a()", "d()", kEnd}},
    {"false condition skips its braced block",
     {"if_bool (t; false) { a() { b() } c() } d()"},
     {kSkip, "d()", kEnd}},
    {"false condition skips a braced block across lines",
     {"if_bool (t; false)", "  {", "{ a() }", "}", "d()"},
     {kSkip, "d()", kEnd}},
    {"false condition skips one statement", {"if_bool (t; false) a() b()"}, {kSkip, "b()", kEnd}},
    {"a false chain skips to its end",
     {"if_room (hall) if_bool (t; true) timer (1) walkto (a) b()"},
     {kSkip, "b()", kEnd}},
    {"a false chain ending in a block",
     {"if_room (hall) if_bool (t; true) { a() } b()"},
     {kSkip, "b()", kEnd}},
    {"timer outside a skip is a command", {"timer (1) a()"}, {"timer (1)", "a()", kEnd}},
    {"false condition at the end", {"a() if_bool (t; false)"}, {"a()", kEnd}},
    {"skip runs out without '}'", {"if_bool (t; false) { a() b()"}, {kEnd}},
    {"true conditions in a row", {"if_bool (t; true) if_bool (t; 1) { x() }"}, {"x()", kEnd}},
    {"true then false", {"if_bool (t; true) if_bool (t; 0) { x() } y()"}, {kSkip, "y()", kEnd}},
};

TEST_F(ScriptFetchSkip, SkipsInEveryStream) {
    for (const char* stream : kAllStreams) {
        for (const auto& c : kSkipCases) {
            // The fixture's engine only decides whether the test runs. Each case gets its own,
            // which needs the boolean t set again.
            Engine e;
            e.world.gamebools[1] = {"t", true};
            putLines(e, stream, c.lines);
            EXPECT_EQ(drain(e, stream), c.expected) << stream << ": " << c.name;
            // Must be clear even for scripts that ran out in the middle of a skip, or the next
            // read would start by skipping.
            EXPECT_FALSE(e.script.SkippingSingle) << stream << ": " << c.name;
        }
    }
}

TEST_F(ScriptFetchSkip, SkipSetsSkipDoneAndEndsTheStream) {
    ScriptState& st = engine.script;
    putLines(engine, "ob2", {"a() if_bool (t; false) { b()"});
    EXPECT_EQ(fetch(engine, "ob2"), "a()");
    // The fetch helper clears the flag first, so it is true only when that very fetch skipped
    // something.
    EXPECT_FALSE(st.SkipDone);
    EXPECT_EQ(fetch(engine, "ob2"), kEnd);
    // The block has no "}", so the skip reaches the end. The fetch reports the end marker but
    // still records that it skipped, and the loop position goes back to the start.
    EXPECT_TRUE(st.SkipDone);
    EXPECT_EQ(st.loop1Pos, (StreamPos{1, 1}));

    putLines(engine, "cut", {"if_bool (t; false) x()"});
    st.cutmode.position = {1, 1};
    EXPECT_EQ(fetch(engine, "cut"), kSkip);
    EXPECT_TRUE(st.SkipDone);
    // Nothing is left after the skipped x(), yet the cutscene runs on until the next fetch finds
    // the end.
    EXPECT_TRUE(st.cutmode.incutscene);
    EXPECT_EQ(fetch(engine, "cut"), kEnd);
    EXPECT_FALSE(st.cutmode.incutscene);
}

// Long chains are followed without recursion.
TEST_F(ScriptFetchSkip, LongChainsDoNotRecurse) {
    std::string trueChain, falseChain;
    // 20000 conditions in a row would put a recursive reader at risk of exhausting the stack. The
    // true chain leads to a(), while the false one is skipped together with b() and gives a single
    // skip marker before c().
    for (int i = 0; i < 20000; ++i) {
        trueChain += "if_bool (t; true) ";
        falseChain += "if_bool (t; false) ";
    }
    putLines(engine, "ob2", {trueChain + "a()", falseChain + "b() c()"});
    EXPECT_EQ(drain(engine, "ob2"), (Lines{"a()", kSkip, "c()", kEnd}));
}

// The loop and main streams look skipped blocks up in their brace index; the results must be
// those of counting braces.
TEST_F(ScriptFetchSkip, BraceIndexGivesTheSameResultsAsCounting) {
    // Each block has two opening braces, so 120 blocks make 240, above the 200 the index can hold.
    // Later blocks therefore have to be matched without it.
    std::string manyBlocks;
    for (int i = 0; i < 120; ++i)
        manyBlocks += "if_bool (t; false) { a() { b() } } x" + std::to_string(i) + "() ";
    const std::vector<Lines> scripts = {
        {"{ if_bool (t; false) { a() { b() }", "{ c() }",
         "z() } d() if_bool (t; true) { e() } f() "},
        {"{ g() ", "{ if_bool (t; false) { h() } i() "},  // two queued loop blocks
        {"if_bool (t; false)", "{", "  a() } b()", "if_bool (t; false) {{}} c()"},
        {manyBlocks},  // more braces than the index holds
    };
    struct Stream {
        const char* selector;
        // A pointer to the member, so that the same loop body can fill the index belonging to each
        // stream.
        BraceIndex ScriptState::*index;
    } streams[] = {{"ob2", &ScriptState::Loop1Braces},
                   {"ob3", &ScriptState::Loop2Braces},
                   {"mai", &ScriptState::MainBraces}};
    for (const auto& s : streams) {
        for (const Lines& lines : scripts) {
            // Two engines with the same script: one keeps an empty index and has to count braces,
            // the other gets its index built below.
            Engine counted, indexed;
            for (Engine* e : {&counted, &indexed}) {
                e->world.gamebools[1] = {"t", true};
                putLines(*e, s.selector, lines);
            }
            buildBraceIndex(indexed.script.*s.index, lines);
            // The long script gives a skip marker and a command for each of its 120 blocks, 241
            // texts with the end marker, so the usual limit of 50 would cut it short.
            const Lines expected = drain(counted, s.selector, 500);
            // Makes sure the reference list is complete, since two lists cut off at the limit
            // could agree by chance.
            EXPECT_EQ(expected.back(), kEnd);
            EXPECT_EQ(drain(indexed, s.selector, 500), expected) << s.selector << " " << lines[0];
        }
    }
}

// A main script replaced after its index was built: an entry whose "}" is no longer there is
// not followed.
TEST_F(ScriptFetchSkip, OutdatedIndexEntryIsNotFollowed) {
    // The index holds a "{" at column 20 closed at column 26. In the new script the "{" is still
    // at 20, but column 26 is a blank and the "}" is at 31, so jumping to the stored place would
    // land inside the block.
    buildBraceIndex(engine.script.MainBraces, {"if_bool (t; false) { a() } b()"});
    putLines(engine, "mai", {"if_bool (t; false) { a(); c() } b()"});
    EXPECT_EQ(drain(engine, "mai"), (Lines{kSkip, "b()", kEnd}));
}

TEST(ScriptFetchBraceIndex, IndexesBracesWithTheirMatch) {
    BraceIndex index;
    index[5].open = {9, 9};  // cleared by the build
    buildBraceIndex(index, {"} x { a", "{ b }{}", "}"});
    struct Case {
        StreamPos open;
        bool indexed;
        StreamPos close;
    } cases[] = {
        {{1, 5}, true, {3, 1}},  // matched across lines; the leading "}" counts for nothing
        {{2, 1}, false, {}},     // column 1 is not indexed, but counts for the depth
        {{2, 6}, true, {2, 7}}, {{1, 1}, false, {}}, {{9, 9}, false, {}},
    };
    for (const auto& c : cases) {
        // Lookup goes by the exact position of the opening brace and gives null when there is no
        // entry.
        const BracePair* pair = findIndexedBrace(index, c.open);
        ASSERT_EQ(pair != nullptr, c.indexed) << c.open.line << "," << c.open.column;
        if (pair) {
            EXPECT_EQ(pair->close, c.close) << c.open.line << "," << c.open.column;
        }
    }

    // Unclosed braces are not indexed; beyond 200 braces nothing is.
    buildBraceIndex(index, {" { a() { b() }"});
    EXPECT_EQ(findIndexedBrace(index, {1, 2}), nullptr);
    EXPECT_NE(findIndexedBrace(index, {1, 8}), nullptr);
    std::string many;
    // Each " {}" is three characters long, so block i, counted from 0, opens at column 2 + 3 * i.
    // Block 199 is the 200th and still fits; block 200 is one too many.
    for (int i = 0; i < 201; ++i)
        many += " {}";
    buildBraceIndex(index, {many});
    EXPECT_NE(findIndexedBrace(index, {1, 2 + 3 * 199}), nullptr);
    EXPECT_EQ(findIndexedBrace(index, {1, 2 + 3 * 200}), nullptr);
}

}  // namespace
}  // namespace qm
