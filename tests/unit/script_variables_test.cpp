#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/engine.h"
#include "script/execute.h"
#include "script/value_store.h"
#include "script_world.h"

namespace qm {
namespace {

using test::numberOf;
using test::run;

class ScriptVariables : public ::testing::Test {
  protected:
    // Null when the store has no variable of that name; several tests rely on this to show that a
    // command created nothing.
    const Rgameint* var(std::string_view name) { return findVariable(engine, name); }

    Engine engine;
};

TEST_F(ScriptVariables, SetnumAppliesRelativeAndAbsoluteValues) {
    struct Step {
        const char* command;
        int wert;
        double kommawert;
    };
    // The steps work on one variable, so their order matters: 5, 10, 9, -1, 3.5, 7. 7/2 gives 3.5,
    // which is rounded to 4 in wert, but [score]*2 starts from 3.5 and gives 7, not 8.
    const Step steps[] = {
        {"setnum(score; +5)", 5, 5},  // a new variable starts at 0
        {"setnum(score; *2)", 10, 10},
        {"setnum(score; -1)", 9, 9},         // a leading minus subtracts
        {"setnum(score; ~1)", -1, -1},       // a written negative number
        {"setnum(SCORE; 7/2)", 4, 3.5},      // names are lower-cased; halves round to even
        {"setnum(score; [score]*2)", 7, 7},  // in an expression the real value counts
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        ExecuteCommand(engine, s.command);
        const Rgameint* v = var("score");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->wert, s.wert);
        EXPECT_DOUBLE_EQ(v->kommawert, s.kommawert);
        EXPECT_FALSE(v->isstring);
    }
}

TEST_F(ScriptVariables, SetnumTurnsAStringIntoANumber) {
    ExecuteCommand(engine, "setstring(mixed; hello)");
    ASSERT_TRUE(var("mixed")->isstring);
    ExecuteCommand(engine, "setnum(mixed; 2)");
    EXPECT_FALSE(var("mixed")->isstring);
    EXPECT_EQ(numberOf(engine, "mixed"), 2);
}

TEST_F(ScriptVariables, AFullStoreCreatesNothing) {
    // Slots are numbered from 1 and count as taken once they have a name, so naming them all fills
    // the store.
    for (int i = 1; i <= kMaxGameInts; ++i)
        engine.world.gameints[i].name = "v" + std::to_string(i);
    run(engine, {"setnum(extra; 5)", "setstring(extra; x)", "randomnum(extra; 6)"});
    EXPECT_EQ(var("extra"), nullptr);
    // This variable sits in the last slot, so it is found only if the search goes through to the
    // end.
    ExecuteCommand(engine, "setnum(v3000; 5)");
    EXPECT_EQ(numberOf(engine, "v3000"), 5) << "existing variables are still set";
}

TEST_F(ScriptVariables, RecentlySetCacheKeepsTheTwentyNewestNames) {
    // One name more than the cache holds, so the first one has to drop out.
    for (int i = 1; i <= kRecentNumbers + 1; ++i)
        ExecuteCommand(engine, "setnum(v" + std::to_string(i) + "; " + std::to_string(i) + ")");
    // A reference, so the later checks see the cache as the next command leaves it.
    const auto& recent = engine.script.recent;
    EXPECT_EQ(recent.front().name, "v21");
    EXPECT_EQ(recent.back().name, "v2") << "v1, the oldest, dropped out";
    for (const Rrecentnum& r : recent)
        EXPECT_EQ(engine.world.gameints.get(r.pos).name, r.name)
            << "the cache points at its record";

    // v1 was 1 and becomes 2. It goes to the front again and pushes out v2, which leaves v3 as the
    // oldest.
    ExecuteCommand(engine, "setnum(v1; +1)");  // found in the store: enters the cache again
    EXPECT_EQ(recent.front().name, "v1");
    EXPECT_EQ(recent.back().name, "v3");
    EXPECT_EQ(numberOf(engine, "v1"), 2);
}

// The cache is asked before the store, newest entry first, and follows entries written into it
// from outside (as a loaded save does); names alike in their first letters are told apart.
TEST_F(ScriptVariables, RecentlySetCacheIsAskedFirstAndFollowsEntriesWrittenIntoIt) {
    World& w = engine.world;
    w.gameints[5].name = "score";
    w.gameints[9].name = "score";  // the same name further up the store
    w.gameints[11].name = "scoreboard1";
    w.gameints[12].name = "scoreboard2";
    w.gameintNames.clear();
    const auto at = [&](std::string_view name) {
        const Rgameint* v = findNumberVariable(engine, name);
        for (int i = 1; i <= 20; ++i) {
            if (v && v == w.gameints.at(i)) return i;
        }
        return -1;
    };
    EXPECT_EQ(at("scoreboard1"), 11);
    engine.script.recent[0] = {"score", 9};  // in place of the newest entry, scoreboard1
    EXPECT_EQ(at("score"), 9) << "the entry written into the cache";
    EXPECT_EQ(at("scoreboard2"), 12);
    EXPECT_EQ(at("scoreboard1"), 11);
    w.gameints[9].name = "other";  // the cached record no longer carries the name
    EXPECT_EQ(at("score"), 5) << "the store's first";
    EXPECT_EQ(at(""), -1);
}

TEST_F(ScriptVariables, RandomnumStaysWithinOneToMax) {
    // The fixed seed makes the 600 draws the same in every run, so the check that all six values
    // turn up cannot fail by chance.
    engine.random.seed(1234);
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) {
        ExecuteCommand(engine, "randomnum(r; 6)");
        const Rgameint* v = var("r");
        ASSERT_NE(v, nullptr);
        ASSERT_GE(v->wert, 1);
        ASSERT_LE(v->wert, 6);
        EXPECT_DOUBLE_EQ(v->kommawert, v->wert);
        seen.insert(v->wert);
    }
    EXPECT_EQ(seen.size(), 6u) << "every value turns up";

    // The maximum is relative to 0, not to the variable: at most 1.
    run(engine, {"setnum(r; 50)", "randomnum(r; +1)"});
    EXPECT_EQ(numberOf(engine, "r"), 1);
    ExecuteCommand(engine, "randomnum(r; 0)");  // no number from 1 to 0: unchanged
    EXPECT_EQ(numberOf(engine, "r"), 1);
}

TEST_F(ScriptVariables, RandomnumRepeatsWithTheSameSeed) {
    // Each call builds and seeds its own engine, so no state passes from one sequence to the next.
    auto sequence = [](unsigned seed) {
        auto e = std::make_unique<Engine>();
        e->random.seed(seed);
        std::string out;
        for (int i = 0; i < 20; ++i) {
            ExecuteCommand(*e, "randomnum(r; 100)");
            out += std::to_string(findVariable(*e, "r")->wert) + " ";
        }
        return out;
    };
    EXPECT_EQ(sequence(7), sequence(7));
    EXPECT_NE(sequence(7), sequence(8));
}

TEST_F(ScriptVariables, SqrtOnlyForNumberVariables) {
    run(engine, {"setnum(n; 2)", "sqrt(n)"});
    EXPECT_NEAR(var("n")->kommawert, 1.41421356, 1e-8);
    // The root 1.414 is kept in kommawert, while the rounded value is 1.
    EXPECT_EQ(numberOf(engine, "n"), 1);

    ExecuteCommand(engine, "sqrt(unknown)");
    EXPECT_EQ(var("unknown"), nullptr);

    // The text looks like a number but stays a string, and sqrt leaves it as it is.
    run(engine, {"setstring(s; 16)", "sqrt(s)"});
    EXPECT_TRUE(var("s")->isstring);
    EXPECT_EQ(var("s")->text, "16");

    run(engine, {"setnum(neg; ~4)", "sqrt(neg)"});
    EXPECT_EQ(numberOf(engine, "neg"), -4) << "a negative number has no square root";
}

TEST_F(ScriptVariables, SetboolIsTrueOnlyForTrueAndOne) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true},  {"true", true}, {"TRUE", true},    {"yes", false},
        {"0", false}, {"", false},    {"[flag]", false},  // not expanded
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        // The variable first gets the opposite value, so a command that did nothing would not
        // pass. It is set as Door and read as door, since names are lower-cased.
        ExecuteCommand(engine, expected ? "setbool(Door; 0)" : "setbool(Door; 1)");
        ExecuteCommand(engine, std::string("setbool(Door; ") + value + ")");
        RGamebool* b = findOrCreateBool(engine, "door");
        EXPECT_EQ(b->checked, expected);
    }
}

TEST_F(ScriptVariables, SetstringResolvesLanguageLinesThenExpands) {
    // "|#00001" picks entry 1 of this list, the one after "unused". The [who] inside the fetched
    // line is replaced too, so the line has to be looked up before names are expanded.
    engine.world.langs[0].setstring = {"unused", "Hello [who]!"};
    ExecuteCommand(engine, "setstring(Who; Wide World)");
    EXPECT_EQ(var("who")->text, "Wide World") << "texts keep their case";
    ExecuteCommand(engine, "setstring(greeting; |#00001)");
    EXPECT_EQ(var("greeting")->text, "Hello Wide World!");

    run(engine, {"setstring(which; gold)", "setstring([which]; shiny)"});
    EXPECT_EQ(var("gold")->text, "shiny") << "the name is expanded";

    run(engine, {"setnum(num; 3)", "setstring(num; three)"});
    EXPECT_TRUE(var("num")->isstring);
    EXPECT_EQ(var("num")->text, "three");
}

// A desktop whose window can lose the focus and sits away from the screen origin.
class MovedDesktop : public HeadlessDesktop {
  public:
    bool active = true;
    bool windowActive() const override { return active; }
    int clientOriginX() const override { return 100; }
    int clientOriginY() const override { return 50; }
};

TEST_F(ScriptVariables, SetnumMouseMovesThePointer) {
    auto owned = std::make_unique<MovedDesktop>();
    // The engine takes over ownership below, so this reference is the way to reach the desktop
    // afterwards. It stays valid as long as the engine keeps the object.
    MovedDesktop& desktop = *owned;
    engine.desktop = std::move(owned);
    engine.world.globals.GameWidth = 640;
    engine.world.globals.GameHeight = 480;
    // The picture runs from x 80 to 1360, which is 1280 pixels for 640 game pixels, hence the
    // factor 2.
    engine.geometry.outputRect = {80, 0, 1360, 960};  // twice the game size, pillar-boxed
    desktop.warpPointer(7, 9);

    ExecuteCommand(engine, "setnum(mousex; 100)");
    // Window origin, plus the game coordinate times the scale, plus the left bar: 100 + 200 + 80 =
    // 380.
    EXPECT_EQ(desktop.pointerX(), 100 + 100 * 2 + 80);
    EXPECT_EQ(desktop.pointerY(), 9) << "the other coordinate stays";
    ExecuteCommand(engine, "setnum(MouseY; 10)");
    EXPECT_EQ(desktop.pointerY(), 50 + 10 * 2);
    EXPECT_EQ(findVariable(engine, "mousey"), nullptr) << "no variable is made";

    desktop.active = false;
    ExecuteCommand(engine, "setnum(mousex; 0)");
    EXPECT_EQ(desktop.pointerX(), 380) << "an inactive window leaves the pointer alone";
}

}  // namespace
}  // namespace qm
