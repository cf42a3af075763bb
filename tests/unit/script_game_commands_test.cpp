/*
 * Executes the commands that affect the game as a whole (quit, restart, setlanguage) and checks
 * the fields they change. Each test fills an engine by hand, runs commands through ExecuteCommand
 * and compares the result. The language tests share a fixture with a base word list and two
 * translations, one of them incomplete.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/engine.h"
#include "script/execute.h"
#include "script_world.h"

namespace qm {
namespace {

TEST(ScriptGameCommands, QuitAsksTheWindowToClose) {
    // The bool is the expected closeRequested. The last case has the word as an argument only,
    // which must not close the window.
    const std::pair<const char*, bool> cases[] = {
        {"quit()", true},
        {"QUIT ()", true},
        {"quitter()", true},  // names are prefixes
        {"setnum(quit; 1)", false},
    };
    for (const auto& [command, closes] : cases) {
        auto engine = std::make_unique<Engine>();
        engine->world.globals.EngineState = EngineState::ingame;
        ExecuteCommand(*engine, command);
        EXPECT_EQ(engine->tick.closeRequested, closes) << command;
    }
}

TEST(ScriptGameCommands, RestartRunsTheStartScriptAgain) {
    auto engine = std::make_unique<Engine>();
    engine->world.globals.startCutscene = "intro";
    ScriptState& s = engine->script;
    // Filled by position, in the order the fields are declared, with leftovers of a scene being
    // skipped. Together with the queue and positions below they differ from what restart should
    // leave, so a field it forgets is noticed.
    s.cutmode = {false, true, true, "playmusic(x)", "loadroom(y)", true, "finale", {4, 9}};
    s.ActionQueue = {"walkto(bob)", "speech(bob; hi)"};
    s.actionColumn = 12;
    s.loop1Pos = {3, 8};
    s.waits.general = 0;

    ExecuteCommand(*engine, "restart()");
    const Rcutmode& c = s.cutmode;
    EXPECT_TRUE(c.incutscene);
    EXPECT_FALSE(c.fakecut);
    EXPECT_FALSE(c.jumpover);
    EXPECT_EQ(c.lastmusic, "");
    EXPECT_EQ(c.lastroom, "");
    EXPECT_EQ(c.name_of_scene, "intro");
    // Lines and columns count from 1, so this is the very start of the scene's script.
    EXPECT_EQ(c.position, (StreamPos{1, 1}));
    EXPECT_TRUE(s.ActionQueue.empty());
    EXPECT_EQ(s.actionColumn, 1);
    EXPECT_EQ(s.loop1Pos.column, 1);
    // The new scene is held back for 3 ticks.
    EXPECT_EQ(s.waits.general, 3);
}

class ScriptGameCommandsLanguage : public ::testing::Test {
  protected:
    void SetUp() override {
        World& w = engine->world;
        // The words pair up by position: whatever stands at the place of a base word in another
        // language's list replaces it. "Look at" is second here, so German shows "Schau an".
        w.langs[0].kommandos = {"Walk to", "Look at", "with", "to", "Walk"};
        w.langs[1].name = "Deutsch";
        w.langs[1].kommandos = {"Gehe zu", "Schau an", "mit", "an", "Gehe"};
        w.langs[2].name = "Short";
        // Only the first word is translated; the other four places are missing.
        w.langs[2].kommandos = {"Marcher"};
        w.actionCommands[1] = {"walk", "Walk to", "Walk to"};
        w.actionCommands[2] = {"look", "Look at", "Look at"};
        w.actionCommands[3] = {"push", "Push", "Push"};  // not among the base words
        GameSettings& s = w.settings;
        // Shown word and base word start out equal, the state before any switch.
        s.linkWord = s.linkWordBase = "with";
        s.giveWord = s.giveWordBase = "to";
        s.defaultActionWord = s.defaultActionWordBase = "Walk";
    }

    // The shown texts of the three commands and the three header words.
    std::string shown() {
        // Joined into one string so that a single comparison covers all six words and a failure
        // prints them together.
        const World& w = engine->world;
        return w.actionCommands[1].text + "|" + w.actionCommands[2].text + "|" +
               w.actionCommands[3].text + "|" + w.settings.linkWord + "|" + w.settings.giveWord +
               "|" + w.settings.defaultActionWord;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(ScriptGameCommandsLanguage, SwitchesAndRestoresTheInterfaceWords) {
    const std::string base = "Walk to|Look at|Push|with|to|Walk";
    struct Step {
        const char* command;
        std::string shown;
        int language;
    };
    // The steps build on each other: an unknown or empty name has to keep the language of the step
    // before. Origin, in any case, leads back to number 0 and the base words.
    const Step steps[] = {
        {"setlanguage(DEUTSCH)", "Gehe zu|Schau an|Push|mit|an|Gehe", 1},
        {"setlanguage(klingon)", "Gehe zu|Schau an|Push|mit|an|Gehe", 1},  // unknown: no change
        {"setlanguage(origin)", base, 0},
        {"setlanguage(short)", "Marcher|Look at|Push|with|to|Walk", 2},  // missing lines: base
        {"setlanguage()", "Marcher|Look at|Push|with|to|Walk", 2},
        {"setlanguage(Origin)", base, 0},
    };
    for (const Step& s : steps) {
        ExecuteCommand(*engine, s.command);
        EXPECT_EQ(shown(), s.shown) << s.command;
        EXPECT_EQ(engine->world.globals.currentLanguage, s.language) << s.command;
    }
}

TEST_F(ScriptGameCommandsLanguage, TheNameIsExpanded) {
    // The bracketed variable is replaced by its text before the language is looked up; "[lang]"
    // itself is no language.
    test::run(*engine, {"setstring(lang; Deutsch)", "setlanguage([lang])"});
    EXPECT_EQ(engine->world.globals.currentLanguage, 1);
}

}  // namespace
}  // namespace qm
