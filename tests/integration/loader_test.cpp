#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/game001.h"
#include "game/engine.h"
#include "game/loading/loader.h"
#include "game_fixture.h"
#include "game_folder.h"
#include "temp_dir.h"
#include "world/lookups.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

// Writes a fixture game and points a fresh engine at it, as start-up would.
struct LoadedGame {
    // The game must be installed before loading, since that step also sets up the engine's
    // folders. The callback copies the status text at each call, so the list keeps every text in
    // order although the engine holds just the current one.
    explicit LoadedGame(const fixture::GameSpec& gameSpec) {
        test::installGame(engine, gameSpec, dir.path());
        outcome = loadGameFiles(
            engine, [this] { statuses.push_back(engine.world.globals.LoadStatusText); });
    }
    // The prefix game.00 matches game.001 to game.006 but not game.dat. The iterator is used
    // without an error code, so it throws if the work folder does not exist.
    bool gameFilesLeft() const {
        for (const auto& e : fs::directory_iterator(engine.folders.work))
            if (e.path().filename().string().starts_with("game.00")) return true;
        return false;
    }

    // Declared first and so destroyed last: the engine goes before the folder it was pointed at.
    test::TempDir dir;
    Engine engine;
    LoadOutcome outcome;
    std::vector<std::string> statuses;
};

TEST(Loader, LoadsTheDemoGame) {
    LoadedGame g(fixture::demoGame());
    ASSERT_EQ(g.outcome.result, LoadResult::Loaded) << g.outcome.error;
    const World& w = g.engine.world;
    EXPECT_GT(findRoom(w, "hall"), 0);
    EXPECT_GT(findCharacter(w, "hero"), 0);
    EXPECT_GT(findItem(w, "key"), 0);
    EXPECT_GT(findCutscene(w, "intro"), 0);
    EXPECT_EQ(w.globals.startCutscene, "intro");
    EXPECT_TRUE(g.engine.archive.hasPassword()) << "game.005 sets the media password";
    EXPECT_FALSE(g.gameFilesLeft()) << "every game file is deleted once read";

    // The whole list is compared, so a status that is missing, repeated or out of order fails the
    // test.
    EXPECT_EQ(g.statuses, (std::vector<std::string>{"Initializing engine...", "Opening game.dat...",
                                                    "Reading game elements...",
                                                    "Reading scripts...", "Reading languages..."}));
    const auto& log = g.engine.console.lines();
    // Six lines for the tail plus the opening line. With fewer than six, end() - 6 below would
    // point before the start of the log.
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(log[0], "\xC2\xA6Game.dat opened.. Fileversion : 3.6.");
    std::vector<std::string> tail(log.end() - 6, log.end());
    // C2 A6 is the broken bar in UTF-8. The first literal is split because a hex escape takes
    // every hex digit that follows, and the A of "All" would be read as part of it.
    EXPECT_EQ(tail, (std::vector<std::string>{"\xC2\xA6"
                                              "All Game Data read :",
                                              "\xC2\xA6   3 Rooms.", "\xC2\xA6   1 Characters.",
                                              "\xC2\xA6   1 Items.", "\xC2\xA6   4 Objects.",
                                              "\xC2\xA6   3 Scripts."}));
}

TEST(Loader, RefusesAGameOfAnotherVersion) {
    fixture::GameSpec gameSpec = fixture::minimalGame();
    // The demo game above loads as file version 3.6, so 3.5 stands for an older game.
    gameSpec.version = "3.5";
    LoadedGame g(gameSpec);
    EXPECT_EQ(g.outcome.result, LoadResult::Refused);
    EXPECT_TRUE(g.engine.refused) << "the window may close outside the game";
    // An empty name in room 1 shows that the refusal comes before any room is read.
    EXPECT_EQ(g.engine.world.rooms.get(1).name, "") << "nothing else is loaded";
    EXPECT_FALSE(g.gameFilesLeft());
    EXPECT_TRUE(kRefusalMessage.starts_with("This game was created with an older version"));
}

TEST(Loader, BadGameFilesEndLoadingWithAClearMessage) {
    struct Case {
        const char* what;
        fixture::FileOptions files;
        const char* error;
    } cases[] = {
        {"a word where a number belongs",
         {.extraLines = {{"game.002", {"//Room broken", "wide"}}}},
         "expected a whole number, found 'wide'"},
        {"no game.003", {.omit = {"game.003"}}, "game.003: the file is missing from game.dat"},
        {"a damaged password line",
         {.replace = {{"game.005", "12345x\r\n"}}},
         "game.005, line 1: expected twenty groups of three digits, found '12345x'"},
        {"no game.006", {.omit = {"game.006"}}, "game.006: the file is missing from game.dat"},
    };
    // Each case gets its own folder and engine, so nothing from one failed load reaches the next.
    for (auto& c : cases) {
        fixture::GameSpec gameSpec = fixture::minimalGame();
        gameSpec.files = c.files;
        LoadedGame g(gameSpec);
        EXPECT_EQ(g.outcome.result, LoadResult::Failed) << c.what;
        // The expected text is searched for, not compared whole: the first case, for example,
        // leaves out the file and line that come with the message.
        EXPECT_NE(g.outcome.error.find(c.error), std::string::npos)
            << c.what << ": " << g.outcome.error;
        EXPECT_FALSE(g.gameFilesLeft()) << c.what;
    }
}

// A game file cut short: by the file format it holds what it holds, so a cut script or sound
// list loads as far as it goes, and a cut that leaves a number unreadable stops loading with the
// file and line. No cut may bring the engine down.
TEST(Loader, CutScriptAndSoundFilesLoadWhatTheyHoldOrStopAtTheCut) {
    const fixture::GameSpec demo = fixture::demoGame();
    auto files = fixture::gameFileLines(demo);
    // Joins the lines with CRLF after each one, which is why a cut at a line end below has to name
    // \r\n.
    auto text = [&](const char* name) {
        std::string all;
        for (const auto& line : files[name])
            all += line + "\r\n";
        return all;
    };
    // The file up to and including `upTo` (which must occur in it).
    auto cutAfter = [&](const char* name, std::string_view upTo) {
        std::string all = text(name);
        // The cut falls after the first occurrence. If `upTo` were absent, npos plus its length
        // would wrap round and leave a prefix one character shorter than `upTo`, so the case would
        // test the wrong cut without saying so.
        return all.substr(0, all.find(upTo) + upTo.size());
    };
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
        const char* error;  // empty: the game loads
    } cases[] = {
        {"game.003 cut in a script line", "game.003",
         cutAfter("game.003", "speech (hero; Hello! Some"), ""},
        {"game.003 cut in a script block", "game.003",
         cutAfter("game.003", "  walkto (hero; 27; 18; 2)\r\n"), ""},
        {"game.003 cut in a walkmap header", "game.003", cutAfter("game.003", "//Walkmap 02"),
         "game.003, line 33: expected a whole number, found ''"},
        {"game.003 empty", "game.003", "", ""},
        {"game.006 cut in a block header", "game.006", cutAfter("game.006", "//Object key;ha"), ""},
        {"game.006 cut in a line", "game.006", cutAfter("game.006", "cre"), ""},
        {"game.006 empty", "game.006", "", ""},
    };
    for (const auto& c : cases) {
        fixture::GameSpec gameSpec = demo;
        gameSpec.files.replace[c.file] = c.bytes;
        LoadedGame g(gameSpec);
        // An empty `error` has the terminating null as its first character, which selects the
        // branch for games that load.
        if (*c.error) {
            EXPECT_EQ(g.outcome.result, LoadResult::Failed) << c.what;
            EXPECT_EQ(g.outcome.error, c.error) << c.what;
        } else {
            EXPECT_EQ(g.outcome.result, LoadResult::Loaded) << c.what << ": " << g.outcome.error;
        }
        EXPECT_FALSE(g.gameFilesLeft()) << c.what;
    }

    // The cut line is kept as far as it goes.
    fixture::GameSpec gameSpec = demo;
    // Relies on the first case being the cut in a script line; keep it first when adding cases.
    gameSpec.files.replace["game.003"] = cases[0].bytes;
    LoadedGame g(gameSpec);
    const Rcutscene* intro = g.engine.world.cutscenes.at(findCutscene(g.engine.world, "intro"));
    ASSERT_NE(intro, nullptr);
    // The last line has neither its end nor its closing bracket, yet it is stored as it stands.
    EXPECT_EQ(intro->skript.back(), "speech (hero; Hello! Some");
}

TEST(Loader, GameWithoutOptionalFiles) {
    fixture::GameSpec gameSpec = fixture::minimalGame();
    // These two may be absent, while a missing game.003 or game.006 ends loading. Without game.005
    // no media password is set.
    gameSpec.files.omit = {"game.004", "game.005"};
    LoadedGame g(gameSpec);
    ASSERT_EQ(g.outcome.result, LoadResult::Loaded) << g.outcome.error;
    EXPECT_FALSE(g.engine.archive.hasPassword());
}

// The game files go from game.dat straight into memory: at no status change of loading is one
// in the work folder. A member that is no game file is extracted there as before.
TEST(Loader, GameFilesNeverReachTheWorkFolder) {
    fixture::GameSpec gameSpec = fixture::demoGame();
    gameSpec.files.extraMembers["game.dat"] = {{"notes.txt", "beside the game files"}};
    test::TempDir dir;
    Engine engine;
    test::installGame(engine, gameSpec, dir.path());
    std::vector<std::string> seen;
    // Notes every name in the work folder at each call, so a file that stays is listed several
    // times. With the error code, a folder that cannot be opened counts as empty and does not
    // throw.
    auto look = [&] {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(engine.folders.work, ec))
            seen.push_back(e.path().filename().string());
    };
    LoadOutcome outcome = loadGameFiles(engine, look);
    // One more look after loading, for anything written since the last status change.
    look();
    ASSERT_EQ(outcome.result, LoadResult::Loaded) << outcome.error;
    for (const auto& name : seen)
        EXPECT_EQ(name, "notes.txt");
    // Without this, the loop above would also pass on an empty list.
    EXPECT_FALSE(seen.empty()) << "the other member is extracted";
    // Sorted because the order of the members is not part of the check. The list also names the
    // game files that were only read into memory.
    std::vector<std::string> gave = outcome.extracted;
    std::sort(gave.begin(), gave.end());
    EXPECT_EQ(gave, (std::vector<std::string>{"game.001", "game.002", "game.003", "game.004",
                                              "game.005", "game.006", "notes.txt"}));
}

// game.003 and game.006 are prepared beside the files before them, yet with several files bad
// the first in reading order is the one reported, and a failed load leaves nothing of the
// files after the failure in the world.
TEST(Loader, TheFirstBadFileInReadingOrderIsReported) {
    const fixture::GameSpec demo = fixture::demoGame();
    auto files = fixture::gameFileLines(demo);
    std::string walkmapCut;
    for (const auto& line : files["game.003"])
        walkmapCut += line + "\r\n";
    walkmapCut = walkmapCut.substr(0, walkmapCut.find("//Walkmap 02") + 12);
    struct Case {
        const char* what;
        fixture::FileOptions files;
        const char* error;
    } cases[] = {
        {"game.002 bad, no game.003",
         {.omit = {"game.003"}, .extraLines = {{"game.002", {"//Room broken", "wide"}}}},
         "expected a whole number, found 'wide'"},
        {"game.002 bad, no game.006",
         {.omit = {"game.006"}, .extraLines = {{"game.002", {"//Room broken", "wide"}}}},
         "expected a whole number, found 'wide'"},
        {"game.003 bad, no game.006",
         {.omit = {"game.006"}, .replace = {{"game.003", walkmapCut}}},
         "game.003, line 33: expected a whole number, found ''"},
        {"game.005 bad, game.006 good",
         {.replace = {{"game.005", "12345x\r\n"}}},
         "game.005, line 1: expected twenty groups of three digits, found '12345x'"},
    };
    for (auto& c : cases) {
        fixture::GameSpec gameSpec = demo;
        gameSpec.files = c.files;
        LoadedGame g(gameSpec);
        EXPECT_EQ(g.outcome.result, LoadResult::Failed) << c.what;
        EXPECT_NE(g.outcome.error.find(c.error), std::string::npos)
            << c.what << ": " << g.outcome.error;
        const World& w = g.engine.world;
        bool sounds = false;
        for (auto [r, room] : w.rooms.records()) {
            sounds = sounds || !room.exlist.empty();
            for (auto [o, object] : room.objekt.records())
                sounds = sounds || !object.exlist.empty();
        }
        for (auto [i, item] : w.items.records())
            sounds = sounds || !item.exlist.empty();
        for (auto [i, character] : w.chars.records())
            sounds = sounds || !character.exlist.empty();
        for (auto [i, script] : w.cutscenes.records())
            sounds = sounds || !script.exlist.empty();
        EXPECT_FALSE(sounds) << c.what << ": game.006 is read last";
    }

    // The demo game does have sound lists, so the check above can see them.
    LoadedGame whole(demo);
    ASSERT_EQ(whole.outcome.result, LoadResult::Loaded) << whole.outcome.error;
    bool sounds = false;
    for (auto [r, room] : whole.engine.world.rooms.records()) {
        sounds = sounds || !room.exlist.empty();
        for (auto [o, object] : room.objekt.records())
            sounds = sounds || !object.exlist.empty();
    }
    for (auto [i, item] : whole.engine.world.items.records())
        sounds = sounds || !item.exlist.empty();
    EXPECT_TRUE(sounds);
}

}  // namespace
}  // namespace qm
