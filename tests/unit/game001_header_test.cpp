// The game header reader: version check, the settings block after the font list, the sound
// effect presets, the action words and conversion errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game001_read_header.h"

namespace qm {
namespace {

using fixture::game001Lines;
using fixture::GameSpec;

using test::Header;
using test::readHeader;

// 1-based number of the first line equal to `text`.
size_t lineNumberOf(const std::vector<std::string>& lines, const std::string& text) {
    // Finds the first match, so the text should not also occur earlier in the file. A missing text
    // is recorded as a failure and gives lines.size() + 1, which is no valid line number.
    auto it = std::find(lines.begin(), lines.end(), text);
    EXPECT_NE(it, lines.end()) << text;
    return static_cast<size_t>(it - lines.begin()) + 1;
}

TEST(Game001Version, OnlyThreePointSixIsAccepted) {
    struct Case {
        std::string version;
        bool accepted;
    };
    // The accepted versions begin with 3.6 and may go on with other text. A comma, a leading zero
    // or a leading space is enough for a refusal.
    const Case cases[] = {
        {"3.6", true},   {"3.6.2 beta", true}, {"3.5", false}, {"3,6", false},
        {"03.6", false}, {"3.", false},        {"", false},    {" 3.6", false},
    };
    for (const Case& c : cases) {
        GameSpec gameSpec;
        gameSpec.version = c.version;
        // A refused file must leave the world untouched. With a boolean in the game, an empty
        // gamebools list shows that reading really stopped.
        gameSpec.booleans = {{"door", true}};
        const Header h = readHeader(gameSpec);
        if (c.accepted) {
            EXPECT_EQ(h.result, HeaderResult::Loaded) << c.version;
            continue;
        }
        EXPECT_EQ(h.result, HeaderResult::Refused) << c.version;
        EXPECT_EQ(h.linesRead, 1u) << c.version << ": nothing after the version line is read";
        EXPECT_TRUE(h.log.lines().empty()) << c.version;
        EXPECT_EQ(h.world->fonts.extent(), 0) << c.version;
        EXPECT_EQ(h.world->gamebools.extent(), 0) << c.version;
    }
}

TEST(Game001Version, AcceptedVersionIsLogged) {
    GameSpec gameSpec;
    gameSpec.version = "3.6 build 7";
    const Header h = readHeader(gameSpec);
    ASSERT_EQ(h.result, HeaderResult::Loaded);
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(h.log.lines().size(), 1u);
    // \xC2\xA6 is the broken bar in UTF-8. The logged version stops at 3.6; the "build 7" after it
    // is dropped.
    EXPECT_EQ(h.log.lines().front(), "\xC2\xA6Game.dat opened.. Fileversion : 3.6.");
}

TEST(Game001Version, RefusalMessage) {
    EXPECT_EQ(kRefusalMessage,
              "This game was created with an older version of Pixmire and cannot be run with "
              "this version of the engine. Please re-create the game with the latest version of "
              "Pixmire.");
}

// Fills the settings with telling values, writes them out as header lines and reads them back, so
// a line that is skipped or read twice shifts the values after it. Mixed-case names show which
// ones are lowered: the coin room and the action words keep their case, the other names do not.
TEST(Game001Settings, EveryLineLandsInItsField) {
    GameSpec gameSpec;
    gameSpec.dialogueBackgroundOn = true;
    gameSpec.dialogueBackground = "Parchment";
    gameSpec.startCutscene = "Intro";
    gameSpec.mainScript = "Main Loop";
    gameSpec.anyRoom = "Everywhere";
    gameSpec.screenChange = 5;
    gameSpec.actionTextOffset = 33;
    gameSpec.menuRoomOn = true;
    gameSpec.menuRoom = "MenuRoom";
    gameSpec.taskbarHeight = 75;
    gameSpec.taskbarRoom = "BarRoom";
    gameSpec.taskbarMode = 2;
    gameSpec.mouseWheel = true;
    // A frame lasts 20 ms, so 300 ms become 15 frames and the 400 ms below become 20.
    gameSpec.menuFadeMs = 300;
    gameSpec.textSceneFadeMs = 400;
    gameSpec.menuFrameColour = 0x0000FF;  // red
    gameSpec.menuBoxColour = 0x00FF00;    // green
    gameSpec.menuTextColour = 0x123456;   // kept as written
    gameSpec.offTextColour = 0x0000FF;    // kept as written
    gameSpec.infoTextColour = 0x00AA00;
    gameSpec.choiceRowBackground = 2;
    gameSpec.choiceFrameStyle = 3;
    // Three different bytes make the exchange of red and blue visible: 0x010203 is stored as
    // 0x030201. A pure green such as 0x00FF00 looks the same either way.
    gameSpec.choiceFrameColour = 0x010203;
    gameSpec.choiceRowColour = 0x0A0B0C;
    gameSpec.choiceHighlightColour = 0xFF0000;  // blue
    gameSpec.choiceTextColour = 0x0000FF;
    gameSpec.choicesAsItems = true;
    gameSpec.musicDucking = true;
    gameSpec.verbCoinOn = true;
    gameSpec.coinOnRightClick = true;
    gameSpec.coinRoom = "CoinRoom";
    gameSpec.coinFadeMs = 300;
    gameSpec.coinHotspotY = 75;   // 480 / 150 x 75
    gameSpec.coinHotspotX = 100;  // 640 / 200 x 100
    gameSpec.linkWord = "mit dem";
    gameSpec.giveWord = "an";
    gameSpec.defaultActionWord = "Gehe zu";

    const Header h = readHeader(gameSpec);
    ASSERT_EQ(h.result, HeaderResult::Loaded);
    const World& w = *h.world;
    const GameSettings& s = w.settings;

    EXPECT_TRUE(w.textmode.use_bgimage);
    EXPECT_EQ(w.textmode.bgimage, "parchment");
    EXPECT_EQ(w.globals.startCutscene, "intro");
    EXPECT_EQ(w.globals.mainScript, "main loop");
    EXPECT_EQ(w.globals.AnyRoom, "everywhere");
    EXPECT_EQ(s.screenChange, 5);
    EXPECT_EQ(s.actionTextOffset, 33);
    EXPECT_TRUE(s.menuRoomOn);
    EXPECT_EQ(s.menuRoom, "menuroom");
    EXPECT_EQ(s.taskbarHeight, 75);
    EXPECT_EQ(s.taskbarRoom, "barroom");
    EXPECT_EQ(s.taskbarMode, 2);
    EXPECT_TRUE(w.mouse.usewheel);
    EXPECT_EQ(s.menuFadeFrames, 15);
    EXPECT_EQ(s.textSceneFadeFrames, 20);
    EXPECT_EQ(s.menuFrameColour, 0xFF0000u);
    EXPECT_EQ(s.menuBoxColour, 0x00FF00u);
    EXPECT_EQ(s.menuTextColour, 0x123456u);
    EXPECT_EQ(s.OffColor, 0x0000FFu);
    EXPECT_EQ(s.InfoColor, 0x00AA00u);
    EXPECT_EQ(s.choiceRowBackground, 2);
    EXPECT_EQ(s.choiceFrameStyle, 3);
    EXPECT_EQ(s.choiceFrameColour, 0x030201u);
    EXPECT_EQ(s.choiceRowColour, 0x0C0B0Au);
    EXPECT_EQ(s.choiceHighlightColour, 0x0000FFu);
    // The choice text colour is stored as written, unlike the other choice colours above it.
    EXPECT_EQ(s.choiceTextColour, 0x0000FFu);
    EXPECT_TRUE(s.SceneItemStyle);
    EXPECT_TRUE(s.musicDucking);
    EXPECT_TRUE(s.verbCoinOn);
    EXPECT_TRUE(s.coinOnRightClick);
    EXPECT_EQ(s.coinRoom, "CoinRoom") << "the coin room keeps its case";
    EXPECT_EQ(s.coinFadeMs, 300);
    EXPECT_EQ(s.coinHotspotY, 240);
    EXPECT_EQ(s.coinHotspotX, 320);
    EXPECT_EQ(s.linkWord, "mit dem");
    // Each action word is stored twice, as the word itself and as its base, and both start out
    // equal.
    EXPECT_EQ(s.linkWordBase, "mit dem");
    EXPECT_EQ(s.giveWord, "an");
    EXPECT_EQ(s.giveWordBase, "an");
    EXPECT_EQ(s.defaultActionWord, "Gehe zu");
    EXPECT_EQ(s.defaultActionWordBase, "Gehe zu");
}

TEST(Game001Settings, ScreenChangeIsOneCharacter) {
    GameSpec gameSpec;
    gameSpec.screenChange = 12;
    // Just the first character of the line is used, so 12 is read as 1.
    EXPECT_EQ(readHeader(gameSpec).world->settings.screenChange, 1);
}

TEST(Game001Settings, OptionFlags) {
    struct Case {
        std::string flags;  // characters 10 to 20 of the options line
        bool textToggle, itemAtCursor, actionText, taskbar, atTop, countItems, autoTaskbar,
            gamepadMouse;
    };
    // Counting from 1 within this string, a flag is on when its character is '1', and '2' counts
    // as off. Character 10 works the other way round: AutoTaskbar is on when it is '0', and off
    // when it is '1', '2' or absent. That is why the first row, with a '1' in that place, expects
    // everything off.
    const Case cases[] = {
        {"00000000010", false, false, false, false, false, false, false, false},
        {"11111111101", true, true, true, true, true, true, true, true},
        {"00100000010", false, false, true, false, false, false, false, false},
        {"0001000000", false, false, false, true, false, false, true, false},  // short: no 11
        {"1", true, false, false, false, false, false, false, false},  // no character 10: off
        {"22222222222", false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        GameSpec gameSpec;
        // Without a taskbar room TaskbarOn would stay false whatever the flag says.
        gameSpec.taskbarRoom = "bar";
        gameSpec.options.raw = c.flags;
        // The settings are copied out, so they do not depend on the temporary Header, which is
        // gone after this statement.
        const GameSettings s = readHeader(gameSpec).world->settings;
        EXPECT_EQ(s.textToggleInMenu, c.textToggle) << c.flags;
        EXPECT_EQ(s.itemAtCursor, c.itemAtCursor) << c.flags;
        EXPECT_EQ(s.gameHasActionText, c.actionText) << c.flags;
        EXPECT_EQ(s.ActionTextOn, c.actionText) << c.flags;
        EXPECT_EQ(s.TaskbarOn, c.taskbar) << c.flags;
        EXPECT_FALSE(s.textureSmoothing) << c.flags << ": option 5 is always cleared";
        EXPECT_EQ(s.taskbarAtTop, c.atTop) << c.flags;
        EXPECT_EQ(s.CountItems, c.countItems) << c.flags;
        EXPECT_EQ(s.AutoTaskbar, c.autoTaskbar) << c.flags;
        EXPECT_EQ(s.gamepadMouse, c.gamepadMouse) << c.flags;
    }
}

TEST(Game001Settings, Taskbar) {
    struct Case {
        bool atTop;
        int height;
        std::string room;
        bool actionHide;
        int gameHeight;
        int position;
        bool taskbarOn;
        int hideMargin;
    };
    // At the bottom the position equals the taskbar height. At the top it is the game height plus
    // the rest of the screen: 480 + 420 = 900.
    const Case cases[] = {
        {false, 60, "bar", false, 480, 60, true, 20},
        {true, 60, "bar", false, 480, 900, true, 20},  // 480 + (480 - 60)
        {false, 60, "bar", true, 480, 60, true, 0},    // "hide"
        {false, 40, "bar", false, 200, 40, true, 10},  // grid unit at least 10
        {false, 60, "", false, 480, 60, false, 20},    // no taskbar room
    };
    for (const Case& c : cases) {
        GameSpec gameSpec;
        gameSpec.height = c.gameHeight;
        // The option is on in each row, so the last row shows that a missing room alone switches
        // the taskbar off.
        gameSpec.options.taskbar = true;
        gameSpec.options.taskbarAtTop = c.atTop;
        gameSpec.taskbarHeight = c.height;
        gameSpec.taskbarRoom = c.room;
        gameSpec.actionHide = c.actionHide;
        const GameSettings s = readHeader(gameSpec).world->settings;
        const std::string name = "top " + std::to_string(c.atTop) + " room '" + c.room + "'";
        EXPECT_EQ(s.taskbarHeight, c.height) << name;
        EXPECT_EQ(s.taskbarPosition, c.position) << name;
        // The copy holds the height even with the taskbar at the top, where the position is 900
        // and the copy 60.
        EXPECT_EQ(s.taskbarPositionCopy, c.height) << name;
        EXPECT_EQ(s.TaskbarOn, c.taskbarOn) << name;
        EXPECT_TRUE(s.ActionTextOn) << name << ": the action text does not follow the taskbar";
        EXPECT_EQ(s.taskbarHideMargin, c.hideMargin) << name;
        EXPECT_EQ(s.taskbarOffset, 0) << name;
        EXPECT_EQ(s.taskbarScroll, 0) << name;
        EXPECT_TRUE(s.taskbarShown) << name;
    }
}

TEST(Game001Settings, TaskbarHeightIsThreeCharacters) {
    GameSpec gameSpec;
    gameSpec.taskbarHeight = 1234;
    // Three characters of the number are read, so 1234 becomes 123.
    EXPECT_EQ(readHeader(gameSpec).world->settings.taskbarHeight, 123);
}

TEST(Game001Settings, InterfaceModeAndMouseResets) {
    struct Case {
        int mode;
        bool intelligent;
        bool donothing;
    };
    // Mode 1 sets intelligent and mode 2 sets donothing; 0 and 3 set neither, so the two flags are
    // not on together.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}};
    for (const Case& c : cases) {
        GameSpec gameSpec;
        gameSpec.interfaceMode = c.mode;
        std::vector<std::string> lines = game001Lines(gameSpec);
        Header h;
        // This test calls readGame001 itself to get at the world beforehand, so it has to put the
        // game height in by hand before reading.
        h.world->globals.GameHeight = gameSpec.height;
        Rmouse& mouse = h.world->mouse;
        // The mouse fields start with non-zero values, so the zeros expected below can come only
        // from the reader.
        mouse.instmouse = 4;
        mouse.wheelisup = 2;
        mouse.wheelisdown = 3;
        mouse.usewheel = true;
        GameFileReader in("game.001", lines);
        ASSERT_EQ(readGame001(in, *h.world, h.log), HeaderResult::Loaded);
        EXPECT_EQ(mouse.intelligent, c.intelligent) << c.mode;
        EXPECT_EQ(mouse.donothing, c.donothing) << c.mode;
        EXPECT_EQ(mouse.instmouse, 0);
        EXPECT_EQ(mouse.wheelisup, 0);
        EXPECT_EQ(mouse.wheelisdown, 0);
        EXPECT_FALSE(mouse.usewheel) << "the wheel line that follows is 0";
    }
}

TEST(Game001Settings, FadesRoundHalfToEven) {
    struct Case {
        int ms;
        int frames;
    };
    // At 20 ms per frame, 10, 30, 50, 70 and 90 ms are 0.5, 1.5, 2.5, 3.5 and 4.5 frames. They
    // become 0, 2, 2, 4 and 4; rounding halves up would give 1, 2, 3, 4 and 5.
    const Case cases[] = {{0, 0}, {10, 0}, {30, 2}, {50, 2}, {70, 4}, {90, 4}, {1000, 50}};
    for (const Case& c : cases) {
        GameSpec gameSpec;
        gameSpec.menuFadeMs = c.ms;
        gameSpec.textSceneFadeMs = c.ms;
        const GameSettings s = readHeader(gameSpec).world->settings;
        EXPECT_EQ(s.menuFadeFrames, c.frames) << c.ms << " ms";
        EXPECT_EQ(s.textSceneFadeFrames, c.frames) << c.ms << " ms";
    }
}

TEST(Game001Settings, TaskbarTransparency) {
    struct Case {
        int percent;
        uint8_t opacity;
    };
    // 50 and 10 percent land on halves (127.5, 25.5), which round to the even neighbour.
    const Case cases[] = {{0, 255}, {20, 204}, {50, 127}, {10, 229}, {100, 0}};
    for (const Case& c : cases) {
        GameSpec gameSpec;
        gameSpec.taskbarTransparency = c.percent;
        const GameSettings s = readHeader(gameSpec).world->settings;
        EXPECT_EQ(s.taskbarOpacity, c.opacity) << c.percent << "%";
        // The opacity is the top byte over white, so 50 percent gives 0x7FFFFFFF. The cast to 32
        // bits unsigned keeps the shift by 24 from running into a sign bit.
        EXPECT_EQ(s.taskbarColour, (uint32_t{c.opacity} << 24) | 0xFFFFFFu) << c.percent << "%";
    }
}

TEST(Game001Settings, ColourExchange) {
    EXPECT_EQ(exchangeRedBlue(0x112233), 0x332211u);
    EXPECT_EQ(exchangeRedBlue(0x7F123456), 0x563412u) << "the top byte is cleared";
    // With -1 each bit is set, so the swap changes nothing and just the top byte is lost.
    EXPECT_EQ(exchangeRedBlue(-1), 0xFFFFFFu);
    EXPECT_EQ(exchangeRedBlue(0), 0u);
}

TEST(Game001Settings, EmptyInfoColourIsWhite) {
    GameSpec gameSpec;
    // A value other than white in the neighbouring colour shows that the empty line is still
    // counted as a line and that the default goes to the right field.
    gameSpec.offTextColour = 42;
    gameSpec.infoTextColour = std::nullopt;
    const GameSettings s = readHeader(gameSpec).world->settings;
    EXPECT_EQ(s.OffColor, 42u);
    EXPECT_EQ(s.InfoColor, 16777215u);
}

TEST(Game001Settings, CoinFadeBelowTenBecomesForty) {
    struct Case {
        int ms;
        int stored;
    };
    // Values below 10 jump to 40 instead of being raised to 10, and 9 and 10 mark the boundary.
    // This fade is kept in milliseconds, not in frames.
    const Case cases[] = {{5, 40}, {0, 40}, {-20, 40}, {9, 40}, {10, 10}, {250, 250}};
    for (const Case& c : cases) {
        GameSpec gameSpec;
        gameSpec.coinFadeMs = c.ms;
        EXPECT_EQ(readHeader(gameSpec).world->settings.coinFadeMs, c.stored) << c.ms;
    }
}

TEST(Game001Settings, CoinHotSpotRoundsHalfToEven) {
    // 375 / 150 and 500 / 200 are both 2.5 pixels per step.
    struct Case {
        int steps;
        int pixels;
    };
    // One step is 2.5 pixels, so 1, 3 and 5 steps give 2.5, 7.5 and 12.5, rounded to 2, 8 and 12.
    // The negative half -2.5 becomes -2. Equal step sizes on both axes let one expected value
    // serve for both.
    const Case cases[] = {{1, 2}, {3, 8}, {5, 12}, {-1, -2}, {0, 0}};
    for (const Case& c : cases) {
        GameSpec gameSpec;
        gameSpec.width = 500;
        gameSpec.height = 375;
        gameSpec.coinHotspotX = c.steps;
        gameSpec.coinHotspotY = c.steps;
        const GameSettings s = readHeader(gameSpec).world->settings;
        EXPECT_EQ(s.coinHotspotX, c.pixels) << c.steps;
        EXPECT_EQ(s.coinHotspotY, c.pixels) << c.steps;
    }
}

// The spec counts presets and values from 0 and the world from 1, so dspPresets[0].werte[7] ends
// up in dsp[1].werte[8]. The file holds thousandths: 1500 is read as 1.5.
TEST(Game001Settings, SoundEffectPresets) {
    GameSpec gameSpec;
    gameSpec.dspPresets[0].name = "Big Hall";
    gameSpec.dspPresets[0].typ = 2;
    gameSpec.dspPresets[0].werte[0] = 1500;
    gameSpec.dspPresets[0].werte[7] = -250;
    gameSpec.dspPresets[24].name = "Last";
    gameSpec.dspPresets[24].typ = 5;
    gameSpec.dspPresets[24].werte[35] = 3;
    const Header h = readHeader(gameSpec);
    const World& w = *h.world;
    EXPECT_EQ(w.dsp[1].name, "Big Hall");
    EXPECT_EQ(w.dsp[1].typ, 2);
    EXPECT_FLOAT_EQ(w.dsp[1].werte[1], 1.5f);
    // The 36 values stand six to a line, so value 8 is the second on the second line. Six such
    // lines and one for name and type make the seven lines of a preset.
    EXPECT_FLOAT_EQ(w.dsp[1].werte[8], -0.25f) << "line 2, value 2";
    EXPECT_FLOAT_EQ(w.dsp[1].werte[36], 0.0f);
    EXPECT_EQ(w.dsp[25].name, "Last");
    EXPECT_EQ(w.dsp[25].typ, 5);
    EXPECT_FLOAT_EQ(w.dsp[25].werte[36], 0.003f);
    // The link word comes after the presets, so a wrong number of lines read for them would put
    // some other text here.
    EXPECT_EQ(w.settings.linkWord, "with") << "the presets are exactly 25 x 7 lines";
}

TEST(Game001Errors, ConversionErrorNamesFileAndLine) {
    struct Case {
        std::string line;         // the line as the fixture writes it
        std::string replacement;  // what the damaged file has instead
        std::string found;
    };
    // The lines must match what a default GameSpec writes, character for character; a changed
    // default means changing them here as well. For a labelled line the message quotes just the
    // part after the label.
    const Case cases[] = {
        {"20", "twenty", "twenty"},  // action-text offset
        {"Menu border : 16777215", "Menu border : red", "red"},
        {"Taskheight : 60", "Taskheight : x60", "x60"},
    };
    for (const Case& c : cases) {
        GameSpec gameSpec;
        std::vector<std::string> lines = game001Lines(gameSpec);
        // The number is looked up before the line is replaced. It counts from 1, as the error
        // message does, hence the - 1 for the index.
        const size_t number = lineNumberOf(lines, c.line);
        lines[number - 1] = c.replacement;
        try {
            readHeader(gameSpec, lines);
            // Reached only when no exception was thrown. ADD_FAILURE marks the test as failed and
            // lets the remaining cases run.
            ADD_FAILURE() << c.replacement << " was accepted";
        } catch (const GameFileError& e) {
            EXPECT_EQ(std::string(e.what()), "game.001, line " + std::to_string(number) +
                                                 ": expected a whole number, found '" + c.found +
                                                 "'");
        }
    }
}

}  // namespace
}  // namespace qm
