// The quillmire-pack program: exit codes, where messages go, and what it writes.

#include <gtest/gtest.h>

#include <filesystem>

#include "pack_support.h"
#include "run_process.h"
#include "temp_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Each test builds a small project in its own temporary folder, runs the packer on it as a
// separate process, and judges the run by its exit code, its two output streams and the files on
// disk. The codes seen here are 0 for success, 1 for a fault in the project or in an option's
// value, and 2 for a command line of the wrong shape. Steps within a test depend on their order,
// because later ones add to or overwrite the same project folder.
test::ProcessResult pack(const std::vector<std::string>& args) {
    return test::runProcess(QM_PACK_BINARY, args);
}

TEST(PackCommandLine, PacksChecksAndReportsFaultsOnStandardError) {
    test::TempDir dir;
    const fs::path project = dir / "project";
    pack::writeProject(project, pack::smallProject());

    const test::ProcessResult checked = pack({"check", project.string()});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    // The one entry beyond the project's own is the project folder itself, so anything written
    // beside it would raise the count.
    EXPECT_EQ(pack::snapshot(dir.path()).size(), pack::snapshot(project).size() + 1)
        << "check writes nothing";

    const test::ProcessResult packed = pack({project.string(), (dir / "out").string()});
    EXPECT_EQ(packed.exitCode, 0) << packed.err;
    EXPECT_TRUE(fs::exists(dir / "out" / "data" / "game.dat"));

    // Only this file is written; the rest of the project stays valid, so the number 3 is the sole
    // fault. It stands on the second line of the text, hence ":2:" below.
    pack::writeProject(project, {{"items/coin.toml", "[[states]]\nframes = [{ image = 3 }]\n"}});
    const test::ProcessResult broken = pack({project.string(), (dir / "other").string()});
    EXPECT_EQ(broken.exitCode, 1);
    // The whole stream is compared, so a second message or a missing final newline would fail too.
    // List positions in the key path count from 1.
    EXPECT_EQ(broken.err, (project / "items" / "coin.toml").string() +
                              ":2: 'states[1].frames[1].image': expected a text in quotes, found a "
                              "whole number\n");
    EXPECT_EQ(broken.out, "");
    EXPECT_FALSE(fs::exists(dir / "other"));
    EXPECT_EQ(pack({"check", project.string()}).exitCode, 1);
}

TEST(PackCommandLine, MediaMadeAtBuildTimeComeFromMediaFolders) {
    test::TempDir dir;
    const fs::path project = dir / "project";
    pack::ProjectFiles files = pack::smallProject();
    // The room now names a sound that no file in the project supplies.
    files["rooms/room.toml"] = "background = \"room\"\nsounds = [\"hello\"]\n";
    pack::writeProject(project, files);
    pack::writeProject(dir / "made", {{"voices/hello.wav", "RIFF"}});

    const test::ProcessResult without = pack({project.string(), (dir / "a").string()});
    EXPECT_EQ(without.exitCode, 1);
    EXPECT_NE(without.err.find("there is no sound \"hello\""), std::string::npos) << without.err;

    const test::ProcessResult with =
        pack({"--media", (dir / "made").string(), project.string(), (dir / "b").string()});
    EXPECT_EQ(with.exitCode, 0) << with.err;
    EXPECT_TRUE(fs::exists(dir / "b" / "data" / "sfx.dat"));

    // The added picture shares its name with one the project already has. A media folder cannot
    // override the project's file: the clash is an error.
    pack::writeProject(dir / "made", {{"images/room.png", "<png 4x4>"}});
    const test::ProcessResult twice =
        pack({"--media", (dir / "made").string(), project.string(), (dir / "c").string()});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_NE(twice.err.find("a second file named \"room\""), std::string::npos) << twice.err;
}

TEST(PackCommandLine, AWrongCommandLineShowsTheUsage) {
    // The first element spells out its type because the bare braces after it give the compiler
    // nothing to deduce the list's type from. The last one is a font command without its output
    // folder.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"only-one"}, {"a", "b", "c"}, {"font", "x.ttf", "12"}}) {
        const test::ProcessResult result = pack(args);
        EXPECT_EQ(result.exitCode, 2) << args.size();
        // Searching backwards from position 0 can match only at position 0, so this asks whether
        // the text begins with the usage.
        EXPECT_EQ(result.err.rfind("usage: quillmire-pack", 0), 0u) << result.err;
    }
    // Help that was asked for is a success and goes to standard output, not to standard error.
    const test::ProcessResult help = pack({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: quillmire-pack", 0), 0u);
}

TEST(PackCommandLine, RendersAFontIntoItsFiles) {
    test::TempDir dir;
    const test::ProcessResult game =
        pack({"font", "--charset", "easteurope", "--number", "3",
              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "18", (dir / "f").string()});
    EXPECT_EQ(game.exitCode, 0) << game.err;
    // The number given is padded to three digits in one file name and bare in the other.
    EXPECT_TRUE(fs::exists(dir / "f" / "fontdata.003"));
    EXPECT_TRUE(fs::exists(dir / "f" / "font3.pn1"));
    const test::ProcessResult system =
        pack({"system-font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "14",
              (dir / "s").string()});
    EXPECT_EQ(system.exitCode, 0) << system.err;
    EXPECT_TRUE(fs::exists(dir / "s" / "font.png"));
    EXPECT_TRUE(fs::exists(dir / "s" / "font.xml"));
    // The number of arguments is right here, so the bad value gives exit code 1 and its own
    // message instead of the usage.
    const test::ProcessResult bad = pack({"font", "--charset", "klingon", "a.ttf", "18", "d"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("unknown charset klingon"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace qm
