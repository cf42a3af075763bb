/*
 * Checks the text form of a save: slot file names, the exact lines formatSave writes, and how
 * parseSave reads or refuses them. richSave supplies one filled-in SaveGame; the SaveText fixture
 * formats it into lines, which a test may edit before parse joins them and reads them back.
 * Several tests compare lines letter for letter, so a changed value in richSave has to be carried
 * into the expected strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/folders.h"
#include "save/save_format.h"
#include "save/save_paths.h"
#include "world/walkmap.h"

namespace qm {
namespace {

// The last line gets its line end too; without it parseSave takes the file as cut in the middle of
// a line.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A save with something in every line group.
SaveGame richSave() {
    SaveGame s;
    SaveHeader& h = s.header;
    h.focus = "player";
    h.previousFocus = "guard";
    h.room = 2;
    h.musicVolume = 800;
    h.inventoryPos = 3;
    h.font = 2;
    h.screenChange = 4;
    h.textOn = false;
    h.textSpeed = 2;
    h.offColour = 16777215;
    h.taskbarOn = true;
    h.timers = {{"setnum (a; 1)", 7}, {"function (tick)", 120}};
    h.inTextScene = true;
    h.textSceneLevel = 2;
    h.textScene = "talk";
    h.shared[0] = {{"coin", 3}, {"key", 1}};
    h.shared[4] = {{"map", 1}};

    SavedRows rows{"talk", {}};
    // -1 marks a row that was never shown. Only level index 1 gets real values below, so the save
    // holds both an untouched level and a used one.
    for (auto& level : rows.values)
        level.fill(-1);
    rows.values[1] = {1, 0, 1, -1, -1, -1, -1, -1, -1};
    s.rows = {rows};
    s.booleans = {{"dooropen", true}, {"lamp", false}};
    s.variables = {{"score", false, "", 10, 0.0}, {"name", true, "Ann Lee", 0, 2.5}};
    s.functions = {{"patrol", -1}};
    SavedText text{5, {}};
    text.text.name = "title";
    text.text.realtext = "[score] points";
    text.text.showntext = "10 points";
    text.text.zeigen = true;
    text.text.pos = {12, 30};
    text.text.sollpos = {100, 30};
    text.text.fontnum = 2;
    text.text.farbe = 255;
    text.text.binded = 1;
    text.text.bindtext = "hall";
    text.text.align = 2;
    text.text.movespeed = 1.5;
    s.texts = {text};
    s.items = {{"coin", 2}};
    SavedRoom room{"hall", {10, 0}, {20, 0}, {200, 180, 160}, Rgb{100, 90, 80}, {}};
    // Two single blocked cells, key 0 and column 192 of row 96, so the map has rows with a mix of
    // cells as well as free rows.
    room.blocked.set(0);
    room.blocked.set(Walkmap::cellKey(192, 96));
    s.rooms = {room};
    SavedObject object{"hall",
                       "door",
                       3,
                       -1,
                       TPoint{300, 120},
                       TPoint2{280, 120},
                       Rgb{255, 128, 0},
                       Rgb{255, 255, 255},
                       2.25,
                       128,
                       255,
                       {}};
    object.queue = {4, 5, 255, 255, 255, 255, 255, 255, 255, 255};
    s.objects = {object};
    SavedGroup group{3, "lamps", {}};
    // First and last place of the group, with empty names between them that have to keep their
    // places through the file.
    group.objs[0] = "lamp1";
    group.objs[19] = "lamp2";
    s.groups = {group};
    SavedCharacter c;
    c.instance = "guard";
    c.iswhere = "cellar";
    c.x = 310.5;
    c.y = 360;
    c.walkto = {31, 36};
    c.lookto = 999;
    c.startdirection = 2;
    c.aktion = 2;
    c.lightist = {255, 200, 100};
    c.lightsoll = {255, 255, 255};
    c.usefont = 2;
    c.charzoom = 90;
    c.alphaist = 128;
    c.alphasoll = 128;
    c.islinked = true;
    c.linkedto = "player";
    c.linkx = -20;
    c.linky = 5;
    c.inventoryPos = 2;
    c.inventories[1] = {{"sword", 1}, {"apple", 4}};
    s.characters = {c};
    // Default values are enough here: the optional has to be set for the group to count as
    // present.
    s.particles = SavedParticles{};
    SavedEffects e;
    e.flip = true;
    e.slowMotion = true;
    e.slowMotionValue = 120;
    e.timerSpeed = 23.5;
    e.warpspeedValue = 75;
    s.effects = e;
    s.darkAndZoom = SavedZoom{true, true, {320, 240, 150, 120}};
    s.lightning.emplace();
    (*s.lightning)[3].on = true;
    (*s.lightning)[3].x1 = 12.5;
    s.language = 1;
    s.runSpeed = 2.5;
    s.interfaceMode = "int";
    s.offAlign = "left";
    s.offRelative = false;
    return s;
}

// The lines of a complete save, and the same file read back.
struct SaveText : testing::Test {
    // Made anew for each test, so a test may change the lines freely. A test that changes the
    // SaveGame itself has to format it again before calling parse.
    std::vector<std::string> lines = formatSave(richSave());

    SaveParse parse() const { return parseSave(joined(lines)); }
    std::size_t indexOf(const std::string& prefix) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return i;
        ADD_FAILURE() << "no line " << prefix;
        return 0;
    }
};

TEST(SaveSlots, SlotFileNames) {
    // One digit gets two zeros in front and a longer number gets one, so 100 becomes 0100 and not
    // 100. A negative slot has no name.
    const std::vector<std::pair<int, std::string>> cases = {
        {7, "save.007"}, {12, "save.012"}, {0, "save.000"}, {100, "save.0100"}, {-1, ""}};
    for (const auto& [slot, name] : cases)
        EXPECT_EQ(slotFileName(slot), name) << slot;
    Folders folders;
    folders.user = "/u";
    folders.work = "/w";
    EXPECT_EQ(slotFile(folders, 7), std::filesystem::path("/u/saves/save.007"));
    // Slot 99 is the restart point: it lies in the work folder under its own name, not among the
    // numbered saves.
    EXPECT_EQ(slotFile(folders, 99), std::filesystem::path("/w/restart.sav"));
}

TEST_F(SaveText, ReadsBackWhatItWrote) {
    const SaveParse read = parse();
    ASSERT_TRUE(read.save) << read.error;
    // Compares the text of both saves, not their fields. A field that formatSave leaves out would
    // go unnoticed here, which is why other tests check single lines.
    EXPECT_EQ(formatSave(*read.save), lines);
}

TEST_F(SaveText, HeaderAndLinesHaveTheirFixedForm) {
    // The header has no tags, so a line's meaning rests on its place alone. True is written as -1
    // and false as 0. Timers take two lines each, command then countdown, and "end" closes their
    // list because its length is not written.
    const std::vector<std::string> head(lines.begin(), lines.begin() + 18);
    EXPECT_EQ(head, (std::vector<std::string>{"player", "guard", "2;800;3", "2", "4", "0", "2",
                                              "16777215", "-1", "0", "setnum (a; 1)", "7",
                                              "function (tick)", "120", "end", "-1", "2", "talk"}));
    EXPECT_EQ(lines[indexOf("i;score")], "i;score;10;no;;0");
    // Unlike the header, this record writes booleans as yes and no. The name comes last, after the
    // target position, alignment and speed.
    EXPECT_EQ(lines[indexOf("z;")],
              "z;5;yes;[score] points;10 points;12;30;2;255;1;hall;100;30;no;2;1.5;title");
    EXPECT_EQ(lines[indexOf("o;")],
              "o;hall;door;3;-1;300;120;280;120;255;128;0;255;255;255;2.25;128;255");
    EXPECT_EQ(lines[indexOf("o;") + 1], "4;5;255;255;255;255;255;255;255;255;");
    const std::size_t t = indexOf("t;talk");
    // The level index 0 was filled with -1, and a single 2 stands for its nine rows. Index 1 has
    // values, so its rows are written one by one.
    EXPECT_EQ(lines[t + 1], "2") << "an unseen level";
    EXPECT_EQ(lines[t + 2], "1;0;1;-1;-1;-1;-1;-1;-1;");
    EXPECT_EQ(lines.back(), "4;left;0");
}

TEST_F(SaveText, AFullyBlockedWalkmapIs96Twos) {
    SaveGame save = richSave();
    save.rooms[0].blocked.set();
    lines = formatSave(save);
    // The map has 96 rows of 192 cells, and a 2 stands for a whole blocked row.
    EXPECT_EQ(lines[indexOf("r;hall") + 1], std::string(96, '2'));
    const SaveParse read = parse();
    ASSERT_TRUE(read.save) << read.error;
    EXPECT_TRUE(read.save->rooms[0].blocked.all());

    // A row with one free cell is written cell by cell.
    save.rooms[0].blocked.reset(Walkmap::cellKey(5, 1));
    lines = formatSave(save);
    const std::string map = lines[indexOf("r;hall") + 1];
    // Row 1 now needs its 192 cells, while the other 95 rows stay at one character each: 287 in
    // total. Columns count from 1, so freeing column 5 puts the 0 at the fifth character.
    EXPECT_EQ(map.size(), 192u + 95u);
    EXPECT_EQ(map.substr(0, 6), "111101");
}

TEST_F(SaveText, ReadingFollowsTheFieldRules) {
    // The "i" example, a text record with empty fields, reals with a decimal comma, an object
    // line without its optional fields and a character without its zoom.
    lines[indexOf("i;score")] = "i;score;10;no;;0";
    // Empty are the binding, its text, both target coordinates, the speed and the name; the 7 is
    // an alignment outside the known ones.
    lines[indexOf("z;")] = "z;5;yes;hello;hello;12;30;2;255;;;;;no;7;;";
    // The queue line below stays in place, so the shortened line still has the follower that
    // belongs to it.
    lines[indexOf("o;")] = "o;hall;door;3;-1";
    std::string& c = lines[indexOf("c;guard")];
    c.replace(c.find("310.5"), 5, "310,5");
    c.replace(c.find(";90;"), 4, ";;");
    // Has to come after the last use of c, since inserting into the vector invalidates references
    // to its elements. The unknown line must be skipped without an error.
    lines.insert(lines.begin() + static_cast<long>(indexOf("l;")), "q;unknown tag");

    const SaveParse read = parse();
    ASSERT_TRUE(read.save) << read.error;
    const SaveGame& s = *read.save;
    const Rgameint& score = s.variables[0];
    EXPECT_EQ(score.name, "score");
    EXPECT_EQ(score.wert, 10);
    EXPECT_FALSE(score.isstring);
    const RTextline& t = s.texts[0].text;
    EXPECT_EQ(t.binded, 0);
    EXPECT_EQ(t.sollpos, (TPoint{12, 30})) << "an empty target is the position";
    EXPECT_EQ(t.align, 0) << "an unknown alignment";
    EXPECT_EQ(t.name, "5") << "an empty name is the slot number";
    EXPECT_FALSE(s.objects[0].position);
    EXPECT_FALSE(s.objects[0].alphaist);
    EXPECT_DOUBLE_EQ(s.characters[0].x, 310.5);
    EXPECT_FALSE(s.characters[0].charzoom);
}

TEST_F(SaveText, DamagedFilesAreRefusedWithTheReason) {
    const std::string whole = joined(lines);
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    std::string badNumber = whole;
    // Replaces the eight characters of the item line, turning its count from 2 into x.
    badNumber.replace(badNumber.find("m;coin;2"), 8, "m;coin;x");
    std::string badMap = whole;
    // Finds the end of the room line and steps over its two line end characters, which lands on
    // the first character of the map.
    badMap.replace(badMap.find("\r\n", badMap.find("r;hall")) + 2, 1, "7");
    // The cuts depend on exact offsets. Taking off 3 characters removes the last line end and the
    // digit before it. Adding 2 keeps the line end before the "l" line, so the text stops cleanly
    // but lacks that group. Adding 6 keeps the whole "talk" line, the last one of the text scene
    // in the header.
    const std::vector<Case> cases = {
        {"empty", "", "empty"},
        {"cut in a line", whole.substr(0, whole.size() - 3), "middle of a line"},
        {"cut at a line end", whole.substr(0, whole.find("\r\nl;") + 2), "\"l\" line"},
        {"cut in the header", whole.substr(0, whole.find("talk\r\n") + 6), "ends early"},
        {"garbage", "\x01\x02garbage\r\n", "line"},
        {"a bad number", badNumber, "is not a whole number"},
        {"a bad walkmap", badMap, "walkmap"},
    };
    for (const Case& c : cases) {
        const SaveParse read = parseSave(c.text);
        EXPECT_FALSE(read.save) << c.what;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    }
}

}  // namespace
}  // namespace qm
