/*
 * Plays a small generated game inside the test process and checks what key events do to it, from
 * held keys and skipped cutscenes to the built-in menu, its save slots and quitting. SetUp starts
 * the game that game() returns and runs it until the room is fully shown, so each test begins in a
 * playable state. Input goes straight into the engine through press, type and click, while time
 * passes only as frames are run. Results are read back from script variables, engine fields and
 * the save files. A derived fixture overrides game() to repeat this with a menu room.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/key_events.h"
#include "game_fixture.h"
#include "input/builtin_menu.h"
#include "platform/key_codes.h"
#include "running_game.h"
#include "save/save_game.h"
#include "save/save_paths.h"
#include "script/execute.h"
#include "script_world.h"
#include "util/text_file.h"
#include "world/lookups.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// The minimal game with a second room "cellar", a door object, music, a menu-room option left
// off, and a main script that counts its ticks and the key A. The cutscene "long" waits, then
// plays music and changes the room: commands a skip defers to its end.
fixture::GameSpec keysGame() {
    using namespace fixture;
    GameSpec game = minimalGame();
    game.images.push_back(imageFile("plank", solidPicture(16, 16, 0xFF806040)));
    ObjectSpec plank = makeObject("plank", "plank", 16, 16);
    // Give each state the picture, because the tests move the door through states 1, 3 and 4.
    for (auto& state : plank.states)
        state.frames[0].image1 = "plank";
    game.objects = {plank};
    game.rooms[0].objects = {RoomObjectSpec{.name = "door", .object = "plank", .x = 300, .y = 100}};
    game.rooms.push_back(makeRoom("cellar", "background"));
    game.music = {soundFile("theme", Tone{{262}, 0.5})};
    game.mainScript = "main";
    // One press held for five ticks leaves downs at 1 and helds at 5: if_keydown holds for the
    // first tick only, if_keypressed for each tick until the release.
    game.cutscenes.push_back({"main",
                              {"setnum (ticks; +1)", "if_keydown (A) { setnum (downs; +1) }",
                               "if_keypressed (A) { setnum (helds; +1) }"},
                              {}});
    // The variable "after" is set last, so a 1 in it proves that the script ran to its end and was
    // not cut off by the skip.
    game.cutscenes.push_back({"long",
                              {"speech (player; Hello there)", "wait (2)", "playmusic (theme)",
                               "loadroom (cellar)", "setnum (after; 1)"},
                              {}});
    return game;
}

class PlayKeys : public testing::Test, protected test::RunningGame {
  protected:
    // The virtual game() is called here and not in a constructor, where a derived fixture's
    // override would not be reached yet. A failed assertion in SetUp makes gtest skip the test
    // body.
    void SetUp() override {
        start(game());
        untilScreenFull();
        ASSERT_EQ(engine.tick.ScreenState, ScreenState::voll);
    }
    virtual fixture::GameSpec game() { return keysGame(); }
    void press(int key) { pressKey(engine, key); }
    // Sends characters through KeyPress, a separate path from the key codes that press sends; the
    // menu's question and the slot names are typed this way.
    void type(const std::string& text) {
        for (char c : text)
            KeyPress(engine, c);
    }
    // Sets the menu's item by hand before the click, so no mouse position has to be worked out.
    void click(const std::string& item) {
        engine.menu.item = item;
        menuClick(engine);
    }
    // Looks the door up by name on each call and in "room", whichever room is current, so it can
    // also be asked after a load or a restart.
    int32_t doorState() {
        const Rroom& room = engine.world.rooms.get(findRoom(engine.world, "room"));
        return room.objekt.get(findRoomObject(room, "door")).zustand;
    }
};

TEST_F(PlayKeys, AHeldKeyIsDownOnceAndPressedUntilReleased) {
    press('A');
    frame(5);
    EXPECT_EQ(number("downs"), 1);
    EXPECT_EQ(number("helds"), 5);
    press('A');  // held: no new press
    // The release comes before the next frame, so the three ticks that follow find the key up and
    // neither counter moves.
    KeyUp(engine, 'A');
    frame(3);
    EXPECT_EQ(number("downs"), 1);
    EXPECT_EQ(number("helds"), 5);
}

TEST_F(PlayKeys, EscapeSkipsACutsceneOnceAndTheDeferredCommandsRunAtItsEnd) {
    ExecuteCommand(engine, "cutscene (long)");
    frame(3);
    // The speech must be running here, or the zero expected after Escape would prove nothing.
    ASSERT_GT(engine.world.chars[1].speaktime, 0);
    press(vk::kEscape);
    EXPECT_TRUE(engine.script.cutmode.jumpover);
    EXPECT_EQ(engine.world.chars[1].speaktime, 0);
    press(vk::kEscape);  // again: nothing more
    EXPECT_FALSE(engine.tick.MenuOpen);
    EXPECT_EQ(engine.tick.timerSpeed, 50) << "the fast ticks start with the next timer step";
    frame();
    EXPECT_EQ(engine.tick.timerSpeed, 10000);
    // The music and the room change wait in lastmusic and lastroom until the end.
    while (engine.script.cutmode.incutscene && frames < 500) {
        frame();  // waits still count down, but 8 ticks to a frame in a window
        // The frame just run may have ended the cutscene and released the deferred commands, so
        // the checks apply only while it is still going.
        if (engine.script.cutmode.incutscene) {
            EXPECT_EQ(engine.sound.currentMusic, "");
            EXPECT_EQ(engine.tick.ScreenState, ScreenState::voll);
        }
    }
    // The loop also gives up when frames reaches 500; this tells a finished cutscene from one that
    // ran out of frames.
    EXPECT_FALSE(engine.script.cutmode.incutscene);
    EXPECT_FALSE(engine.script.cutmode.jumpover);
    EXPECT_EQ(number("after"), 1);
    EXPECT_EQ(engine.sound.currentMusic, "theme") << "the deferred music ran";
    EXPECT_NE(engine.tick.ScreenState, ScreenState::voll) << "the deferred room change ran";
    EXPECT_EQ(engine.script.cutmode.lastroom, "");
}

TEST_F(PlayKeys, TheBuiltInMenuFreezesTheGameUntilEscapeClosesIt) {
    // A timer and a walk are both under way when the menu opens, so that a freeze can be seen in
    // each.
    ExecuteCommand(engine, "timer (100; setnum (fired; 1))");
    ExecuteCommand(engine, "walkto (player; 5; 20)");
    frame(2);
    const int ticks = number("ticks");
    const auto position = engine.world.chars[1].position;
    const int32_t timer = engine.script.timers[1].countdown;
    const int64_t counter = engine.tick.TickCounter;

    press(vk::kEscape);
    ASSERT_TRUE(engine.tick.MenuOpen);
    EXPECT_TRUE(engine.audio->paused());
    frame(10);
    EXPECT_EQ(number("ticks"), ticks) << "scripts stop";
    EXPECT_EQ(engine.world.chars[1].position, position) << "walking stops";
    EXPECT_EQ(engine.script.timers[1].countdown, timer) << "timers stop";
    // This counter must differ, since it shows that the ten frames really ran and the equal values
    // above come from the menu.
    EXPECT_NE(engine.tick.TickCounter, counter) << "the first steps of the tick go on";

    press(vk::kEscape);
    EXPECT_FALSE(engine.tick.MenuOpen);
    EXPECT_FALSE(engine.audio->paused());
    frame(2);
    EXPECT_GT(number("ticks"), ticks);
}

TEST_F(PlayKeys, TheQuestionTakesYOrZAndNOrEscape) {
    // In turn on one game: two answers that cancel, "z" restarting, "y" quitting.
    struct Case {
        std::string entry;
        char key;
        bool closing;
        // The quit case has to stay last: it sets closeRequested, which the other cases expect to
        // be false.
        bool open;
    } cases[] = {{"new", 'n', false, true},
                 {"new", 27, false, true},
                 {"new", 'z', false, false},
                 {"quit", 'y', true, true}};
    for (const Case& c : cases) {
        // The menu is closed for the first case and again after "z", which restarts the game; the
        // room must be fully shown before Escape opens it. After "n" or Escape the menu is still
        // open and is used as it is.
        if (!engine.tick.MenuOpen) {
            untilScreenFull(frames + 300);
            press(vk::kEscape);
        }
        click(c.entry);
        ASSERT_TRUE(engine.menu.confirm);
        // The 27 only marks this case; Escape is sent as a key, the letters as typed characters.
        if (c.key == 27)
            press(vk::kEscape);
        else
            type(std::string(1, c.key));
        EXPECT_FALSE(engine.menu.confirm) << c.key;
        EXPECT_EQ(engine.tick.closeRequested, c.closing) << c.key;
        EXPECT_EQ(engine.tick.MenuOpen, c.open) << c.key;
    }
}

TEST_F(PlayKeys, SlotNamesTakeFifteenLettersDigitsAndBlanks) {
    const fs::path list = engine.folders.user / "saves" / "saves.ini";
    fs::create_directories(list.parent_path());
    // Written before the menu opens, because the names are read at that moment. Slots count from 1
    // but slotNames from 0: "slot3" is slotNames[2], and slotNames[3] has no line here.
    ASSERT_TRUE(writeTextLines(list, {"Hall", "Cellar", "save3"}));
    press(vk::kEscape);
    EXPECT_EQ(engine.menu.slotNames[0], "Hall") << "read from saves.ini";
    EXPECT_EQ(engine.menu.slotNames[3], "") << "a line the file lacks";
    click("slot3");
    EXPECT_EQ(engine.menu.selectedSlot, 3);
    press(vk::kBackspace);
    type("(x) Kitchen 2 and more");
    // Backspace turns "save3" into "save", the brackets are dropped, and the text stops after
    // "savex Kitchen 2", which is exactly 15 characters.
    EXPECT_EQ(engine.menu.slotNames[2], "savex Kitchen 2");

    click("save");
    EXPECT_FALSE(engine.tick.MenuOpen);
    EXPECT_TRUE(fs::exists(slotFile(engine.folders, 3)));
    const auto names = readTextLines(list);
    ASSERT_TRUE(names);
    EXPECT_EQ((*names)[2], "savex Kitchen 2") << "written back";
}

TEST_F(PlayKeys, LoadingFromTheMenu) {
    // A slot without a file: the menu only closes.
    press(vk::kEscape);
    click("slot5");
    click("load");
    EXPECT_FALSE(engine.tick.MenuOpen);
    EXPECT_EQ(engine.tick.ScreenState, ScreenState::voll);

    // The restart point comes first: what the slot does not name is back at its start. The
    // slot's reader clears every variable itself, so the door's state tells the order.
    ExecuteCommand(engine, "setobj (door; 3)");
    savegame(engine, 2);
    const fs::path slot = slotFile(engine.folders, 2);
    std::vector<std::string> lines = *readTextLines(slot);
    // Without its line the slot no longer says anything about the door.
    std::erase_if(lines, [](const std::string& l) { return l.starts_with("o;room;door;"); });
    ASSERT_TRUE(writeTextLines(slot, lines));
    // The door was 1 at the start, 3 when saved and is 4 now, so the final state tells where it
    // came from: 1 can only be the restart point.
    ExecuteCommand(engine, "setobj (door; 4)");
    press(vk::kEscape);
    click("slot2");
    click("load");
    untilScreenFull(frames + 300);
    EXPECT_TRUE(engine.console.contains("Saveslot 2 loaded."));
    EXPECT_EQ(doorState(), 1) << "the restart point's state";
}

TEST_F(PlayKeys, NewRestartsTheGame) {
    ExecuteCommand(engine, "setobj (door; 3)");
    press(vk::kEscape);
    click("new");
    type("y");
    EXPECT_FALSE(engine.tick.MenuOpen);
    untilScreenFull(frames + 300);
    EXPECT_EQ(doorState(), 1);
    // The console line shows that a restart goes through the loading of slot 99.
    EXPECT_TRUE(engine.console.contains("Saveslot 99 loaded."));
}

// The game with a menu room of its own, "options", fading in and out over 100 ms.
class PlayMenuRoom : public PlayKeys {
  protected:
    // The inherited SetUp picks this game up through the virtual call; everything else stays as in
    // keysGame.
    fixture::GameSpec game() override {
        fixture::GameSpec withMenuRoom = keysGame();
        withMenuRoom.rooms.push_back(fixture::makeRoom("options", "background"));
        withMenuRoom.menuRoomOn = true;
        withMenuRoom.menuRoom = "options";
        withMenuRoom.menuFadeMs = 100;
        return withMenuRoom;
    }
};

TEST_F(PlayMenuRoom, EscapeOpensAndClosesIt) {
    press(vk::kEscape);
    EXPECT_TRUE(engine.tick.MenuRoomOpen);
    EXPECT_FALSE(engine.tick.MenuOpen);
    EXPECT_TRUE(engine.room.subroom.active);
    frame(10);
    press(vk::kEscape);
    EXPECT_FALSE(engine.tick.MenuRoomOpen);
    // MenuRoomOpen falls with the key press itself, but the subroom stays active until it has
    // faded out, so frames must pass before the last check.
    frame(10);
    EXPECT_FALSE(engine.room.subroom.active) << "closed after its fade";
}

TEST_F(PlayKeys, NothingAfterQuitRuns) {
    // "before" shows that the script started, and "after" that quit ended it within the same run
    // of commands.
    test::addScript(engine, "bye", {"setnum (before; 1)", "quit ()", "setnum (after; 1)"});
    ExecuteCommand(engine, "function (bye)");
    frame();
    EXPECT_EQ(number("before"), 1);
    EXPECT_EQ(number("after"), 0);
    EXPECT_TRUE(engine.tick.closeRequested);
}

}  // namespace
}  // namespace qm
