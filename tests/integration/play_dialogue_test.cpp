#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/engine.h"
#include "game/main_tick.h"
#include "game/text_scene_layout.h"
#include "game_fixture.h"
#include "game_folder.h"
#include "input/mouse_events.h"
#include "platform/clock.h"
#include "run_process.h"
#include "running_game.h"
#include "script/execute.h"
#include "script_world.h"
#include "temp_dir.h"
#include "world/lookups.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

constexpr int kSceneFadeTicks = 5;

// A dialogue with the player: two levels, a row switched on by another, a row that switches
// itself off, a level change, a level that does not exist and the end.
fixture::GameSpec dialogueGame() {
    fixture::GameSpec game = fixture::minimalGame();
    game.textSceneFadeMs = kSceneFadeTicks * 20;
    game.cutscenes.push_back({"talk",
                              {
                                  "level (1) {",
                                  "row (1; Ask about the key; true) {",
                                  "speech (player; Where is the key?)",
                                  "activate (self; 1; 3)",
                                  "}",
                                  "row (2; Say hello; true) {",
                                  "speech (player; Hello)",
                                  "deactivate (self; 1; 2)",
                                  "}",
                                  "row (3; The key please; false) {",
                                  "setnum (gotkey; 1)",
                                  "}",
                                  "row (4; Something else; true) {",
                                  "gotolevel (2)",
                                  "}",
                                  "}",
                                  "level (2) {",
                                  "row (1; Go back; true) {",
                                  "gotolevel (1)",
                                  "}",
                                  "row (2; Goodbye; true) {",
                                  "endscene ()",
                                  "}",
                                  "row (3; Nowhere; true) {",
                                  "gotolevel (5)",
                                  "}",
                                  "}",
                              },
                              {}});
    return game;
}

// A fixture game run in this process, one tick per 20 ms frame.
class PlayDialogue : public testing::Test, protected test::RunningGame {
  protected:
    void start(const fixture::GameSpec& game) {
        RunningGame::start(game);
        untilScreenFull();
        ASSERT_EQ(engine.tick.ScreenState, ScreenState::voll);
    }

    Rtextmode& scene() { return engine.world.textmode; }

    // Frames until the scene offers its rows (at most `limit`); the rows offered then.
    std::vector<std::string> untilOffered(int limit = 300) {
        for (int i = 0; i < limit && scene().intextscene && scene().phase != 2; ++i)
            frame();
        EXPECT_EQ(scene().phase, 2);
        return {scene().SceneRowTexts.begin(), scene().SceneRowTexts.begin() + scene().rowcount};
    }

    // Chooses the offered row whose text is `text`.
    void choose(const std::string& text) {
        for (int row = 1; row <= scene().rowcount; ++row) {
            if (scene().SceneRowTexts[row - 1] == text) {
                ASSERT_TRUE(chooseTextSceneRow(engine, row));
                return;
            }
        }
        FAIL() << "not offered: " << text;
    }

    using Rows = std::vector<std::string>;
};

TEST_F(PlayDialogue, RowsSwitchLevelsChangeAndTheSceneEndsAfterItsFade) {
    start(dialogueGame());
    ExecuteCommand(engine, "textscene (talk)");
    EXPECT_EQ(untilOffered(), (Rows{"1Ask about the key", "2Say hello", "4Something else"}));

    // The row speaks first: the rows come back when the speech is over, without row 2.
    choose("2Say hello");
    const int player = findCharacter(engine.world, "player");
    frame();
    EXPECT_EQ(engine.world.chars.get(player).speaktext, "Hello");
    int ticks = 1;
    while (scene().phase != 2 && ticks < 300) {
        frame();
        ++ticks;
    }
    EXPECT_GE(ticks, 3 * 5 + 50);  // the speech's time
    EXPECT_EQ(untilOffered(), (Rows{"1Ask about the key", "4Something else"}));

    // Row 1 switches row 3 on.
    choose("1Ask about the key");
    EXPECT_EQ(untilOffered(), (Rows{"1Ask about the key", "3The key please", "4Something else"}));

    // gotolevel (2) shows level 2 after the block has run.
    choose("4Something else");
    EXPECT_EQ(untilOffered(), (Rows{"1Go back", "2Goodbye", "3Nowhere"}));
    EXPECT_EQ(scene().currentlevel, 2);

    // A level that does not exist falls back to level 1.
    choose("3Nowhere");
    EXPECT_EQ(untilOffered(), (Rows{"1Ask about the key", "3The key please", "4Something else"}));
    EXPECT_EQ(scene().currentlevel, 1);

    // endscene during the choices' fade-out: the scene ends when the fade has run down.
    choose("4Something else");
    untilOffered();
    for (int i = 0; i < kSceneFadeTicks; ++i)
        frame();
    ASSERT_EQ(scene().SceneFade, kSceneFadeTicks);
    choose("2Goodbye");
    frame();
    EXPECT_TRUE(scene().SceneEnding);
    EXPECT_TRUE(scene().intextscene);
    std::vector<int> fades;
    while (scene().intextscene && fades.size() < 20) {
        frame();
        fades.push_back(scene().SceneFade);
    }
    EXPECT_EQ(fades, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_FALSE(scene().intextscene);
}

TEST_F(PlayDialogue, AClickOnARowChoosesIt) {
    start(dialogueGame());
    // Rows from the top at y 100: row k from 100 + (k - 1) x line height.
    ExecuteCommand(engine, "textscene (talk; 0; 100; 300)");
    untilOffered();
    const std::vector<TextSceneRowRect> rects = textSceneRowRects(engine);
    ASSERT_EQ(rects.size(), 3u);
    const TextSceneRowRect& third = rects[2];
    EXPECT_EQ(third.y, 100 + 2 * third.h);
    MouseMove(engine, false, third.x + 5, third.y + 1);
    frame();
    EXPECT_EQ(scene().mouseover, 3);
    MouseDown(engine, MouseButton::Left, false, third.x + 5, third.y + 1);
    MouseUp(engine, MouseButton::Left, false, third.x + 5, third.y + 1);
    frame();
    EXPECT_EQ(scene().phase, 3);
    EXPECT_EQ(untilOffered(), (Rows{"1Go back", "2Goodbye", "3Nowhere"}));
}

TEST_F(PlayDialogue, HarnessTypesIntoATextInputAndShowsTexts) {
    test::TempDir home;
    fixture::writeGame(fixture::minimalGame(), home / "game");
    const fs::path input = home / "input.txt";
    std::ofstream(input) << "10 exec entertext (Name: [hero])\n"
                            "11 text Bobby\n"
                            "12 keydown LEFT\n"
                            "13 keydown BACKSPACE\n"
                            "14 keydown ENTER\n"
                            "15 text ignored\n"
                            "16 exec textout (t1; Hello [hero]; 10; 20)\n"
                            "17 exec speech (player; Hi)\n"
                            "18 quit\n";
    const fs::path dump = home / "state.json";
    auto r = test::runEngine({"--headless", "--input", input.string(), "--dump-state",
                              dump.string(), (home / "game").string()},
                             home.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["variables"]["strings"]["hero"], "Boby");
    EXPECT_EQ(state["characters"][0]["speech"], "Hi");
}

}  // namespace
}  // namespace qm
