/*
 * Drives the developer console and the developer keys through the engine's key entry points, then
 * checks the console state, the log, script variables and developer settings. Characters go in
 * through KeyPress and build the input line; keys such as Enter, Up and Escape go in through
 * pressKey. Enter runs the line and usually logs it, and Up recalls typed lines from that same
 * log, so clearing or overflowing the log also shortens the history. The console tests start with
 * the console open, the developer key tests with it closed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/key_events.h"
#include "input/developer_keys.h"
#include "platform/key_codes.h"
#include "render/render_state.h"
#include "script_world.h"
#include "util/console_log.h"

namespace qm {
namespace {

using namespace vk;
using Lines = std::vector<std::string>;

// Starts the lines written with log.engine(). Lines written with log.add() count as typed and
// carry no mark, and only those are offered by Up and Down.
const std::string kMark = "\xC2\xA6";
const std::string kDashes = kMark + "--------------------------------";

// A 640 x 480 game in developer mode with the room "hall", its object "door", the character
// "hero" standing in it, and the console open.
class Console : public testing::Test {
  protected:
    void SetUp() override {
        World& w = engine->world;
        w.globals.GameWidth = 640;
        w.globals.GameHeight = 480;  // coarse cells of 20 pixels
        w.globals.EngineState = EngineState::ingame;
        Rroom& hall = w.rooms[1];
        hall.name = "hall";
        hall.width = 800;
        hall.height = 480;
        // With cells of 20 pixels this is reported as view position 2/1: 45 / 20 = 2.25 gives 2,
        // and 20 / 20 gives 1.
        hall.position = {45, 20};
        hall.lightist = Array1<int32_t, 3>::filled(200);
        hall.lightist[3] = 90;
        Rroomobj& door = hall.objekt[2];
        door.instance = "door";
        door.zustand = 3;
        // The fractions pin down the rounding in the report, which must read 100/201. Cutting them
        // off would give 100/200, and rounding halves up would give 101/201.
        door.position = {100.5f, 200.6f};
        Rroomchar& hero = w.chars[1];
        hero.instance = "hero";
        hero.iswhere = "hall";
        hero.position = {310.0f, 365.0f};
        hero.walkpixel = {10.0f, 5.0f};
        hero.charzoom_ist = 80;
        hero.lightist[2] = 128;
        engine->developerMode = true;
        pressKey(*engine, kConsoleKey);
        // The release matters: a second down without it counts as keyboard repeat, and a test that
        // presses the key again to close the console would leave it open.
        KeyUp(*engine, kConsoleKey);
    }

    // Sends single bytes, so a character of two UTF-8 bytes reaches the console in two calls and
    // has to be put together there.
    void type(const std::string& text) {
        for (char c : text)
            KeyPress(*engine, c);
    }
    void enter(const std::string& text) {
        type(text);
        // Enter is not released here, nor are the other editing keys in these tests. The open
        // console acts on each down, including repeated ones.
        pressKey(*engine, kEnter);
    }
    // The log lines written since the log was last cleared.
    Lines logAfter(const std::string& line) {
        // This empties the recall history as well. The typed line is normally the first entry of
        // the result, because it is logged before the command reports.
        engine->console.clear();
        enter(line);
        const auto& lines = engine->console.lines();
        return {lines.begin(), lines.end()};
    }
    const Rkonsole& konsole() const { return engine->developer.konsole; }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(Console, TheLogKeepsTheLastHundredLinesAndUpRecallsOnlyTypedLinesStillInIt) {
    ConsoleLog& log = engine->console;
    // One typed line and 99 messages fill the log to exactly 100. The next line must push out this
    // oldest entry, which leaves "message 1" in front and takes the typed count from 2 back to 1.
    log.add("oldest typed");
    for (int i = 1; i <= 99; ++i)
        log.engine("message " + std::to_string(i));
    ASSERT_EQ(log.typedCount(), 1u);
    log.add("newest typed");  // the 101st line
    ASSERT_EQ(log.lines().size(), ConsoleLog::kMaxLines);
    EXPECT_EQ(log.lines().front(), kMark + "message 1");
    EXPECT_EQ(log.typedCount(), 1u) << "the dropped typed line is no longer recalled";

    pressKey(*engine, kUp);
    EXPECT_EQ(konsole().zeile, "newest typed");
    pressKey(*engine, kUp);  // there is no other typed line
    EXPECT_EQ(konsole().zeile, "newest typed");
    // pos counts how many typed lines back the recall stands. It stops at the oldest one, here 1,
    // and 0 means the empty input line.
    EXPECT_EQ(konsole().pos, 1);
    pressKey(*engine, kDown);
    EXPECT_EQ(konsole().zeile, "");
    EXPECT_EQ(konsole().pos, 0);
}

TEST_F(Console, UpAndDownWalkTheTypedLinesNewestFirst) {
    enter("setnum (a; 1)");
    engine->console.engine("a message between");
    enter("setnum (b; 2)");
    // The steps build on one another. The repeated entries check both ends: Up stays on the oldest
    // line and Down stays on the empty one. The engine message logged between the two commands is
    // never offered.
    const std::vector<std::pair<int, std::string>> steps = {{kUp, "setnum (b; 2)"},
                                                            {kUp, "setnum (a; 1)"},
                                                            {kUp, "setnum (a; 1)"},
                                                            {kDown, "setnum (b; 2)"},
                                                            {kDown, ""},
                                                            {kDown, ""}};
    for (const auto& [key, expected] : steps) {
        pressKey(*engine, key);
        EXPECT_EQ(konsole().zeile, expected);
    }
}

TEST_F(Console, ATypedCommandRunsAtOnceIsLoggedAndComesBackWithUp) {
    enter("  setnum (x; 5)  ");
    EXPECT_EQ(test::numberOf(*engine, "x"), 5);
    // The outer spaces are gone from the log, and therefore from the recalled line too.
    EXPECT_EQ(engine->console.lines().back(), "setnum (x; 5)");
    EXPECT_EQ(konsole().zeile, "");
    pressKey(*engine, kUp);
    EXPECT_EQ(konsole().zeile, "setnum (x; 5)");
    // Run again from the history: the command runs after the line was recalled.
    pressKey(*engine, kEnter);
    EXPECT_EQ(konsole().pos, 0);
    // Running a recalled line logs it again; equal lines are not merged into one entry.
    EXPECT_EQ(engine->console.typedCount(), 2u);
}

TEST_F(Console, CommandsTypedWhileTheConsoleIsOpenDoNotReachTheKeyTable) {
    pressKey(*engine, 'A');
    EXPECT_FALSE(engine->input.keys['A'].down);
    // The console has to be closed for the second 'A' to arrive. While it is open it keeps key
    // downs to itself, so the key table still shows 'A' as up at this point.
    pressKey(*engine, kConsoleKey);  // closes it
    EXPECT_FALSE(konsole().active);
    pressKey(*engine, 'A');
    EXPECT_TRUE(engine->input.keys['A'].down);
}

TEST_F(Console, TheInspectionCommandsReport) {
    struct Case {
        std::string line;
        Lines expected;
    };
    // The whole log is compared, so the typed command comes first, without a mark. The three
    // lights are the values from SetUp: 200 filled in, then 90 in the third place.
    const Lines hallReport = {"room hall",
                              kDashes,
                              kMark + "Room \"hall\"",
                              kDashes,
                              kMark + "Width : 800 Height : 480",
                              kMark + "Viewposition : 2/1",
                              kMark + "Light : 200;200;90"};
    const Lines heroReport = {kDashes,
                              kMark + "Character \"hero\"",
                              kDashes,
                              kMark + "Where : hall",
                              kMark + "Char Zoom : 80%",
                              kMark + "Position  (Pixel): 310/365",
                              kMark + "Position  (Walkmap): 16/19",
                              kMark + "Light : 255;128;255"};
    // Three spellings of the command share one report and differ only in the echoed first line,
    // which keeps the case as typed.
    auto withCommand = [](const std::string& command, Lines report) {
        report.insert(report.begin(), command);
        return report;
    };
    // All cases run on one engine, and "variables" expects a count of 0, so a case that sets a
    // variable must not come before it. Characters are found in any case ("CHAR Hero" reports
    // "hero"), while "object Door" misses "door". The timer lines leave the log empty, without
    // even an echo.
    const std::vector<Case> cases = {
        {"room hall", hallReport},
        // Room names are kept in lower case and compared as typed.
        {"room Hall", {"room Hall", kMark + "Room \"Hall\" not found."}},
        {"room cellar", {"room cellar", kMark + "Room \"cellar\" not found."}},
        {"object door",
         {"object door", kDashes, kMark + "Object \"door\"", kDashes, kMark + "State : 3",
          kMark + "Position : 100/201", kMark + "Light : 255;255;255"}},
        {"object Door", {"object Door", kMark + "Object \"Door\" not found."}},
        {"char hero", withCommand("char hero", heroReport)},
        {"character hero", withCommand("character hero", heroReport)},
        {"CHAR Hero", withCommand("CHAR Hero", heroReport)},
        {"char nobody", {"char nobody", kMark + "Character \"nobody\" not found."}},
        {"functions",
         {"functions", kDashes, kMark + "Functions currently running", kDashes,
          kMark + "The are no functions in progress."}},
        {"variables", {"variables", kMark + "There are currently 0 numbers and strings in use."}},
        {"timer", {}},
        {"timer (1; setnum (y; 1))", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logAfter(c.line), c.expected) << c.line;
    EXPECT_EQ(test::numberOf(*engine, "y"), 0) << "timer runs nothing";
}

TEST_F(Console, RunningFunctionsNamedTextsAndVariablesAreListed) {
    engine->script.functions[3].scriptname = "clock";
    engine->script.functions[7].scriptname = "rain";
    test::setNumber(*engine, "apples", 3, 3.0);
    test::setText(*engine, "name", "Ann");
    engine->texts[2].name = "score";
    engine->texts[2].showntext = "Score: 3";
    engine->texts[4].name = "hidden";  // nothing shown
    EXPECT_EQ(logAfter("functions"),
              (Lines{"functions", kDashes, kMark + "Functions currently running", kDashes,
                     kMark + "   -clock", kMark + "   -rain"}));
    // The count adds up numbers and strings: "apples" and "name" make 2. The named texts are not
    // part of it.
    EXPECT_EQ(logAfter("variables"),
              (Lines{"variables", kMark + "There are currently 2 numbers and strings in use."}));
    // The text entry itself carries no mark, unlike the heading above it, and a text with nothing
    // shown is left out.
    EXPECT_EQ(logAfter("textouts"),
              (Lines{"textouts", kDashes, kMark + "Textout Strings used so far", kDashes,
                     "\"score\" : Score: 3"}));
}

TEST_F(Console, FpsgraphTogglesTheGraph) {
    // The command is logged as an engine message instead of a typed line, so the marked form is
    // the only entry. The second call, in capitals, switches the graph off again.
    EXPECT_EQ(logAfter("fpsgraph"), (Lines{kMark + "fpsgraph"}));
    EXPECT_TRUE(engine->developer.FpsGraph);
    logAfter("FPSGRAPH");
    EXPECT_FALSE(engine->developer.FpsGraph);
}

TEST_F(Console, TypingRefusesControlCharactersBracesAndTheConsoleKeysCharacters) {
    struct Case {
        std::string typed;
        std::string line;
    };
    // Refused characters vanish without ending the input: what follows them is still taken. For
    // the two-byte pilcrow both bytes must go, since a leftover lead byte would make the line
    // invalid UTF-8. Backspace likewise removes both bytes of an accented letter.
    const std::vector<Case> cases = {
        {"say {hi}", "say hi"},
        {"a^b`c\x01\x7F", "abc"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"x\xC2\xB6y", "xy"},      // the pilcrow
        {"ab\b", "a"},             // Backspace
        {"caf\xC3\xA9\b", "caf"},  // a whole character
        {"\b\b", ""},              // nothing to remove
        {"(a; [b])", "(a; [b])"},  // brackets are script syntax the console needs
    };
    for (const Case& c : cases) {
        type(c.typed);
        EXPECT_EQ(konsole().zeile, c.line) << c.typed;
        // Emptied directly instead of with Enter, which would run the text as a command. Without
        // this the next case would append to it.
        engine->developer.konsole.zeile.clear();
    }
}

TEST_F(Console, PageUpAndDownScrollTheLogByTwoWithinIt) {
    for (int i = 1; i <= 5; ++i)
        engine->console.engine("line");
    // With five lines the third Page Up would reach 6, past the log, so the position stays at 4.
    // Page Down stops at 0 in the same way.
    const std::vector<std::pair<int, int>> steps = {{kPageUp, 2},   {kPageUp, 4},   {kPageUp, 4},
                                                    {kPageDown, 2}, {kPageDown, 0}, {kPageDown, 0}};
    for (const auto& [key, scroll] : steps) {
        pressKey(*engine, key);
        EXPECT_EQ(konsole().scrollpos, scroll);
    }
}

TEST_F(Console, EscapeClosesTheConsoleResetsItAndGivesThePointerBack) {
    // Three lines give Page Up something to scroll and Up something to recall. Both positions are
    // then non-zero before Escape, so the checks for 0 really test the reset.
    engine->console.add("a");
    engine->console.add("b");
    engine->console.add("c");
    pressKey(*engine, kPageUp);
    pressKey(*engine, kUp);
    engine->ui.MouseDisabled = true;
    engine->ui.PointerVisible = false;
    engine->tick.ScreenState = ScreenState::voll;
    pressKey(*engine, kEscape);
    EXPECT_FALSE(konsole().active);
    EXPECT_EQ(konsole().pos, 0);
    EXPECT_EQ(konsole().scrollpos, 0);
    EXPECT_FALSE(engine->ui.MouseDisabled);
    EXPECT_TRUE(engine->ui.PointerVisible);
    EXPECT_FALSE(engine->tick.MenuOpen) << "that Escape opens no menu";
}

TEST_F(Console, TheHarnessLineTakesTheEnterPath) {
    // consoleLine takes the whole line at once, yet trims, runs and logs it just as typing it and
    // pressing Enter does.
    consoleLine(*engine, " setnum (z; 7) ");
    EXPECT_EQ(test::numberOf(*engine, "z"), 7);
    EXPECT_EQ(engine->console.lines().back(), "setnum (z; 7)");
    consoleLine(*engine, "room hall");
    EXPECT_EQ(engine->console.lines().back(), kMark + "Light : 200;200;90");
}

// The developer keys of a 640 x 480 game in game.
class DeveloperKeys : public testing::Test {
  protected:
    void SetUp() override {
        engine->world.globals.EngineState = EngineState::ingame;
        engine->developerMode = true;
    }
    // Many developer keys act on release, so both halves are sent. The release also receives the
    // last drawn state, from which 'N' learns whether another info page follows.
    void tap(int key, const RenderState* drawn = nullptr) {
        pressKey(*engine, key);
        KeyUp(*engine, key, drawn);
    }
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(DeveloperKeys, TheSpeedKeysStepByATenthBetweenOneAndThree) {
    constexpr int kPlus = 107, kMinus = 109;
    double& speed = engine->tick.GameSpeed;
    tap(kPlus);
    EXPECT_DOUBLE_EQ(speed, 1.1);
    // From 1.1 it takes 19 steps to reach 3.0; the other 11 must change nothing. The way down is
    // the same, with 19 steps from 2.9 to 1.0.
    for (int i = 0; i < 30; ++i)
        tap(kPlus);
    EXPECT_DOUBLE_EQ(speed, 3.0);
    tap(kMinus);
    EXPECT_DOUBLE_EQ(speed, 2.9);
    for (int i = 0; i < 30; ++i)
        tap(kMinus);
    EXPECT_DOUBLE_EQ(speed, 1.0);

    engine->developerMode = false;
    tap(kPlus);
    EXPECT_DOUBLE_EQ(speed, 1.0) << "only in developer mode";
}

TEST_F(DeveloperKeys, F11PauseAndThePageKeysActOnRelease) {
    constexpr int kF11 = 122, kPause = 19;
    DeveloperState& dev = engine->developer;
    // Only the downs are sent at first, to show that they change nothing by themselves.
    pressKey(*engine, kF11);
    pressKey(*engine, kPause);
    EXPECT_FALSE(dev.InfoOverlay);
    EXPECT_FALSE(engine->timing.paused);
    KeyUp(*engine, kF11);
    KeyUp(*engine, kPause);
    EXPECT_TRUE(dev.InfoOverlay);
    EXPECT_TRUE(engine->timing.paused);

    // These two stand for what was drawn last: one says that more pages follow, the other keeps
    // the default, which says none do.
    RenderState more;
    more.InfoMorePages = true;
    const RenderState last;
    tap('N', &more);
    tap('N', &more);
    EXPECT_EQ(dev.InfoPage, 3);
    tap('N', &last);
    EXPECT_EQ(dev.InfoPage, 1) << "after the last page the first";
    tap('N', &more);
    // Choosing another kind of page starts at its first page again; the 'N' before it moved to
    // page 2 so that the reset shows.
    tap('2');
    EXPECT_EQ(dev.InfoPageKind, 2);
    EXPECT_EQ(dev.InfoPage, 1);
    tap('3');
    EXPECT_EQ(dev.InfoPageKind, 3);

    // Hides the pages again, after which '1' must leave the kind at 3.
    tap(kF11);
    tap('1');
    EXPECT_EQ(dev.InfoPageKind, 3) << "the page keys act only while the pages are shown";
    tap(kPause);
    EXPECT_FALSE(engine->timing.paused);
}

TEST_F(DeveloperKeys, TheConsoleKeyTogglesOnlyOnItsFirstDownAndOnlyInDeveloperMode) {
    const Rkonsole& k = engine->developer.konsole;
    pressKey(*engine, kConsoleKey);
    pressKey(*engine, kConsoleKey);  // the keyboard's repeat
    EXPECT_TRUE(k.active);
    // Only after this release does the next down count as a new press and close the console.
    KeyUp(*engine, kConsoleKey);
    tap(kConsoleKey);
    EXPECT_FALSE(k.active);

    engine->developerMode = false;
    tap(kConsoleKey);
    EXPECT_FALSE(k.active);
    EXPECT_FALSE(engine->input.keys[kConsoleKey].down) << "never in the key table";
}

}  // namespace
}  // namespace qm
