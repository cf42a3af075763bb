/*
 * Runs the speech and offspeech commands and checks the text, font, place and duration they store,
 * and which script stream waits for them. The duration is twice the font's fading time plus the
 * text speed for each character plus 50, and the running stream waits that long unless told not
 * to. The last test steps the off-screen countdown by hand to see the text fade in and out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_steps.h"
#include "game/engine.h"
#include "script/execute.h"
#include "script_world.h"

namespace qm {
namespace {

// Differs from the 2 of the other font, so a duration also tells which font was used.
constexpr int kFading = 5;

class Speech : public testing::Test {
  protected:
    void SetUp() override {
        World& w = engine->world;
        w.globals.GameWidth = 640;
        w.globals.GameHeight = 480;  // coarse cells of 20 pixels, fine ones of 10
        w.fonts[1].fading = kFading;
        w.fonts[2].fading = 2;
        w.looks[1].name = "figure";
        w.looks[1].defaultfont = 2;
        bob = &w.chars[1];
        bob->instance = "bob";
        bob->source = "figure";
        bob->sourcenum = 1;
        w.chars[2].instance = "alice";
        w.rooms[1].name = "hall";
        w.globals.currentRoom = 1;
        w.globals.focusCharacter = "alice";
    }

    void run(const std::string& command) { ExecuteCommand(*engine, command); }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Rroomchar* bob = nullptr;
};

TEST_F(Speech, SpeechShowsTheTextForItsLengthAndTheStreamWaits) {
    // The length is taken after [thing] is replaced: "A rope!" has 7 characters, which gives 4 +
    // 21 + 50 = 75.
    test::setText(*engine, "thing", "rope");
    run("speech (Bob; A [thing]!)");
    EXPECT_EQ(bob->speaktext, "A rope!");
    EXPECT_EQ(bob->speakfont, 2);  // the look's default font
    // 2 x fading + text speed x characters + 50
    EXPECT_EQ(bob->speaktime, 2 * 2 + 3 * 7 + 50);
    EXPECT_EQ(bob->fadetime, 0);
    EXPECT_EQ(engine->script.waits.general, bob->speaktime);

    // A font set on the character wins over the default of its look.
    bob->usefont = 1;
    engine->ui.TextSpeed = 4;
    // The first speech left 75 here, which would hide whether the second one adds a wait.
    engine->script.waits.general = 0;
    // The text is five bytes long but counts as three characters: 10 + 12 + 50 = 72.
    run("speech (bob; \xC3\xA9t\xC3\xA9; dontwait)");  // three characters
    EXPECT_EQ(bob->speakfont, 1);
    EXPECT_EQ(bob->speaktime, 2 * kFading + 4 * 3 + 50);
    EXPECT_EQ(engine->script.waits.general, 0);
}

TEST_F(Speech, WhoSpeaksAndWhoDoesNot) {
    struct Case {
        const char* command;
        int selfChar;
        bool bobSpeaks;
        bool aliceSpeaks;
    } cases[] = {
        {"speech (self; Hi)", 1, true, false},
        {"speech (self; Hi)", -1, false, true},  // the focus character
        {"speech (none; Hi)", -1, false, false},
        {"speech (nobody; Hi)", -1, false, false},
    };
    for (const Case& c : cases) {
        // A speech from the row before would otherwise still count as speaking.
        for (int i = 1; i <= 2; ++i)
            engine->world.chars[i].speaktime = 0;
        engine->script.SelfChar = c.selfChar;
        run(c.command);
        EXPECT_EQ(bob->speaktime > 0, c.bobSpeaks) << c.command;
        EXPECT_EQ(engine->world.chars[2].speaktime > 0, c.aliceSpeaks) << c.command;
    }
}

TEST_F(Speech, TheRunningStreamWaitsUnlessTold) {
    struct Case {
        const char* command;
        RunContext context;
        int general, main, loop1;
    } cases[] = {
        {"speech (bob; Hi)", RunContext::Main, 0, 2 * 2 + 3 * 2 + 50, 0},
        {"speech (bob; Hi; ; ; DontWait)", RunContext::Main, 0, 0, 0},
        {"offspeech (1; 2; Hi)", RunContext::Loop1, 0, 0, 2 * kFading + 6 + 50},
        {"offspeech (1; 2; Hi; dontwait)", RunContext::Loop1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Clears all streams, so a wait left by one row cannot pass for the next row's. The speech
        // row expects 4 + 6 + 50 = 60; offspeech uses the font with fading 5 and expects 10 + 6 +
        // 50 = 66.
        engine->script.waits = {};
        engine->script.runContext = c.context;
        run(c.command);
        engine->script.runContext = RunContext::Action;
        EXPECT_EQ(engine->script.waits.general, c.general) << c.command;
        EXPECT_EQ(engine->script.waits.main, c.main) << c.command;
        EXPECT_EQ(engine->script.waits.loop1, c.loop1) << c.command;
    }
}

TEST_F(Speech, NothingWhileACutsceneIsSkipped) {
    engine->script.cutmode.incutscene = true;
    engine->script.cutmode.jumpover = true;
    run("speech (bob; Hi)");
    run("offspeech (1; 1; Hi)");
    EXPECT_EQ(bob->speaktime, 0);
    EXPECT_EQ(engine->offSpeech.time, 0);
}

TEST_F(Speech, OffspeechPlacesItsTextByWalkmapCells) {
    engine->world.settings.OffColor = 0x123456;
    engine->ui.DefaultFont = 2;
    run("offspeech (3; 4; Far away)");
    // A reference, so it also shows what the second command stores.
    const OffScreenSpeech& off = engine->offSpeech;
    EXPECT_EQ(off.x, 60);
    EXPECT_EQ(off.y, 80);
    EXPECT_EQ(off.text, "Far away");
    EXPECT_EQ(off.font, 2);
    EXPECT_EQ(off.colour, 0x123456);
    EXPECT_EQ(off.time, 2 * 2 + 3 * 8 + 50);
    EXPECT_TRUE(engine->tick.offSpeechRunning);

    // Now the fine cells of 10 pixels apply, and the same cell (3, 4) lands at half the distance.
    engine->world.rooms[1].doppelwalkmap = true;
    run("offspeech (3; 4; Near)");
    EXPECT_EQ(off.x, 30);
    EXPECT_EQ(off.y, 40);
}

TEST_F(Speech, OffScreenSpeechCountsDownAndFades) {
    OffScreenSpeech& off = engine->offSpeech;
    off.font = 1;
    // Twelve ticks: fade climbs by 1 to 5, holds there, and from five ticks left onward equals the
    // time that remains, reaching 0 together with it. The running flag drops at the end.
    off.time = 2 * kFading + 2;
    engine->tick.offSpeechRunning = true;
    std::vector<int> fades;
    while (off.time > 0) {
        offSpeechCountdownStep(*engine);
        fades.push_back(off.fade);
    }
    EXPECT_EQ(fades, (std::vector<int>{1, 2, 3, 4, 5, 5, 5, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(engine->tick.offSpeechRunning);
}

}  // namespace
}  // namespace qm
