// Broken projects: each kind of fault is reported with its file, its line and what was
// expected, and nothing is written.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>

#include "authoring/pack.h"
#include "authoring/project_error.h"
#include "pack_support.h"
#include "temp_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// A table of faults drives most of the checks: each row is laid over a valid small project, packed
// in process, and the error thrown is compared with the file, line and message the row names. The
// tests after it look at the output folder instead: a failed pack must leave it alone, a repack
// must replace it whole, and a folder with foreign files must be refused. Every test works in its
// own temporary folder, so the rows do not depend on one another.
struct BrokenProject {
    // Becomes the test's name through caseName, so two rows must still differ after their
    // punctuation and spaces have turned into underscores.
    const char* what;
    pack::ProjectFiles change;  // files replaced or added; an empty content removes the file
    const char* file;           // relative to the project
    // Lines count from 1 within the content given in the change.
    int line;                   // 0: the fault concerns the whole file
    // Looked up as a substring, so it should hold the words that tell this fault from others.
    const char* message;        // a part of the message
};

const BrokenProject kBrokenProjects[] = {
    {"a TOML syntax error",
     {{"game.toml", "title = \"Small\nstart = \"start\"\n"}},
     "game.toml",
     1,
     "string"},
    {"a missing required key",
     {{"game.toml", "start = \"start\"\n\n[[fonts]]\nname = \"Pixel\"\n"}},
     "game.toml",
     1,
     "'title' is missing"},
    {"a value of the wrong type",
     {{"rooms/room.toml", "background = \"room\"\nwalkmap = 5\n"}},
     "rooms/room.toml",
     2,
     "'walkmap': expected a text"},
    {"an unknown (misspelt) key",
     {{"objects/box.toml",
       "width = 20\nheigth = 20\n[[states]]\nframes = [{ image = \"box\" }]\n"}},
     "objects/box.toml",
     2,
     "unknown key 'heigth'"},
    {"a number out of range",
     {{"rooms/room.toml",
       "background = \"room\"\n[[objects]]\nname = \"box\"\nobject = \"box\"\nstate = 11\n"}},
     "rooms/room.toml",
     5,
     "'objects[1].state': expected a whole number from 1 to 10, found 11"},
    {"a word that is not one of the choices",
     {{"characters/player.toml", "look = \"figure\"\nroom = \"room\"\ndirection = \"north\"\n"}},
     "characters/player.toml",
     3,
     "expected one of \"down\", \"up\", \"right\" or \"left\""},
    {"a room object of an unknown object definition",
     {{"rooms/room.toml",
       "background = \"room\"\n[[objects]]\nname = \"box\"\nobject = \"crate\"\n"}},
     "rooms/room.toml",
     4,
     "no object definition \"crate\""},
    {"a frame of an unknown image",
     {{"objects/box.toml",
       "width = 20\nheight = 20\n[[states]]\nframes = [{ image = \"boxx\" }]\n"}},
     "objects/box.toml",
     4,
     "no image \"boxx\""},
    {"a character of an unknown look",
     {{"characters/player.toml", "look = \"nobody\"\nroom = \"room\"\n"}},
     "characters/player.toml",
     1,
     "no look \"nobody\""},
    {"an unknown start script",
     {{"game.toml", "title = \"Small\"\nstart = \"begin\"\n[[fonts]]\nname = \"Pixel\"\n"}},
     "game.toml",
     2,
     "no named script \"begin\""},
    {"a script line that would start a block",
     {{"scripts/start.script", "setfocus (player)\n// loads the room\nloadroom (room)\n"}},
     "scripts/start.script",
     2,
     "may not begin with \"//\""},
    {"a walkmap mask that is no PNG",
     {{"rooms/room.walk.png", "not a picture"}},
     "rooms/room.toml",
     2,
     "expected a PNG picture"},
    {"a language text before its section",
     {{"languages/other.txt", "Gehe\n[commands]\n"}},
     "languages/other.txt",
     1,
     "expected a section line"},
    {"a password that cannot be written",
     {{"game.toml",
       "title = \"Small\"\nstart = \"start\"\npassword = \"short\"\n[[fonts]]\nname = \"P\"\n"}},
     "game.toml",
     3,
     "expected 20 plain ASCII characters"},
    {"two media files of one name",
     {{"images/box.bmp", "<png 4x4>"}},
     "images/box.png",
     0,
     "a second file named \"box\""},
    {"a font file FreeType cannot read",
     {{"game.toml",
       "title = \"Small\"\nstart = \"start\"\n[[fonts]]\nname = \"F\"\nfile = "
       "\"images/box.png\"\n"}},
     "game.toml",
     5,
     "not a font FreeType can read"},
    {"a notice that would replace a game file",
     {{"game.toml",
       "title = \"Small\"\nstart = \"start\"\n[[fonts]]\nname = \"P\"\n"
       "[notices]\n\"gfx.dat\" = \"images/box.png\"\n"}},
     "game.toml",
     5,
     "\"gfx.dat\" is not a free file name"},
    {"two rooms whose names differ only in case",
     {{"rooms/Room.toml", "background = \"room\"\n"}},
     "rooms/room.toml",
     0,
     "names the same element as"},
    {"script text the code page cannot hold",
     {{"scripts/start.script", "setfocus (player)\nspeech (player; \xd0\x9f\xd1\x80\xd0\xb8)\n"}},
     "scripts/start.script",
     2,
     "whose characters the code page WINDOWS-1252 has"},
    {"a setting the code page cannot hold",
     {{"game.toml",
       "title = \"Small\"\nstart = \"start\"\n[[fonts]]\nname = \"P\"\n"
       "[interface]\nlink_word = \"\xd1\x81\"\n"}},
     "game.toml",
     6,
     "holds characters that the code page WINDOWS-1252 lacks"},
    {"no game.toml", {{"game.toml", ""}}, "game.toml", 0, "is missing"},
};

class PackErrors : public testing::TestWithParam<BrokenProject> {};

TEST_P(PackErrors, NameTheFileTheLineAndWhatWasExpected) {
    const BrokenProject& c = GetParam();
    test::TempDir dir;
    const fs::path project = dir / "project";
    // Starting from a valid project makes the row's change the only possible cause of the error.
    pack::ProjectFiles files = pack::smallProject();
    for (const auto& [name, content] : c.change) {
        // Empty content stands for removal, so a row cannot ask for a file that exists but is
        // empty. The row without game.toml relies on this.
        if (content.empty()) {
            files.erase(name);
        } else {
            files[name] = content;
        }
    }
    pack::writeProject(project, files);
    const fs::path out = dir / "out";

    // Holds a copy of the error so that the checks can run after the handler. An exception of
    // another type is not caught here and fails the test through GoogleTest.
    std::optional<authoring::ProjectError> error;
    try {
        authoring::packProject(project, out);
    } catch (const authoring::ProjectError& e) {
        error = e;
    }
    // Must stop the test: the lines below dereference the optional, which is empty if packing
    // succeeded.
    ASSERT_TRUE(error) << c.what << ": no error";
    EXPECT_EQ(error->file(), project / c.file) << c.what << ": " << error->what();
    EXPECT_EQ(error->line(), c.line) << c.what << ": " << error->what();
    EXPECT_NE(error->message().find(c.message), std::string::npos)
        << c.what << ": " << error->what();
    const std::string where = (project / c.file).string() +
                              (c.line > 0 ? ":" + std::to_string(c.line) : std::string()) + ": ";
    EXPECT_EQ(std::string(error->what()).rfind(where, 0), 0u) << error->what();
    EXPECT_FALSE(fs::exists(out)) << c.what << ": nothing is written";
    // The extra entry is the project folder itself.
    EXPECT_EQ(pack::snapshot(dir.path()).size(), pack::snapshot(project).size() + 1)
        << c.what << ": no temporary folder is left beside OUT_DIR";
}

// Each case is named after what is broken: "a_number_out_of_range".
std::string caseName(const testing::TestParamInfo<BrokenProject>& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "no game.toml"
    // becomes "no_game_toml". The cast is needed because std::isalnum is undefined for negative
    // values, which a plain char can hold.
    for (const char c : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// A new row in the table becomes a test of its own with no other change.
INSTANTIATE_TEST_SUITE_P(Table, PackErrors, testing::ValuesIn(kBrokenProjects), caseName);

TEST(PackOutput, AFailedPackLeavesAnExistingGameFolderAsItWas) {
    test::TempDir dir;
    const fs::path project = dir / "project";
    const fs::path out = dir / "out";
    pack::writeProject(project, pack::smallProject());
    authoring::packProject(project, out);
    const auto before = pack::snapshot(out);
    // Without this, two empty snapshots would compare equal and the test would prove nothing.
    ASSERT_TRUE(before.count("data/game.dat"));

    pack::writeProject(project, {{"rooms/room.toml", "background = 7\n"}});
    EXPECT_THROW(authoring::packProject(project, out), authoring::ProjectError);
    // Snapshots hold contents as well as names, so a file rewritten with other bytes would show.
    EXPECT_EQ(pack::snapshot(out), before);
}

TEST(PackOutput, ARepackReplacesTheGameFolderWhole) {
    test::TempDir dir;
    const fs::path project = dir / "project";
    const fs::path out = dir / "out";
    pack::writeProject(project, pack::smallProject());
    authoring::packProject(project, out);
    // Plants a file that no pack produces. If the new output were merged into the old folder, it
    // would survive.
    pack::writeProject(out / "data", {{"stale.txt", "from an earlier build"}});
    // Replaces game.toml alone; the other project files stay from the first write, and the second
    // pack needs them.
    pack::writeProject(project, {{"game.toml",
                                  "title = \"Renamed\"\nstart = \"start\"\n"
                                  "languages = [\"other\"]\n[[fonts]]\nname = \"Pixel\"\n"}});
    authoring::packProject(project, out);
    const auto after = pack::snapshot(out);
    EXPECT_FALSE(after.count("data/stale.txt"));
    // The title is the first line of game.nfo, ended by a carriage return and a newline.
    EXPECT_EQ(after.at("data/game.nfo").rfind("Renamed\r\n", 0), 0u);
    // The 2 stands for the entries of the two folders themselves. A temporary or set-aside copy
    // left next to them would raise the count.
    EXPECT_EQ(pack::snapshot(dir.path()).size(),
              pack::snapshot(project).size() + pack::snapshot(out).size() + 2)
        << "only the project and OUT_DIR remain";
}

TEST(PackOutput, AFolderHoldingOtherFilesIsNotReplaced) {
    test::TempDir dir;
    const fs::path project = dir / "project";
    const fs::path out = dir / "home";
    pack::writeProject(project, pack::smallProject());
    // Used here merely to write a file: the folder holds something other than a packed game.
    pack::writeProject(out, {{"notes.txt", "mine"}});
    const auto before = pack::snapshot(out);
    // The project is valid, so the refusal can come only from what the output folder holds.
    EXPECT_THROW(authoring::packProject(project, out), std::runtime_error);
    EXPECT_EQ(pack::snapshot(out), before);
}

}  // namespace
}  // namespace qm
