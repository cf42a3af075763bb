// The game file texts the fixture writes must sit exactly where the engine's
// readers look: fixed line offsets, fixed character positions and fixed block
// sizes. These tests read the texts the way the readers do.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/password.h"
#include "game_fixture.h"

namespace qm::fixture {
namespace {

// 1-based line n.
const std::string& lineAt(const std::vector<std::string>& lines, int n) {
    return lines.at(static_cast<std::size_t>(n - 1));
}

// Characters a.. (length 0) or characters a, length, 1-based.
std::string chars(const std::string& text, int a, int length = 0) {
    // A start past the end gives an empty text, where substr would throw for a start beyond the
    // size. As length 0 stands for the rest of the line, no caller can ask for zero characters.
    if (static_cast<std::size_t>(a - 1) >= text.size()) return {};
    return length == 0 ? text.substr(a - 1) : text.substr(a - 1, length);
}

std::vector<std::string> fields(const std::string& text) {
    // Starting with one empty field means that an empty text gives one field and a closing
    // semicolon gives an empty last one: "a;b;" becomes a, b and an empty text. Field n of a line
    // is index n - 1 here.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

int lineOf(const std::vector<std::string>& lines, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start of a line, which makes this
    // a prefix test. The first match wins, and a prefix also fits longer names: //Object door fits
    // //Object door2 as well, so the order of the blocks matters to callers.
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin()) + 1;
}

TEST(FixtureGame001, SettingsSitAtTheReadersLinesAndCharacters) {
    GameSpec gameSpec;
    FontSpec second;
    second.name = "Second";
    second.charset = 1;
    second.fadeMs = 100;
    second.spacing = 2;
    gameSpec.fonts.push_back(second);
    gameSpec.dialogueBackgroundOn = true;
    gameSpec.dialogueBackground = "tbg";
    gameSpec.startCutscene = "Intro";
    gameSpec.mainScript = "Main";
    gameSpec.anyRoom = "Anyroom";
    gameSpec.screenChange = 5;
    gameSpec.options.itemAtCursor = false;
    gameSpec.options.actionText = false;
    gameSpec.options.taskbar = true;
    gameSpec.options.taskbarAtTop = true;
    gameSpec.options.countItems = true;
    gameSpec.options.autoTaskbar = true;
    gameSpec.options.gamepadMouse = true;
    gameSpec.actionTextOffset = 33;
    gameSpec.menuRoomOn = true;
    gameSpec.menuRoom = "Menu";
    gameSpec.taskbarHeight = 75;
    gameSpec.taskbarRoom = "Bar";
    gameSpec.taskbarMode = 2;
    gameSpec.actionHide = true;
    gameSpec.interfaceMode = 1;
    gameSpec.mouseWheel = true;
    gameSpec.menuFadeMs = 300;
    gameSpec.textSceneFadeMs = 400;
    gameSpec.taskbarTransparency = 50;
    gameSpec.menuFrameColour = 255;
    gameSpec.menuBoxColour = 65280;
    gameSpec.menuTextColour = 16711680;
    gameSpec.offTextColour = 123;
    // A colour that is not set is written as an empty field, which is why the line expected below
    // ends as "123;" with nothing after the semicolon.
    gameSpec.infoTextColour = std::nullopt;
    gameSpec.choiceRowBackground = 2;
    gameSpec.choiceFrameStyle = 3;
    gameSpec.choiceFrameColour = 11;
    gameSpec.choiceRowColour = 12;
    gameSpec.choiceHighlightColour = 13;
    gameSpec.choiceTextColour = 14;
    gameSpec.choicesAsItems = true;
    gameSpec.musicDucking = true;
    gameSpec.verbCoinOn = true;
    gameSpec.coinOnRightClick = true;
    gameSpec.coinRoom = "Coin";
    gameSpec.coinFadeMs = 5;
    gameSpec.coinHotspotY = 75;
    gameSpec.coinHotspotX = 100;
    // Presets 0 and 24 are the first and last, and index 35 is the last number of a preset, so
    // both ends of the preset block are checked.
    gameSpec.dspPresets[0] = {"Reverb", 3, {1000, 2000}};
    gameSpec.dspPresets[24].name = "Last";
    gameSpec.dspPresets[24].werte[35] = 500;
    gameSpec.linkWord = "mit";
    gameSpec.giveWord = "an";
    gameSpec.defaultActionWord = "Gehe zu";
    gameSpec.booleans = {{"dooropen", false}, {"lit", true}};
    gameSpec.commands = {{"look", "Look at"}};
    gameSpec.images = {rawFile("bg", "C:\\art\\BG.PNG", "x")};
    gameSpec.movies = {rawFile("intro", "intro.webm", "x"), rawFile("outro", "outro.avi", "x")};

    const std::vector<std::string> lines = game001Lines(gameSpec);
    EXPECT_EQ(lineAt(lines, 1), "3.6");
    const std::vector<std::string> font2 = fields(lineAt(lines, 6));
    ASSERT_GE(font2.size(), 10u);
    EXPECT_EQ(font2[5], "1") << "charset is field 6";
    EXPECT_EQ(font2[8], "100") << "fade is field 9";
    EXPECT_EQ(font2[9], "2") << "spacing is field 10";

    const int g = lineOf(lines, "GameFont");
    ASSERT_EQ(g, 7) << "the font list ends after the two font lines";
    const int p = g + 44 + 25 * 7;
    struct Case {
        int line;
        int from;
        int length;  // 0: to the end of the line
        std::string expected;
    };
    // A setting that shares its line with a label starts at a fixed character behind it, as Intro
    // does at character 15; the others fill their line from character 1. A switch on a line of its
    // own is written as -1 when it is on.
    const Case cases[] = {
        {g + 8, 1, 0, "-1"},
        {g + 9, 1, 0, "tbg"},
        {g + 10, 15, 0, "Intro"},
        {g + 11, 1, 0, "Main"},
        {g + 12, 1, 0, "Anyroom"},
        {g + 13, 16, 1, "5"},
        {g + 14, 10, 11, "10010110001"},  // option 10 is written "0" when on
        {g + 15, 1, 0, "33"},
        {g + 16, 1, 0, "-1"},
        {g + 17, 1, 0, "Menu"},
        {g + 18, 14, 3, "75"},
        {g + 19, 12, 0, "Bar"},
        {g + 20, 13, 1, "2"},
        {g + 22, 1, 0, "-1"},
        {g + 23, 1, 0, "300"},
        {g + 24, 1, 0, "400"},
        {g + 25, 1, 0, "50"},
        {g + 27, 15, 0, "255"},
        {g + 28, 19, 0, "65280"},
        {g + 29, 13, 0, "16711680"},
        {g + 30, 16, 0, "123;"},
        {g + 31, 1, 0, "2"},
        {g + 32, 1, 0, "3"},
        {g + 33, 1, 0, "11"},
        {g + 34, 1, 0, "12"},
        {g + 35, 1, 0, "13"},
        {g + 36, 1, 0, "14"},
        {g + 37, 1, 0, "-1"},
        {g + 38, 1, 0, "-1"},
        {g + 39, 1, 0, "-1"},
        {g + 40, 1, 0, "-1"},
        {g + 41, 1, 0, "Coin"},
        {g + 42, 1, 0, "5"},
        {g + 43, 1, 0, "75"},
        {g + 44, 1, 0, "100"},
        {g + 46, 1, 0, "1000;2000;0;0;0;0"},
        {g + 45 + 24 * 7 + 6, 1, 0, "0;0;0;0;0;500"},
        {p + 1, 12, 0, "mit"},
        {p + 2, 12, 0, "an"},
        {p + 3, 12, 0, "Gehe zu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chars(lineAt(lines, c.line), c.from, c.length), c.expected)
            << "line G+" << c.line - g;
    }
    // Checked by field, since here the semicolons and not character positions tell the values
    // apart.
    const std::vector<std::string> actions = fields(lineAt(lines, g + 21));
    ASSERT_GE(actions.size(), 3u);
    EXPECT_EQ(actions[1], "hide");
    EXPECT_EQ(actions[2], "1");
    EXPECT_EQ(fields(lineAt(lines, g + 45))[2], "Reverb") << "preset name is field 3";
    EXPECT_EQ(fields(lineAt(lines, g + 45))[3], "3") << "preset type is field 4";
    EXPECT_EQ(fields(lineAt(lines, g + 45 + 24 * 7))[2], "Last");

    const std::vector<std::string> tail(lines.begin() + p + 4, lines.end());
    const std::vector<std::string> expectedTail = {
        "dooropen0",   "lit-1",      "Commands :", "look",  "Look at",
        "Mediapool :", "Gamepool :", "Images :",   "bg",    "C:\\art\\BG.PNG",
        "Sounds :",    "Music :",    "Movie :",    "intro", "intro.webm",
        "outro",       "outro.avi"};
    EXPECT_EQ(tail, expectedTail);
}

// Two room objects share one object definition, and the second room has no objects, so blocks with
// and without room objects both occur. It is returned by value, so a test can change its copy
// freely.
GameSpec elementsSpec() {
    GameSpec gameSpec;
    gameSpec.items = {makeItem("key", "key")};
    gameSpec.objects = {makeObject("door", "door", 10, 20)};
    gameSpec.looks = {makeLook("hero", "hero", 20, 40)};
    gameSpec.characters = {CharacterSpec{.name = "bob", .look = "hero", .room = "hall"}};
    RoomSpec hall = makeRoom("hall");
    hall.objects = {RoomObjectSpec{.name = "door", .object = "door"},
                    RoomObjectSpec{.name = "door2", .object = "door"}};
    gameSpec.rooms = {hall, makeRoom("empty")};
    return gameSpec;
}

TEST(FixtureGame002, BlocksHaveTheReadersFixedLineCounts) {
    const std::vector<std::string> lines = game002Lines(elementsSpec());
    // Headers in file order, with the number of lines up to the next header.
    const std::vector<std::pair<std::string, int>> expected = {
        {"//Item key", kItemBlockLines},
        {"//Object door", kObjectBlockLines},
        {"//Character hero", kLookBlockLines},
        {"//Rcharacter bob", kCharacterBlockLines},
        {"//Room hall", kRoomBlockLines},
        {";;Roomobject door", kRoomObjectBlockLines},
        {";;Roomobject door2", kRoomObjectBlockLines},
        {"//Room empty", kRoomBlockLines},
    };
    // The walk below only shows that the text agrees with the constants. These numbers fix the
    // constants themselves, for example 11 + 36 * 95 = 3431 lines for a look.
    EXPECT_EQ(kItemBlockLines, 261);
    EXPECT_EQ(kObjectBlockLines, 914);
    EXPECT_EQ(kLookBlockLines, 11 + 36 * 95);

    // Counts from 0, unlike lineAt. The size of one block leads to the header of the next, so a
    // wrong line count shows up at the block after it. A room's size leaves out its room objects,
    // which are blocks of their own.
    std::size_t at = 2 + 10 * kCursorBlockLines;  // two unused lines, ten cursors
    for (const auto& [header, size] : expected) {
        ASSERT_LT(at, lines.size());
        EXPECT_EQ(lines[at], header);
        at += static_cast<std::size_t>(size);
    }
    EXPECT_EQ(at, lines.size()) << "the last room ends the file";
}

TEST(FixtureGame002, FrameLinesHideSemicolonsAndLeaveEmptyFramesEmpty) {
    GameSpec gameSpec = elementsSpec();
    // A semicolon inside a name or script would be read as the end of the field, so the written
    // line has to hold another character in its place. Index 1 is the second frame; the first
    // keeps what makeItem gave it.
    gameSpec.items[0].states[0].frames[1] = {"a", "b;c"};
    gameSpec.objects[0].states[0].frames[1] = {"i1", "i2", 1, 2, 3, 4, "setnum (n; 1)"};
    const std::vector<std::string> lines = game002Lines(gameSpec);
    // Kept apart from the texts around it, because in one literal the c that follows would be
    // taken as another hex digit of the escape.
    const std::string macron = "\xC2\xAF";  // code 175 of windows-1252, as UTF-8

    const int item = lineOf(lines, "//Item key");
    EXPECT_EQ(lineAt(lines, item + 1), "key;");
    EXPECT_EQ(lineAt(lines, item + 2), "a;b" + macron + "c");
    EXPECT_EQ(lineAt(lines, item + 3), ";") << "an empty item frame";
    // Empty frames are written too, one line each, so this value stays 26 lines below the header
    // however many frames are filled.
    EXPECT_EQ(lineAt(lines, item + 26), "5") << "state 1 animspeed after 25 frames";

    const int object = lineOf(lines, "//Object door");
    EXPECT_EQ(lineAt(lines, object + 1), "10");
    EXPECT_EQ(lineAt(lines, object + 2), "20");
    EXPECT_EQ(lineAt(lines, object + 3), "0");
    // An object frame takes three lines, and the first begins at line object + 4, after three
    // single values. Frame 2 is therefore lines object + 7 to object + 9. The iterators start at
    // object + 6 because object counts from 1 and begin() from 0.
    const std::vector<std::string> frame2(lines.begin() + object + 6, lines.begin() + object + 9);
    EXPECT_EQ(frame2, (std::vector<std::string>{"i1", "i2", "1;2;3;4;setnum (n" + macron + " 1)"}));
    const std::vector<std::string> frame3(lines.begin() + object + 9, lines.begin() + object + 12);
    EXPECT_EQ(frame3, (std::vector<std::string>{"", "", "0;0;0;0;"}));
}

TEST(FixtureGame002, RoomLinesAndWalkmapCellsColumnByColumn) {
    struct Case {
        bool fine;
        std::size_t length;
        std::size_t secondColumn;  // index of cell (2, 1)'s pair
    };
    // A cell takes two characters. The coarse map has 96 columns of 48 cells, 9216 characters,
    // with column 2 starting at index 96. The fine map has twice as many cells each way, 36864
    // characters, with column 2 at index 192.
    for (const Case& c : {Case{false, 96 * 48 * 2, 48 * 2}, Case{true, 192 * 96 * 2, 96 * 2}}) {
        GameSpec gameSpec;
        RoomSpec room = makeRoom("hall", "bg");
        room.light = {10, 20, 30};
        room.walkmap = Walkmap(c.fine);
        room.walkmap.at(2, 1).blocked = true;
        room.walkmap.at(1, 2).blocked = true;
        // Only this list says that the cell has a script; the walkmap text must still show it, as
        // the second digit of the cell's pair.
        room.cellScripts = {CellScript{.x = 2, .y = 1, .lines = {"wait (1)"}}};
        gameSpec.rooms = {room};
        const std::vector<std::string> lines = game002Lines(gameSpec);
        const int header = lineOf(lines, "//Room hall");
        EXPECT_EQ(lineAt(lines, header + 1), "640") << "width 0 means the game's width";
        EXPECT_EQ(lineAt(lines, header + 8), "bg");
        EXPECT_EQ(lineAt(lines, header + 10), c.fine ? "-1" : "0") << "doppelwalkmap";
        EXPECT_EQ(lineAt(lines, header + 11), "30;20;10") << "blue; green; red";
        EXPECT_EQ(lineAt(lines, header + 20), "0;0") << "FX shape 2 starts inactive";
        EXPECT_EQ(lineAt(lines, header + 27), "210;100;310;100;210;200;210;200");
        const std::string& walkmap = lineAt(lines, header + 38);
        // A wrong length has to end the test here, as substr throws when its start lies past the
        // end.
        ASSERT_EQ(walkmap.size(), c.length);
        // The first two pairs are 00 for cell (1, 1) and 10 for cell (1, 2) below it. Written row
        // by row, the second pair would be cell (2, 1) and read 11.
        EXPECT_EQ(walkmap.substr(0, 4), "0010") << "cell (1, 2) blocked";
        EXPECT_EQ(walkmap.substr(c.secondColumn, 2), "11") << "cell (2, 1) blocked with a script";
        // One digit comes from cell (1, 2) and two from cell (2, 1), so a fourth would be a mark
        // on a cell that was never set.
        EXPECT_EQ(std::count(walkmap.begin(), walkmap.end(), '1'), 3);
    }
}

TEST(FixtureGame003, HeadersAndBodiesInTheReadersForms) {
    GameSpec gameSpec = elementsSpec();
    gameSpec.rooms[0].script = {"on (enter) { wait (1) }"};
    gameSpec.rooms[0].objects[0].script = {"on (click) { wait (1) }"};
    // Cell headers have two forms: two digits for each coordinate, or a # and three digits for
    // each. Column 2, row 20 gives 0220. Cell (5, 7) would fit the short form but asks for the
    // long one and gives #005007.
    gameSpec.rooms[0].cellScripts = {
        CellScript{.x = 2, .y = 20, .lines = {"a()"}},
        CellScript{.x = 5, .y = 7, .lines = {"b()"}, .header = CellScript::Header::ThreeDigit}};
    // The fine map is needed for cell (150, 90) to exist, as the coarse one ends at column 96 and
    // row 48. A column of 150 does not fit two digits, so the long header appears without being
    // asked for.
    gameSpec.rooms[1].walkmap = Walkmap(true);
    gameSpec.rooms[1].cellScripts = {CellScript{.x = 150, .y = 90, .lines = {"c()"}}};
    // Cutscenes of the same name are not merged: both keep a header and a body of their own, in
    // game.003 and in game.006.
    gameSpec.cutscenes = {{"intro", {"wait (1)"}, {"bang"}}, {"intro", {"wait (2)"}, {}}};
    gameSpec.items[0].sounds = {"clink"};
    gameSpec.characters[0].script = {"on (look) { wait (1) }"};

    const std::vector<std::string> expected003 = {
        "0",
        "0",  // unused
        "//Room hall",
        "on (enter) { wait (1) }",
        "//Object door;hall",
        "on (click) { wait (1) }",
        "//Object door2;hall",
        "//Walkmap 0220hall",
        "a()",
        "//Walkmap #005007hall",
        "b()",
        "//Room empty",
        "//Walkmap #150090empty",
        "c()",
        "//Cutscene intro",
        "wait (1)",
        "//Cutscene intro",
        "wait (2)",
        "//Item key",
        "//Character bob",
        "on (look) { wait (1) }",
    };
    EXPECT_EQ(game003Lines(gameSpec), expected003);

    // The elements come in the same order as in game.003, but the bodies are sound names, and the
    // two opening lines and the walkmap headers are absent. An element without sounds still has
    // its header.
    const std::vector<std::string> expected006 = {
        "//Room hall",      "//Object door;hall", "//Object door2;hall",
        "//Room empty",     "//Cutscene intro",   "bang",
        "//Cutscene intro", "//Item key",         "clink",
        "//Character bob",
    };
    EXPECT_EQ(game006Lines(gameSpec), expected006);
}

TEST(FixtureGame004And005, LanguagesAndPassword) {
    GameSpec gameSpec;
    // Without a base language and a password both texts are empty, and gameFileLines has no entry
    // at all for game.004 instead of an empty one.
    EXPECT_TRUE(game004Lines(gameSpec).empty());
    EXPECT_TRUE(game005Lines(gameSpec).empty());
    EXPECT_EQ(gameFileLines(gameSpec).count("game.004"), 0u);

    LanguageTexts base;
    // The empty second entry is a text like the first and must give a line of its own. Dropping it
    // would shift the texts after it.
    base.lists[0] = {"Hello", ""};
    base.lists[8] = {"Look at"};
    LanguageTexts german;
    german.name = "Deutsch";
    german.lists[0] = {"Hallo", ""};
    german.lists[8] = {"Schau an"};
    gameSpec.baseLanguage = base;
    gameSpec.languages = {german};
    std::vector<std::string> expected = {"0", "Hello", ""};
    // A separator stands before each list but the first, so the nine lists of a language take
    // eight. With lists 1 to 7 empty, all eight follow one another between the texts of list 0 and
    // list 8. The next language opens with a separator that has its name joined on.
    for (int i = 0; i < 7; ++i)
        expected.push_back("*/*");
    expected.push_back("*/*");
    expected.push_back("Look at");
    expected.push_back("*/*Deutsch");
    expected.push_back("Hallo");
    expected.push_back("");
    for (int i = 0; i < 8; ++i)
        expected.push_back("*/*");
    expected.push_back("Schau an");
    EXPECT_EQ(game004Lines(gameSpec), expected);

    gameSpec.password = "Quillmire-Test-12345";
    // The line has to be written with these divisors, since it is turned back with them below.
    // Only that way back is checked, not the line's own text, and the same line read with the
    // default divisors must give something else.
    gameSpec.passwordDivisors = {7, 3, 2, 1};
    const std::vector<std::string> line = game005Lines(gameSpec);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(derivePassword(line[0], gameSpec.passwordDivisors), gameSpec.password);
    EXPECT_NE(derivePassword(line[0]), gameSpec.password) << "the default divisors differ";

    // Five characters are refused with an exception, so no line comes back for such a password.
    gameSpec.password = "short";
    EXPECT_THROW(game005Lines(gameSpec), std::invalid_argument);
}

}  // namespace
}  // namespace qm::fixture
