/*
 * Feeds script texts to the command dispatcher and compares the names of the rows they reach, in
 * order, with what is expected. One helper records what the real dispatch visits, and a second one
 * walks the whole table by plain prefix rules, so the last test can hold one against the other
 * over generated texts. Each test passes an Engine along because a row may refuse a text depending
 * on game state, here the flag for a running text scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine.h"
#include "script/command_table.h"
#include "util/text.h"

namespace qm {
namespace {

// The text is lowered before dispatch, so "SetNum (x; 1)" can match the row "setnum". Names are
// stored in visiting order, so comparing two lists checks the order of the rows too.
std::vector<std::string> reached(const Engine& engine, std::string_view text) {
    std::vector<std::string> names;
    forEachDispatchedRow(engine, lowerAscii(text),
                         [&](const CommandRow& row) { names.emplace_back(row.name); });
    return names;
}

using Names = std::vector<std::string>;

TEST(ScriptDispatch, TableHoldsEveryCommandOnceInTestOrder) {
    auto table = commandTable();
    // Stops the test on a wrong size, because the fixed index 67 below needs a table at least that
    // long.
    ASSERT_EQ(table.size(), 137u);
    EXPECT_EQ(table.front().name, "starteffect");
    EXPECT_EQ(table[67].name, "showinv");
    EXPECT_EQ(table.back().name, "loadroom");
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j)
            EXPECT_NE(table[i].name, table[j].name);
}

// Rows match by prefix, so "quitter()" reaches "quit". "setobjlight(...)" also starts with
// "setobj", yet only the longer name may be reached, while "speechvolume(50)" goes on to "speech"
// as well.
TEST(ScriptDispatch, EachTextReachesTheRightRows) {
    Engine engine;
    struct Case {
        const char* text;
        Names rows;
    } cases[] = {
        {"setobjlight(door; 255; 0; 0)", {"setobjlight"}},
        {"setobjalpha(door; 100)", {"setobjalpha"}},
        {"setobj(door; 2)", {"setobj"}},
        {"setcharlight(bob; 1; 2; 3)", {"setcharlight"}},
        {"setcharalpha(bob; 10)", {"setcharalpha"}},
        {"setchar(bob; 2)", {"setchar"}},
        {"linkchar(bob; door)", {"linkchar"}},
        {"link(key)", {"link"}},
        {"textscenestyle(1; 2)", {"textscenestyle"}},
        {"textscene(talk)", {"textscene"}},
        {"speechvolume(50)", {"speechvolume", "speech"}},
        {"showinventory(1)", {"showinv"}},
        {"quitter()", {"quit"}},
        {"SetNum (x; 1)", {"setnum"}},
        {"realreturn()", {"realreturn"}},
        {"nosuchcommand()", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reached(engine, c.text), c.rows) << c.text;
}

TEST(ScriptDispatch, TextSceneAndCutsceneWaitWhileATextSceneRuns) {
    Engine engine;
    engine.world.textmode.intextscene = true;
    EXPECT_EQ(reached(engine, "textscene(talk)"), Names{});
    EXPECT_EQ(reached(engine, "cutscene(intro)"), Names{});
    EXPECT_EQ(reached(engine, "minicut()"), Names{"minicut"});
}

// The rows a plain walk over the whole table reaches: what the indexed dispatch must match.
Names reachedByScan(const Engine& engine, std::string_view text) {
    const std::string lower = lowerAscii(text);
    Names names;
    for (const CommandRow& row : commandTable()) {
        if (!lower.starts_with(row.name)) continue;
        // A Stop row ends the walk without its accepts check being asked.
        if (row.flow == DispatchFlow::Stop) {
            names.emplace_back(row.name);
            break;
        }
        // A refused row does not end the walk: a later row whose name also fits can still be
        // reached.
        if (row.accepts && !row.accepts(engine, lower)) continue;
        names.emplace_back(row.name);
        if (row.flow == DispatchFlow::End) break;
    }
    return names;
}

TEST(ScriptDispatch, IndexedDispatchReachesWhatAWalkOverTheTableReaches) {
    std::vector<std::string> texts = {"",
                                      "(",
                                      " setnum (x; 1)",
                                      "setobjlight",
                                      "textscenestyle (1)",
                                      "quitter",
                                      "speechvolume (5)",
                                      "SPEECH (a)",
                                      "\xff",
                                      "1setnum"};
    // Takes each name apart: a row called "quit" adds "q", "qu", "qui", "quit", "quit(x)" and
    // "quitx (1; 2)". Cut-off names may still match a shorter row.
    for (const CommandRow& row : commandTable()) {
        const std::string name(row.name);
        for (std::size_t n = 1; n <= name.size(); ++n)
            texts.push_back(name.substr(0, n));
        texts.push_back(name + "(x)");
        texts.push_back(name + "x (1; 2)");
    }
    // Runs with the flag both off and on, since rows such as textscene are reached in one state
    // and refused in the other.
    for (bool inTextScene : {false, true}) {
        Engine engine;
        engine.world.textmode.intextscene = inTextScene;
        for (const std::string& text : texts)
            EXPECT_EQ(reached(engine, text), reachedByScan(engine, text)) << text;
    }
}

}  // namespace
}  // namespace qm
