// The game header reader: the font list, boolean variables, interface commands, media lists,
// their table limits and sections whose closing label never comes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game001_read_header.h"

namespace qm {
namespace {

using fixture::FontSpec;
using fixture::game001Lines;
using fixture::GameSpec;
using fixture::MediaFile;
using fixture::rawFile;

using test::Header;
using test::readHeader;

// Inserts `extra` before the first line equal to `label`.
void insertBefore(std::vector<std::string>& lines, const std::string& label,
                  const std::vector<std::string>& extra) {
    // The whole line must equal the label. A failed assertion leaves just this helper, and the
    // calling test goes on with `lines` unchanged. Without it, a missing label would put `extra`
    // at the end of the file, in some other section.
    auto it = std::find(lines.begin(), lines.end(), label);
    ASSERT_NE(it, lines.end()) << label;
    lines.insert(it, extra.begin(), extra.end());
}

MediaFile media(const std::string& name, const std::string& fileName) {
    return rawFile(name, fileName, "x");
}

TEST(Game001Fonts, FieldsOfEachFontLine) {
    GameSpec gameSpec;
    gameSpec.fonts = {
        FontSpec{.charset = 1, .fadeMs = 50, .spacing = 3},
        FontSpec{.charset = 9, .fadeMs = 70, .spacing = -1},
        FontSpec{.charset = 10, .fadeMs = 0},                  // 10 and more fall back to 0
        FontSpec{.rawLine = "Bare;12;0;0;0;;16777215;0;30;"},  // empty charset and spacing
    };
    const Header h = readHeader(gameSpec);
    const World& w = *h.world;
    struct Expected {
        int charset;
        std::string charsetname;
        int fading;
        int spacing;
    };
    // The fading values fit fadeMs / 20 with halves going to the even number: 50 gives 2.5 and so
    // 2, 70 gives 3.5 and so 4, and the 30 in the raw line gives 1.5 and so 2. Cutting off the
    // fraction would give 3 for 70 and 1 for 30.
    const Expected expected[] = {
        {1, "easteurope", 2, 3},
        {9, "japanese", 4, -1},
        {0, "westerneurope", 0, 0},
        {0, "westerneurope", 2, 0},
    };
    for (int n = 1; n <= 4; ++n) {
        const Rfont& font = w.fonts[n];
        const Expected& e = expected[n - 1];
        EXPECT_EQ(font.charset, e.charset) << "font " << n;
        EXPECT_EQ(font.charsetname, e.charsetname) << "font " << n;
        EXPECT_EQ(font.fading, e.fading) << "font " << n;
        EXPECT_EQ(font.spacing, e.spacing) << "font " << n;
        // all_of is also true for an empty range, so this checks the values in images but not how
        // many there are.
        EXPECT_TRUE(
            std::all_of(font.images.begin(), font.images.end(), [](int32_t i) { return i == -1; }))
            << "font " << n;
    }
    EXPECT_EQ(w.fonts.extent(), 4);
}

TEST(Game001Fonts, MoreThanAHundredFontsAreSkipped) {
    GameSpec gameSpec;
    gameSpec.fonts.assign(101, FontSpec{.charset = 2});
    // Fonts 100 and 101 differ so that the test can tell a dropped font 101 from one written over
    // the last slot, where font 100 would show charset 4.
    gameSpec.fonts[99].charset = 3;   // font 100
    gameSpec.fonts[100].charset = 4;  // font 101
    gameSpec.startCutscene = "intro";
    const Header h = readHeader(gameSpec);
    ASSERT_EQ(h.result, HeaderResult::Loaded);
    EXPECT_EQ(h.world->fonts.extent(), kMaxFonts);
    EXPECT_EQ(h.world->fonts[100].charset, 3);
    EXPECT_EQ(h.world->globals.startCutscene, "intro") << "the settings after the list still fit";
}

TEST(Game001Booleans, NameAndStartValueFromTheLineEnd) {
    GameSpec gameSpec;
    // The name x1 ends in a digit of its own, which must not be taken for the value: it stays
    // whole and false.
    gameSpec.booleans = {{"DoorOpen", true}, {"lamp", false}, {"x1", false}};
    std::vector<std::string> lines = game001Lines(gameSpec);
    // A line ending in "1" without the minus loses two characters like a true one.
    insertBefore(lines, "Commands :", {"Switch1", "-1", ""});
    const Header h = readHeader(gameSpec, lines);
    const World& w = *h.world;
    struct Expected {
        std::string name;
        bool checked;
    };
    // Entries 4 to 6 are the inserted lines. "Switch1" is true and loses its last two characters,
    // which leaves "switc"; "-1" loses all it has. The empty line still takes up an entry, with an
    // empty name and the value true.
    const Expected expected[] = {
        {"dooropen", true}, {"lamp", false}, {"x1", false}, {"switc", true}, {"", true}, {"", true},
    };
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(w.gamebools[i].name, expected[i - 1].name) << "boolean " << i;
        EXPECT_EQ(w.gamebools[i].checked, expected[i - 1].checked) << "boolean " << i;
    }
}

TEST(Game001Booleans, MoreThanTheTableHoldsAreSkipped) {
    GameSpec gameSpec;
    // Writes 1002 booleans for 1000 places, the even ones true. If b1001 replaced the last entry,
    // both its name and its false value would show.
    for (int i = 1; i <= kMaxGameBools + 2; ++i)
        gameSpec.booleans.push_back({"b" + std::to_string(i), i % 2 == 0});
    gameSpec.commands = {{"look", "Look at"}};
    const Header h = readHeader(gameSpec);
    const World& w = *h.world;
    EXPECT_EQ(w.gamebools.extent(), kMaxGameBools);
    EXPECT_EQ(w.gamebools[kMaxGameBools].name, "b1000");
    EXPECT_TRUE(w.gamebools[kMaxGameBools].checked);
    EXPECT_EQ(w.actionCommands[1].name, "look") << "the commands after the excess still read";
}

TEST(Game001Commands, NameLowerCasedTextKeptTwice) {
    GameSpec gameSpec;
    gameSpec.commands = {{"Look", "Look at"}, {"USE", "Use"}};
    const Header h = readHeader(gameSpec);
    const World& w = *h.world;
    EXPECT_EQ(w.actionCommands[1].name, "look");
    EXPECT_EQ(w.actionCommands[1].text, "Look at");
    EXPECT_EQ(w.actionCommands[1].baseText, "Look at");
    EXPECT_EQ(w.actionCommands[2].name, "use");
    EXPECT_EQ(w.actionCommands[2].text, "Use");
    // A slot that was not filled has an empty name; the test of the missing labels counts commands
    // by that.
    EXPECT_TRUE(w.actionCommands[3].name.empty());
}

TEST(Game001Commands, MoreThanTwentyAreSkipped) {
    GameSpec gameSpec;
    // 23 commands for 20 slots: cmd21 to cmd23 must leave slot 20 as it is.
    for (int i = 1; i <= kMaxActionCommands + 3; ++i)
        gameSpec.commands.push_back({"cmd" + std::to_string(i), "Text " + std::to_string(i)});
    gameSpec.images = {media("bg", "bg.png")};
    const Header h = readHeader(gameSpec);
    const World& w = *h.world;
    EXPECT_EQ(w.actionCommands[kMaxActionCommands].name, "cmd20");
    EXPECT_EQ(w.actionCommands[kMaxActionCommands].text, "Text 20");
    EXPECT_EQ(w.images.count(), 1) << "the pairs past the limit are read and dropped";
    EXPECT_EQ(w.images[1].name, "bg");
}

TEST(Game001Media, NamesAndExtensions) {
    GameSpec gameSpec;
    gameSpec.images = {media("Hero", "C:\\Art\\Hero.PNG"), media("bg", "bg.jpeg")};
    gameSpec.sounds = {media("Step", "step.WAV")};
    gameSpec.music = {media("theme", "theme.ogg"), media("tune", "tune.xm")};
    gameSpec.movies = {media("intro", "intro.MPEG"), media("outro", "outro.avi"),
                       media("clip", "c.webm"), media("odd", "ab")};
    std::vector<std::string> lines = game001Lines(gameSpec);
    // The editor's pools: skipped, even when they look like media pairs.
    insertBefore(lines, "Gamepool :", {"pooled", "pooled.png"});
    // Labels of later sections inside the skipped Gamepool section. The skipping must go on until
    // "Images :" and not stop at just any known label.
    insertBefore(lines, "Images :", {"Sounds :", "Movie :"});
    const Header h = readHeader(gameSpec, lines);
    ASSERT_EQ(h.result, HeaderResult::Loaded);
    const World& w = *h.world;

    struct Expected {
        const Rmediaspeicher& list;
        int index;
        std::string name;
        std::string endung;
    };
    // Names keep their case, endings are lower-cased. For images, sounds and music the ending is
    // the last three characters, whatever they are: "bg.jpeg" gives "peg" and "tune.xm" gives
    // ".xm". Movies can have four letters, so "intro.MPEG" gives "mpeg", while "outro.avi" gives
    // "avi" without the dot.
    const Expected expected[] = {
        {w.images, 1, "Hero", "png"},  {w.images, 2, "bg", "peg"},
        {w.sounds, 1, "Step", "wav"},  {w.music, 1, "theme", "ogg"},
        {w.music, 2, "tune", ".xm"},   {w.movies, 1, "intro", "mpeg"},
        {w.movies, 2, "outro", "avi"}, {w.movies, 3, "clip", "webm"},
        {w.movies, 4, "odd", "ab"},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(e.list[e.index].name, e.name) << e.name;
        EXPECT_EQ(e.list[e.index].endung, e.endung) << e.name;
    }
    // A third image would mean that the inserted pool pair was taken for media.
    EXPECT_EQ(w.images.count(), 2);
    EXPECT_EQ(w.sounds.count(), 1);
    EXPECT_EQ(w.music.count(), 2);
    EXPECT_EQ(w.movies.count(), 4);
    EXPECT_EQ(w.settings.musicCount, 2);
    EXPECT_TRUE(h.atEnd);
}

TEST(Game001Media, ListsStopAtTheirLimit) {
    GameSpec gameSpec;
    // 15001 tracks for 15000 slots; musicCount must follow the number stored, not the number of
    // pairs in the file.
    for (int i = 1; i <= kMaxMediaEntries + 1; ++i)
        gameSpec.music.push_back(media("m" + std::to_string(i), "m.ogg"));
    gameSpec.movies = {media("intro", "intro.avi")};
    const Header h = readHeader(gameSpec);
    const World& w = *h.world;
    EXPECT_EQ(w.music.count(), kMaxMediaEntries);
    EXPECT_EQ(w.music[kMaxMediaEntries].name, "m15000");
    EXPECT_EQ(w.settings.musicCount, kMaxMediaEntries);
    EXPECT_EQ(w.movies[1].name, "intro") << "the pair past the limit is read and dropped";
}

TEST(Game001Sections, MissingLabelConsumesTheRestOfTheFile) {
    GameSpec gameSpec;
    gameSpec.booleans = {{"lit", true}};
    gameSpec.commands = {{"look", "Look at"}};
    gameSpec.images = {media("bg", "bg.png")};
    gameSpec.sounds = {media("step", "step.wav")};
    gameSpec.movies = {media("intro", "intro.avi")};
    struct Case {
        std::string label;
        int bools;
        int commands;
        int images;
        int sounds;
    };
    // Without "Commands :" the 14 lines after "lit" become booleans too, labels included, which
    // makes 15. Without "Mediapool :" 13 lines follow "Commands :": six full pairs and a seventh
    // with a name alone. Without "Gamepool :" or "Images :" a skipped section runs to the end and
    // no media is left.
    const Case cases[] = {
        // bools: "lit", then every later line; commands: pairs up to the end.
        {"Commands :", 15, 0, 0, 0}, {"Mediapool :", 1, 7, 0, 0}, {"Gamepool :", 1, 1, 0, 0},
        {"Images :", 1, 1, 0, 0},    {"Sounds :", 1, 1, 4, 0},    {"Music :", 1, 1, 1, 3},
        {"Movie :", 1, 1, 1, 1},
    };
    // Without "Sounds :" the images are bg, step, "Music :" paired with "Movie :", and intro, so
    // 4. Without "Music :" the sounds are step, "Movie :" paired with "intro", and "intro.avi"
    // alone, so 3.
    for (const Case& c : cases) {
        std::vector<std::string> lines = game001Lines(gameSpec);
        // The label has to be among the lines, because erasing at end() is undefined.
        lines.erase(std::find(lines.begin(), lines.end(), c.label));
        const Header h = readHeader(gameSpec, lines);
        EXPECT_EQ(h.result, HeaderResult::Loaded) << c.label;
        EXPECT_TRUE(h.atEnd) << c.label;
        const World& w = *h.world;
        EXPECT_EQ(w.gamebools.extent(), c.bools) << c.label;
        int commands = 0;
        for (const TActionCommand& command : w.actionCommands)
            commands += command.name.empty() ? 0 : 1;
        EXPECT_EQ(commands, c.commands) << c.label;
        EXPECT_EQ(w.images.count(), c.images) << c.label;
        EXPECT_EQ(w.sounds.count(), c.sounds) << c.label;
    }
}

TEST(Game001Sections, MissingFontListEndIsAnErrorNotAHang) {
    GameSpec gameSpec;
    std::vector<std::string> lines = game001Lines(gameSpec);
    // "GameFont" closes the font list. The sections in the test above accept the end of the file
    // as their end, but this list must find its label, and the reader throws when the lines run
    // out.
    lines.erase(std::find(lines.begin(), lines.end(), "GameFont"));
    EXPECT_THROW(readHeader(gameSpec, lines), GameFileError);
}

}  // namespace
}  // namespace qm
