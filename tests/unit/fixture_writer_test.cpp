// The game folder as written to disk: archives, encryption, text encoding,
// font files, and the options that damage a folder on purpose.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/password.h"
#include "game_fixture.h"

namespace qm::fixture {
namespace {

namespace fs = std::filesystem;

// Each test writes a game into its own folder under the system's temporary directory, then reads
// the raw bytes back through file(). SetUp creates nothing itself, so a test has to call writeGame
// before it reads.
class FixtureWriter : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes that run at the same time apart, and the test name
        // does the same for tests within one process.
        root_ = fs::temp_directory_path() /
                ("qm-fixture-" + std::to_string(getpid()) + "-" + info->name());
        // Process ids get reused, so a killed run may have left a folder of this name. remove_all
        // accepts a path that does not exist.
        fs::remove_all(root_);
    }
    // gtest calls this after a failed ASSERT as well, so a failing test does not leave its folder
    // behind.
    void TearDown() override { fs::remove_all(root_); }

    fs::path data() const { return root_ / "data"; }
    std::string file(const std::string& name) const { return readFile(data() / name); }

    fs::path root_;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Decodes a PNG held in memory and converts it to four bytes per pixel, the layout alphaAt relies
// on. A failed decode or conversion gives a null pointer, which callers must check before using
// the surface. The surface has its own pixels, so passing a temporary string is fine.
SurfacePtr loadPng(const std::string& bytes) {
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    // The deleter is a function pointer without a usable default, so it has to be passed along
    // even with a null surface.
    if (loaded == nullptr) return {nullptr, &SDL_FreeSurface};
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return {converted, &SDL_FreeSurface};
}

// Takes a surface from loadPng and coordinates inside it; neither is checked. Rows are stepped by
// pitch, in bytes, because a row may be padded beyond width x 4. In ARGB8888 alpha is the top byte
// of the 32-bit value, so 0x80FFFFFF gives 128.
std::uint8_t alphaAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * 4, 4);
    return static_cast<std::uint8_t>(pixel >> 24);
}

// Splits at CR LF and drops the line ends. A final line end adds no empty entry: "a\r\nb\r\n"
// gives "a" and "b". Empty lines in between are kept, a last line without an ending still counts,
// and empty input gives no lines.
std::vector<std::string> crlfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// True when every CR is followed by LF, every LF follows a CR and the text ends with a line end.
bool onlyCrLf(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The end of the text is tested first, so text[i + 1] is not read for a CR in last place.
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return text.size() >= 2 && text.substr(text.size() - 2) == "\r\n";
}

// game.dat has to open without a password, because the test below takes the password for the media
// archives from its game.005 member.
TEST_F(FixtureWriter, GameDatHoldsTheGameFilesWithoutPassword) {
    struct Case {
        const char* what;
        GameSpec game;
        std::vector<std::string> members;
    };
    const Case cases[] = {
        {"minimal", minimalGame(), {"game.001", "game.002", "game.003", "game.006"}},
        {"demo",
         demoGame(),
         {"game.001", "game.002", "game.003", "game.004", "game.005", "game.006"}},
    };
    for (const Case& c : cases) {
        writeGame(c.game, root_);
        const std::string archive = file("game.dat");
        // The comparison covers the order of the members as well as their names. An optional
        // without a value is unequal to any list, so an unreadable archive fails here too.
        EXPECT_EQ(zipMemberNames(archive), c.members) << c.what;
        for (const std::string& member : c.members) {
            EXPECT_FALSE(zipMemberEncrypted(archive, member)) << c.what << " " << member;
            EXPECT_TRUE(zipMember(archive, member)) << c.what << " " << member;
        }
        for (const char* name : {"game.nfo", "gfx.dat", "sfx.dat", "music.dat", "movie.dat",
                                 "fonts.dat", "font.png", "font.xml", "hole.png"}) {
            EXPECT_TRUE(fs::exists(data() / name)) << c.what << " " << name;
        }
        // This checks that the optional holds a value, which it does for an empty list too. A
        // valid archive with no members therefore passes, and a file that is not an archive does
        // not.
        EXPECT_TRUE(zipMemberNames(file("movie.dat"))) << "an archive without members";
    }
}

// Follows the way a reader has to go: take the first line of game.005, derive the password from it
// with the divisors, then open the media archives with the result. The expected password is
// compared once, and from there on the derived one is used.
TEST_F(FixtureWriter, ProtectedMediaOpenWithThePasswordFromGame005) {
    GameSpec game = minimalGame();
    game.password = "Quillmire-Test-12345";
    game.passwordDivisors = {3, 8, 2, 5};
    game.sounds = {soundFile("beep")};
    // The file name has an upper-case extension on purpose: the table below looks the member up as
    // tune.wav.
    game.music = {soundFile("tune", Tone{}, "tune.WAV")};
    game.movies = {rawFile("film", "film.webm", "not really a film")};
    writeGame(game, root_);

    const std::optional<std::string> game005 = zipMember(file("game.dat"), "game.005");
    ASSERT_TRUE(game005);
    const std::optional<std::string> password =
        derivePassword(crlfLines(*game005).at(0), game.passwordDivisors);
    // Has to be an ASSERT, since the password is dereferenced in the loop below.
    ASSERT_EQ(password, game.password);

    struct Case {
        const char* archive;
        const char* member;
        const char* starts;
    };
    // The starts are format signatures: PNG, RIFF for WAV, and PK for a zip, as font.001 is itself
    // an archive. The escape \x89 ends at the P, which is not a hex digit.
    const Case cases[] = {
        {"gfx.dat", "background.png", "\x89PNG"}, {"sfx.dat", "beep.wav", "RIFF"},
        {"music.dat", "tune.wav", "RIFF"},        {"movie.dat", "film.webm", "not really"},
        {"fonts.dat", "font.001", "PK"},
    };
    for (const Case& c : cases) {
        const std::string archive = file(c.archive);
        EXPECT_TRUE(zipMemberEncrypted(archive, c.member)) << c.archive;
        EXPECT_FALSE(zipMember(archive, c.member)) << c.archive << " opens without password";
        const std::optional<std::string> content = zipMember(archive, c.member, *password);
        ASSERT_TRUE(content) << c.archive;
        // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
        EXPECT_EQ(content->rfind(c.starts, 0), 0u) << c.archive;
    }
    // Fonts are encrypted twice with the same password: font.001 inside fonts.dat, and
    // fontdata.001 inside font.001.
    const std::string inner = *zipMember(file("fonts.dat"), "font.001", *password);
    EXPECT_TRUE(zipMemberEncrypted(inner, "fontdata.001"));
    EXPECT_TRUE(zipMember(inner, "fontdata.001", *password));

    // The same game without a password goes into the same folder. The media must then be
    // unencrypted and game.005 gone, which leaves the four members of the minimal game.
    game.password.clear();
    writeGame(game, root_);
    EXPECT_FALSE(zipMemberEncrypted(file("gfx.dat"), "background.png"));
    EXPECT_EQ(zipMemberNames(file("game.dat"))->size(), 4u) << "no game.005";
}

TEST_F(FixtureWriter, TextsAreWindows1252WithCrLf) {
    GameSpec game = minimalGame();
    game.title = "Café Müller";
    game.width = 800;
    game.height = 600;
    game.cutscenes[0].lines.push_back("textout (t; Grüße)");
    game.looks[0].animations[0].frames[0].skriptzeile = "setnum (n; 1)";
    writeGame(game, root_);

    // The height comes before the width in game.nfo. The two sizes differ so that a swap would
    // show.
    EXPECT_EQ(file("game.nfo"), "Caf\xE9 M\xFCller\r\n600\r\n800\r\n");
    const std::string archive = file("game.dat");
    EXPECT_EQ(crlfLines(*zipMember(archive, "game.001")).at(1), "Caf\xE9 M\xFCller");
    // The literal is split after \xDF because the following "e" is a hex digit and would otherwise
    // become part of the escape.
    EXPECT_NE(zipMember(archive, "game.003")
                  ->find("textout (t; Gr\xFC\xDF"
                         "e)\r\n"),
              std::string::npos);
    // Semicolons separate the fields of a frame line, so the one inside the script is replaced.
    // The semicolon in the cutscene line above stays as it is.
    EXPECT_NE(zipMember(archive, "game.002")->find("\r\n0;0;0;0;setnum (n\xAF 1)\r\n"),
              std::string::npos)
        << "a frame script's \";\" is written as code 175";
    // The names are copied into a local first. Before C++23, looping directly over value() of the
    // returned temporary would leave the loop with a destroyed vector.
    const std::vector<std::string> names = zipMemberNames(archive).value();
    for (const std::string& name : names) {
        const std::string text = *zipMember(archive, name);
        EXPECT_TRUE(onlyCrLf(text)) << name;
    }
}

TEST_F(FixtureWriter, FontArchivesHoldFontdataAndGlyphSheets) {
    GameSpec game = minimalGame();
    FontSpec big;
    big.glyphScale = 3;
    big.patWidth = 12;
    big.patHeight = 18;
    // colCount is the number of cells down a sheet. With 16 cells across, 16 x 14 = 224 glyphs fit
    // on one sheet of 16 x 12 = 192 by 14 x 18 = 252 pixels. The default font has 16 x 8 = 128
    // cells per sheet and so needs two.
    big.colCount = 14;
    big.drawnWidths = false;
    game.fonts = {FontSpec{}, big};
    writeGame(game, root_);

    const std::string fonts = file("fonts.dat");
    EXPECT_EQ(zipMemberNames(fonts), (std::vector<std::string>{"font.001", "font.002"}));
    struct Case {
        const char* archive;
        const char* fontdata;
        std::vector<std::string> sheets;
        int sheetWidth, sheetHeight;
        std::string widthOfA;  // fontdata line of glyph 65
    };
    // With drawnWidths off, the line for a glyph holds just the cell width, here 12.
    const Case cases[] = {
        {"font.001", "fontdata.001", {"font1.pn1", "font1.pn2"}, 160, 96, "8;6"},
        {"font.002", "fontdata.002", {"font2.pn1"}, 192, 252, "12"},
    };
    for (const Case& c : cases) {
        const std::string inner = *zipMember(fonts, c.archive);
        std::vector<std::string> members = {c.fontdata};
        members.insert(members.end(), c.sheets.begin(), c.sheets.end());
        EXPECT_EQ(zipMemberNames(inner), members);
        const std::vector<std::string> fontdata = crlfLines(*zipMember(inner, c.fontdata));
        // Five header lines, the first being the sheet count, come before one line for each code
        // from 32 to 255. Code 65 is therefore at index 5 + 33 = 38. The ASSERT protects the
        // indexing below.
        ASSERT_EQ(fontdata.size(), 5u + 224u) << c.archive;
        EXPECT_EQ(fontdata[0], std::to_string(c.sheets.size()));
        EXPECT_EQ(fontdata[5 + 65 - 32], c.widthOfA);
        for (const std::string& sheet : c.sheets) {
            SurfacePtr picture = loadPng(*zipMember(inner, sheet));
            ASSERT_TRUE(picture) << sheet;
            EXPECT_EQ(picture->w, c.sheetWidth) << sheet;
            EXPECT_EQ(picture->h, c.sheetHeight) << sheet;
        }
    }

    // Glyph cells: "A" (cell 33: column 1, row 2 of 16 x 8) starts one pixel
    // into its cell; " " (cell 0) is empty; code 255 sits in cell 95 of sheet 2.
    const std::string inner = *zipMember(fonts, "font.001");
    SurfacePtr sheet1 = loadPng(*zipMember(inner, "font1.pn1"));
    SurfacePtr sheet2 = loadPng(*zipMember(inner, "font1.pn2"));
    ASSERT_TRUE(sheet1 && sheet2);
    EXPECT_EQ(alphaAt(sheet1.get(), 10 + 1, 24 + 1 + 2 * 2), 255) << "left stroke of A";
    EXPECT_EQ(alphaAt(sheet1.get(), 10, 24 + 1 + 2 * 2), 0) << "the cell's first column is blank";
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(alphaAt(sheet1.get(), x, y), 0) << "space";
    }
    int inked = 0;
    // Code 255 is glyph 223, and 223 - 128 = 95 = 5 x 16 + 15. That is row 5, column 15, so x runs
    // from 150 to 159 and y from 60 to 71.
    for (int y = 5 * 12; y < 6 * 12; ++y) {
        for (int x = 15 * 10; x < 16 * 10; ++x)
            inked += alphaAt(sheet2.get(), x, y) != 0;
    }
    EXPECT_GT(inked, 0) << "code 255 is drawn on sheet 2";
}

TEST_F(FixtureWriter, SystemFontDescribesItsSheet) {
    writeGame(minimalGame(), root_);
    SurfacePtr sheet = loadPng(file("font.png"));
    ASSERT_TRUE(sheet);
    const std::string xml = file("font.xml");
    std::smatch common;
    // The matches point into xml, so the text has to be a named string that outlives them.
    ASSERT_TRUE(std::regex_search(xml, common, std::regex("scaleW=\"(\\d+)\" scaleH=\"(\\d+)\"")));
    EXPECT_EQ(std::stoi(common[1]), sheet->w);
    EXPECT_EQ(std::stoi(common[2]), sheet->h);
    // The pattern expects the attributes in exactly this order, directly after the tag name. A
    // char element written differently would not be found and would show up as a missing id.
    const std::regex charRe(
        "<char id=\"(\\d+)\" x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\"");
    std::set<int> ids;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), charRe);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        ids.insert(std::stoi(m[1]));
        EXPECT_LE(std::stoi(m[2]) + std::stoi(m[4]), sheet->w) << m[1];
        EXPECT_LE(std::stoi(m[3]) + std::stoi(m[5]), sheet->h) << m[1];
    }
    for (int code : {32, 65, 126, 167, 220, 255})
        EXPECT_EQ(ids.count(code), 1u) << code;
    // The set drops duplicates, so this counts distinct codes: 95 is the size of the range 32 to
    // 126, and 96 that of 160 to 255.
    EXPECT_EQ(ids.size(), 95u + 96u);
}

TEST_F(FixtureWriter, FilesCanBeLeftOutReplacedCutOrExtended) {
    GameSpec game = minimalGame();
    // The options take names of files in the folder and names of members of game.dat alike.
    // Replacing a name that is not otherwise written, such as nil.dat, creates that file.
    game.files.omit = {"hole.png", "game.003"};
    game.files.replace = {
        {"gfx.dat", "not an archive"}, {"game.002", "//Bogus\r\n"}, {"nil.dat", "x"}};
    game.files.truncate = {{"font.png", 10}};
    game.files.extraLines = {{"game.006", {"//Unknown header", "line"}}};
    game.files.extraMembers = {{"sfx.dat", {ZipMember{"../escape.wav", "RIFF"}}}};
    game.files.nfoLines = std::vector<std::string>{"Only a title"};
    writeGame(game, root_);

    EXPECT_FALSE(fs::exists(data() / "hole.png"));
    EXPECT_EQ(file("gfx.dat"), "not an archive");
    EXPECT_EQ(file("nil.dat"), "x");
    EXPECT_EQ(fs::file_size(data() / "font.png"), 10u);
    EXPECT_EQ(file("game.nfo"), "Only a title\r\n");
    const std::string archive = file("game.dat");
    EXPECT_EQ(zipMemberNames(archive),
              (std::vector<std::string>{"game.001", "game.002", "game.006"}));
    EXPECT_EQ(zipMember(archive, "game.002"), "//Bogus\r\n");
    const std::vector<std::string> game006 = crlfLines(*zipMember(archive, "game.006"));
    // Extra lines go at the end of the member, so the two added ones are its last two.
    EXPECT_EQ(game006.at(game006.size() - 2), "//Unknown header");
    EXPECT_EQ(zipMemberNames(file("sfx.dat")), std::vector<std::string>{"../escape.wav"});

    // A folder written again loses what the last one had.
    writeGame(minimalGame(), root_);
    EXPECT_FALSE(fs::exists(data() / "nil.dat"));
    EXPECT_TRUE(fs::exists(data() / "hole.png"));
}

// Every name the ready-made games use resolves to something they define, so
// the engine meets no dangling reference when it plays them.
TEST(FixtureSampleGames, NamesResolve) {
    // Names are collected from the whole game first and checked afterwards, so the order of
    // definitions does not matter. The comparison is exact, including case.
    for (const GameSpec& game : {demoGame(), minimalGame()}) {
        SCOPED_TRACE(game.title);
        std::set<std::string> images, sounds, rooms, looks, objects, scripts;
        for (const MediaFile& f : game.images)
            images.insert(f.name);
        for (const MediaFile& f : game.sounds)
            sounds.insert(f.name);
        for (const RoomSpec& r : game.rooms)
            rooms.insert(r.name);
        for (const LookSpec& l : game.looks)
            looks.insert(l.name);
        for (const ObjectSpec& o : game.objects)
            objects.insert(o.name);
        for (const NamedScript& s : game.cutscenes)
            scripts.insert(s.name);

        // An empty image name stands for no image and is allowed.
        auto image = [&](const std::string& name) {
            EXPECT_TRUE(name.empty() || images.count(name)) << "image " << name;
        };
        auto frames = [&](const auto& list) {
            for (const Frame& f : list) {
                image(f.image1);
                image(f.image2);
            }
        };
        for (const CursorSpec& c : game.cursors) {
            for (const std::string& f : c.frames)
                image(f);
        }
        for (const ItemSpec& item : game.items) {
            for (const ItemState& s : item.states) {
                for (const ItemFrame& f : s.frames) {
                    image(f.image1);
                    image(f.image2);
                }
            }
            // Unlike an image or a walk sound, an empty entry in a sound list counts as an error.
            for (const std::string& s : item.sounds)
                EXPECT_TRUE(sounds.count(s)) << s;
        }
        for (const ObjectSpec& o : game.objects) {
            for (const AnimState& s : o.states)
                frames(s.frames);
        }
        for (const LookSpec& l : game.looks) {
            for (const CharAnimation& a : l.animations)
                frames(a.frames);
            EXPECT_TRUE(l.walksound.empty() || sounds.count(l.walksound));
        }
        for (const CharacterSpec& c : game.characters) {
            EXPECT_TRUE(looks.count(c.look)) << c.look;
            EXPECT_TRUE(rooms.count(c.room)) << c.room;
        }
        for (const RoomSpec& r : game.rooms) {
            image(r.mainimage);
            image(r.paraimage);
            for (const RoomObjectSpec& o : r.objects) {
                EXPECT_TRUE(objects.count(o.object)) << o.object;
                for (const std::string& s : o.sounds)
                    EXPECT_TRUE(sounds.count(s)) << s;
            }
        }
        // The start cutscene is required, while the main script and the taskbar room may be empty.
        // The main script is looked up among the cutscenes too.
        EXPECT_TRUE(scripts.count(game.startCutscene));
        EXPECT_TRUE(game.mainScript.empty() || scripts.count(game.mainScript));
        EXPECT_TRUE(game.taskbarRoom.empty() || rooms.count(game.taskbarRoom));
    }
}

}  // namespace
}  // namespace qm::fixture
