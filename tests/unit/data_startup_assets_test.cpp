/*
 * Runs the loader's asset stage on small fixture games and checks what it leaves in the engine,
 * the image store, the console and the work folder. StartedGame does the set-up: its constructor
 * installs a game in a temporary folder and reads the game files, a test may then change engine
 * state or set onStage, and start() runs the stage while recording the status texts. Changes to a
 * GameSpec have to come before construction, because the game is installed from it there. The last
 * test needs no game and computes the popup menu box from a bare World.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/loading/loader.h"
#include "game/loading/popup_menu_box.h"
#include "game/loading/runtime_reset.h"
#include "game/loading/startup_assets.h"
#include "game_fixture.h"
#include "game_folder.h"
#include "temp_dir.h"
#include "world/lookups.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

// The order counts, since the recorded statuses are compared with this list as a whole. Entries
// also serve as points in time: at entry 1 the start cutscene's sounds are already extracted, and
// at entry 9 the item sounds have been requested. Inserting a text shifts those positions, so the
// indexes used in ItemSoundsAreExtractedOnce have to move with it.
const std::vector<std::string> kStages = {
    "Setting default values...", "Creating Restartpoint...",
    "Extracting Musicfiles...",  "Loading Fonts...",
    "Loading mouseicons...",     "Loading menu images...",
    "Loading menu images......", "Loading menu images.........",
    "Loading item images...",    "Creating specialeffect textures...",
    "Loading Walksounds...",     "Done!",
};

// Writes a fixture game, reads its game files and keeps the engine ready for the asset stage.
// `onStage` runs in every loading-screen frame, after the status text is recorded.
struct StartedGame {
    // A failed load throws, because GoogleTest's fatal assertions cannot be used in a constructor.
    // The exception ends the test before start() can run on a half-read game.
    explicit StartedGame(const fixture::GameSpec& gameSpec) {
        test::installGame(engine, gameSpec, dir.path());
        LoadOutcome outcome = loadGameFiles(engine);
        if (outcome.result != LoadResult::Loaded) throw std::runtime_error(outcome.error);
    }

    // The status text is copied out of the world first, and onStage gets a reference to that copy.
    // The reference points into statuses, so a hook must not add to that vector while it uses the
    // text. An empty error means success.
    void start() {
        error = LoadStartupAssets(engine, [this] {
            statuses.push_back(engine.world.globals.LoadStatusText);
            if (onStage) onStage(statuses.back());
        });
    }

    // The keys of the image store records whose key starts with `prefix` + "_".
    std::vector<std::string> keys(const std::string& prefix) const {
        std::vector<std::string> found;
        // Records count from 1, and an id of -1 marks a free one, which is passed over whatever
        // its name. Names come back in store order, so a test that compares the whole list also
        // fixes which picture has the earlier record.
        for (int i = 1; i <= kImageStoreSize; ++i) {
            const Rimg& r = engine.images.records[i];
            if (r.id != -1 && r.name.starts_with(prefix + "_")) found.push_back(r.name);
        }
        return found;
    }
    bool workFile(const std::string& name) const { return fs::exists(engine.folders.work / name); }

    // Declared before the engine so that it is destroyed after it: members go in reverse order,
    // and the folder object outlives the engine that works in it.
    test::TempDir dir;
    Engine engine;
    std::function<void(const std::string&)> onStage;
    std::vector<std::string> statuses;
    // Differs from the empty success text, so a test that checks error without calling start()
    // fails.
    std::string error = "not started";
};

TEST(DataStartupAssets, DemoGameRunsEveryStage) {
    StartedGame g(fixture::demoGame());
    g.start();
    ASSERT_EQ(g.error, "");
    EXPECT_EQ(g.statuses, kStages);
    EXPECT_EQ(g.engine.world.globals.EngineState, EngineState::loadingdone);

    const auto& log = g.engine.console.lines();
    // A shorter log has to stop the test here, as size() - 3 would wrap round to a huge index. The
    // bytes C2 A6 are the broken bar in UTF-8; the escapes end where they should because G, S and
    // the dot are not hex digits.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], "\xC2\xA6Gamefonts loaded (2).");
    EXPECT_EQ(log[log.size() - 2], "\xC2\xA6Starting first cutscene...");
    EXPECT_EQ(log.back(), "\xC2\xA6....................................");

    EXPECT_TRUE(fs::exists(g.engine.folders.work / "music" / "theme.wav"));
    EXPECT_EQ(g.keys("tas"), (std::vector<std::string>{"tas_bar"}));
    EXPECT_EQ(g.keys("mou"), (std::vector<std::string>{"mou_cur_walk", "mou_cur_look",
                                                       "mou_cur_take", "mou_cur_use"}));
    EXPECT_EQ(g.keys("ite"), (std::vector<std::string>{"ite_key"}));
    EXPECT_EQ(g.keys("coi"), std::vector<std::string>{});

    // The hero's look walks with "step": its file is in the work folder and remembered.
    const Rroomchar& hero = g.engine.world.chars.get(findCharacter(g.engine.world, "hero"));
    EXPECT_TRUE(hero.walksound_on);
    EXPECT_TRUE(g.workFile("step.wav"));
    // Sounds are remembered by name, without the .wav that the file in the work folder has.
    EXPECT_TRUE(g.engine.extractedSounds.contains("step"));
}

// The state a game left behind is back at its start values, and the start cutscene, the main
// script and each character are set up from the game files.
TEST(DataStartupAssets, StageOneResetsTheRuntimeState) {
    fixture::GameSpec gameSpec = fixture::demoGame();
    gameSpec.looks[0].charzoom = 80;
    gameSpec.cutscenes[0].sounds = {"creak"};
    gameSpec.cutscenes[1].lines = {"if_bool (demo; true) {", "wait (1) }", "if_bool (x; y) { a }"};
    // A second character in the garden, whose walkmap has the fine cells of 10 pixels.
    gameSpec.rooms[1].walkmap = fixture::Walkmap(true);
    gameSpec.characters.push_back({.name = "cat", .look = "herolook", .room = "garden"});
    StartedGame g(gameSpec);
    Engine& e = g.engine;
    ScriptState& s = e.script;
    // From here to start() the engine is filled with leftovers of a played game. They have to
    // differ from the start values, or the checks after start() could pass without any reset.
    s.ActionQueue = {"junk"};
    s.Loop1List = {"junk"};
    s.mainPos = {4, 7};
    s.recent[3] = {"score", 12};
    s.functions[2].scriptname = "busy";
    s.timers[5].command = "wait (1)";
    s.cutmode.fakecut = true;
    s.cutmode.lastroom = "hall";
    e.world.gameints[1].name = "score";
    e.world.groups[1].name = "gang";
    e.world.textmode.intextscene = true;
    e.world.textmode.rows.set(1, 1, 1, 1);
    e.tick.ScreenState = ScreenState::voll;
    e.world.globals.focusCharacter = "hero";
    e.extractedSounds.add("stale");
    const int heroIndex = findCharacter(e.world, "hero");
    Rroomchar& hero = e.world.chars[heroIndex];
    hero.charzoom_ist = 5;
    hero.position = {330.0f, 410.0f};  // coarse cells of 20 pixels in the 480-line hall
    Rroomchar& cat = e.world.chars[findCharacter(e.world, "cat")];
    cat.position = {330.0f, 410.0f};

    g.start();
    ASSERT_EQ(g.error, "");

    EXPECT_TRUE(s.cutmode.incutscene);
    EXPECT_FALSE(s.cutmode.fakecut);
    EXPECT_EQ(s.cutmode.lastroom, "");
    EXPECT_EQ(s.cutmode.name_of_scene, "intro");
    EXPECT_EQ(s.cutmode.position, (StreamPos{1, 1}));
    EXPECT_EQ(s.mainPos, (StreamPos{1, 1}));
    EXPECT_TRUE(s.ActionQueue.empty());
    EXPECT_TRUE(s.Loop1List.empty());
    // Goes through the whole list, not just slot 3 that was filled above; the row of dashes is the
    // name a reset slot carries.
    for (const Rrecentnum& r : s.recent)
        EXPECT_EQ(r.name, "-------------------------");
    EXPECT_EQ(s.functions[2].scriptname, "");
    EXPECT_EQ(s.timers[5].command, "");
    EXPECT_EQ(findGameInt(e.world, "score"), -1);
    EXPECT_EQ(findGroup(e.world, "gang"), -1);
    EXPECT_FALSE(e.world.textmode.intextscene);
    EXPECT_EQ(e.world.textmode.rows.get(1, 1, 1), TextSceneRows::kNotShown);
    EXPECT_EQ(e.tick.ScreenState, ScreenState::leer);
    EXPECT_EQ(e.world.globals.focusCharacter, "none");
    EXPECT_FALSE(e.extractedSounds.contains("stale"));
    EXPECT_TRUE(e.extractedSounds.contains("creak")) << "the start cutscene's sounds";

    const int main = findCutscene(e.world, "main");
    EXPECT_EQ(e.world.globals.mainScriptIndex, main);
    // The two "{" of the main script, paired with their "}" across the line end.
    EXPECT_EQ(s.MainBraces[1].open, (StreamPos{1, 22}));
    EXPECT_EQ(s.MainBraces[1].close, (StreamPos{2, 10}));
    EXPECT_EQ(s.MainBraces[2].open, (StreamPos{3, 16}));

    // The expected cells are the position divided by the cell size, rounded down, plus 1. For the
    // hero 330 / 20 = 16.5 gives 17 and 410 / 20 = 20.5 gives 21. The cat stands at the same
    // pixels on cells of 10, so 33 gives 34 and 41 gives 42.
    EXPECT_EQ(hero.walkto, (TPoint{17, 21}));
    EXPECT_EQ(hero.lastpos, hero.walkto);
    EXPECT_EQ(hero.charzoom_ist, 80);
    EXPECT_EQ(hero.charzoom_soll, 80);
    EXPECT_EQ(cat.walkto, (TPoint{34, 42}));
}

// A main script that matches no cutscene and a menu room that matches no room are not loading
// errors. The index becomes -1 and the menu room option is switched off, so code that uses
// mainScriptIndex has to allow for -1.
TEST(DataStartupAssets, MainScriptAndMenuRoomThatNameNothing) {
    fixture::GameSpec gameSpec = fixture::minimalGame();
    gameSpec.mainScript = "nosuch";
    gameSpec.menuRoomOn = true;
    gameSpec.menuRoom = "options";
    StartedGame g(gameSpec);
    g.start();
    ASSERT_EQ(g.error, "");
    EXPECT_EQ(g.engine.world.globals.mainScriptIndex, -1);
    EXPECT_FALSE(g.engine.world.settings.menuRoomOn);
}

// Interface rooms load their pictures only while their option is on and the room exists; a
// coin room that names no room switches the verb coin off. The coin room is compared without
// regard to case.
TEST(DataStartupAssets, InterfaceRoomsFollowTheirOptions) {
    struct Case {
        const char* what;
        bool taskbar;
        bool coin;
        const char* coinRoom;
        std::vector<std::string> tas;
        std::vector<std::string> coi;
        // The option as it stands after loading, which can differ from coin: in the last case it
        // goes in as true and comes out as false.
        bool coinAfter;
    } cases[] = {
        {"taskbar on", true, false, "", {"tas_bar"}, {}, false},
        {"taskbar off, the room still there", false, false, "", {}, {}, false},
        {"coin room in other case", false, true, "Inventory", {}, {"coi_bar"}, true},
        {"coin room naming no room", false, true, "Nowhere", {}, {}, false},
    };
    for (const Case& c : cases) {
        fixture::GameSpec gameSpec = fixture::demoGame();
        gameSpec.options.taskbar = c.taskbar;
        gameSpec.verbCoinOn = c.coin;
        gameSpec.coinRoom = c.coinRoom;
        StartedGame g(gameSpec);
        g.start();
        ASSERT_EQ(g.error, "") << c.what;
        EXPECT_EQ(g.keys("tas"), c.tas) << c.what;
        EXPECT_EQ(g.keys("coi"), c.coi) << c.what;
        EXPECT_EQ(g.engine.world.settings.verbCoinOn, c.coinAfter) << c.what;
    }
}

TEST(DataStartupAssets, AnyRoomAndDialogueBackground) {
    fixture::GameSpec gameSpec = fixture::demoGame();
    gameSpec.anyRoom = "garden";
    gameSpec.dialogueBackgroundOn = true;
    gameSpec.dialogueBackground = "tree";
    StartedGame g(gameSpec);
    g.start();
    ASSERT_EQ(g.error, "");
    EXPECT_EQ(g.engine.world.globals.AnyRoomIndex, findRoom(g.engine.world, "garden"));
    // The prefix is part of the key, so one picture name can be in the store for several uses:
    // tree is here as any_tree and again as tbg_tree.
    EXPECT_EQ(g.keys("any"), (std::vector<std::string>{"any_tree", "any_garden"}));
    EXPECT_EQ(g.keys("tbg"), (std::vector<std::string>{"tbg_tree"}));
}

// Item sounds go to sfx.dat in one request, each sound once, and a sound already extracted
// (here by the start cutscene's list) is not asked for again.
TEST(DataStartupAssets, ItemSoundsAreExtractedOnce) {
    fixture::GameSpec gameSpec = fixture::demoGame();
    gameSpec.items[0].sounds = {"pickup", "creak"};
    fixture::ItemSpec coin = fixture::makeItem("coin", "key");
    coin.sounds = {"pickup", "creak", "chime"};
    gameSpec.items.push_back(coin);
    gameSpec.cutscenes[0].sounds = {"creak"};
    gameSpec.sounds.push_back(fixture::soundFile("chime"));
    StartedGame g(gameSpec);
    bool creakFromStageOne = false;
    std::vector<std::string> itemRequest;
    g.onStage = [&](const std::string& status) {
        // Deleting creak.wav while the engine still remembers it as extracted makes a second
        // extraction visible, because the file would come back.
        if (status == kStages[1]) {
            creakFromStageOne = g.workFile("creak.wav");
            fs::remove(g.engine.folders.work / "creak.wav");
        }
        // The archive still holds the file list of the item request at this point. Both items name
        // pickup but it is asked for once, and creak is left out, which leaves pickup.wav and
        // chime.wav in the order of first use.
        if (status == kStages[9]) itemRequest = g.engine.archive.fileSpecs();
    };
    g.start();
    ASSERT_EQ(g.error, "");
    EXPECT_TRUE(creakFromStageOne);
    EXPECT_EQ(itemRequest, (std::vector<std::string>{"pickup.wav", "chime.wav"}));
    EXPECT_TRUE(g.workFile("pickup.wav"));
    EXPECT_FALSE(g.workFile("creak.wav")) << "not extracted a second time";
}

TEST(DataStartupAssets, WalkSoundsThatCannotBeHadAreSwitchedOff) {
    struct Case {
        const char* what;
        const char* walksound;
        bool inArchive;
        bool on;
    } cases[] = {
        {"a listed sound", "step", true, true},
        {"no walk sound", "", true, false},
        {"a name the sound list lacks", "shuffle", true, false},
        {"listed but missing from sfx.dat", "step", false, false},
    };
    for (const Case& c : cases) {
        fixture::GameSpec gameSpec = fixture::demoGame();
        gameSpec.looks[0].walksound = c.walksound;
        // Index 2 has to be the demo game's step sound, or the last case would take the wrong file
        // out of the archive.
        gameSpec.sounds[2].inArchive = c.inArchive;
        StartedGame g(gameSpec);
        g.start();
        ASSERT_EQ(g.error, "") << c.what;
        const Rroomchar& hero = g.engine.world.chars.get(findCharacter(g.engine.world, "hero"));
        EXPECT_EQ(hero.walksound_on, c.on) << c.what;
        if (c.on) {
            const Mixer& audio = *g.engine.audio;
            EXPECT_EQ(audio.status(hero.walksound).file.filename(), "step.wav") << c.what;
            // The padding is a number of bytes that depends on the loaded sound, so the expected
            // value comes from the mixer's own conversion of 8 seconds.
            EXPECT_EQ(hero.walksound_padding, audio.bytesOfSeconds(hero.walksound, 8.0));
        }
    }
}

TEST(DataStartupAssets, MissingFontArchiveEndsLoading) {
    fixture::GameSpec gameSpec = fixture::demoGame();
    // Index 1 is the second font, whose archive is font.002, the name the error has to contain.
    // Loading must stop in the font stage, so no later status is recorded.
    gameSpec.fonts[1].writeArchive = false;
    StartedGame g(gameSpec);
    g.start();
    EXPECT_NE(g.error.find("font.002"), std::string::npos) << g.error;
    EXPECT_EQ(g.statuses.back(), "Loading Fonts...");
    EXPECT_NE(g.engine.world.globals.EngineState, EngineState::loadingdone);
}

TEST(DataStartupAssets, PopupMenuBoxIsCentredAndRoundsHalvesToEven) {
    struct Case {
        int width, height;
        int u, w1, w2;
        TRect rect;
    } cases[] = {
        // u = 20; half width (46 + 134 + 60) / 2 = 120; half height (144 + 60) / 2 = 102.
        {640, 480, 20, 46, 134, {200, 138, 440, 342}},
        // u = 25; half width 255 / 2 = 127.5 -> 128; half height 219 / 2 = 109.5 -> 110.
        {800, 600, 25, 46, 134, {272, 190, 528, 410}},
    };
    // In both cases u is the game height / 24, and the 60 in the first sums is 3 * u. With u = 25
    // they become 46 + 134 + 75 = 255 and 144 + 75 = 219. The halves are then taken from and added
    // to the screen centre: 400 - 128 = 272 and 400 + 128 = 528.
    for (const Case& c : cases) {
        World world;
        world.globals.GameWidth = c.width;
        world.globals.GameHeight = c.height;
        Rfont& font = world.fonts[1];
        font.charsetname = "westerneurope";
        font.patheight = 12;
        // Widths are stored by character code minus 31, so the space, code 32, has slot 1 and the
        // O, code 79, has slot 48.
        font.charwidths['O' - 31] = 10;
        font.charwidths['A' - 31] = 8;
        const PopupMenuBox box = computePopupMenuBox(world);
        EXPECT_EQ(box.u, c.u) << c.height;
        EXPECT_EQ(box.w1, c.w1);
        EXPECT_EQ(box.w2, c.w2);
        EXPECT_EQ(box.rect, c.rect) << c.height;
    }
}

}  // namespace
}  // namespace qm
