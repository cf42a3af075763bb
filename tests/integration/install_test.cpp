#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "game_fixture.h"
#include "run_process.h"
#include "temp_dir.h"

// `cmake --install` of this build into a temporary DESTDIR, as a package build does it: what
// lands where, whether the installed engine runs, and whether the desktop files pass the
// desktop's own validators.
namespace qm {
namespace {
namespace fs = std::filesystem;

const std::string kAppId = QM_APP_ID;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The full path of a program on PATH; empty when it is not installed.
std::string findProgram(const std::string& name) {
    const char* path = getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        fs::path candidate = fs::path(dir) / name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// The value of `key` in the [Desktop Entry] group of a desktop file.
std::string desktopValue(const std::string& entry, const std::string& key) {
    std::stringstream lines(entry);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& file) {
    std::string data = readFile(file);
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(data[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

class Installed : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        destDir_ = std::make_unique<test::TempDir>();
        install_ =
            test::runProcess(QM_CMAKE_COMMAND, {"--install", QM_BUILD_DIR, "--prefix", "/usr"},
                             {"DESTDIR=" + destDir_->path().string()});
    }
    static void TearDownTestSuite() { destDir_.reset(); }

    void SetUp() override { ASSERT_EQ(install_.exitCode, 0) << install_.out << install_.err; }

    static fs::path usr() { return destDir_->path() / "usr"; }

    // Runs a validator on an installed file; skips when the validator is not installed.
    static void validate(const std::string& program, std::vector<std::string> args) {
        std::string path = findProgram(program);
        if (path.empty()) GTEST_SKIP() << program << " is not installed";
        auto r = test::runProcess(path, args);
        EXPECT_EQ(r.exitCode, 0) << program << ":\n" << r.out << r.err;
        for (const char* fault : {"error", "warning", "W:", "E:"}) {
            EXPECT_EQ((r.out + r.err).find(fault), std::string::npos)
                << program << " reports a fault:\n"
                << r.out << r.err;
        }
    }

    static std::unique_ptr<test::TempDir> destDir_;
    static test::ProcessResult install_;
};

std::unique_ptr<test::TempDir> Installed::destDir_;
test::ProcessResult Installed::install_;

// Exactly these files, nothing else: no tests, benchmarks, fuzz programs or libraries.
TEST_F(Installed, InstallsTheProgramsAndTheirDesktopFilesAndNothingElse) {
    std::set<std::string> expected = {
        "usr/bin/quillmire",
        "usr/share/applications/" + kAppId + ".desktop",
        "usr/share/metainfo/" + kAppId + ".metainfo.xml",
        "usr/share/mime/packages/" + kAppId + ".xml",
        "usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
        "usr/share/man/man6/quillmire.6.gz",
        "usr/share/doc/quillmire/copyright",
        "usr/share/doc/quillmire/changelog.gz",
    };
    if (QM_INSTALLS_PNG_ICONS) {
        for (int size : {48, 128, 256}) {
            std::string dir = std::to_string(size) + "x" + std::to_string(size);
            std::string png = "usr/share/icons/hicolor/" + dir + "/apps/" + kAppId + ".png";
            expected.insert(png);
            EXPECT_EQ(pngSize(destDir_->path() / png),
                      std::make_pair(uint32_t(size), uint32_t(size)))
                << png;
        }
    }
    if (QM_INSTALLS_PACK_TOOL) {
        expected.insert("usr/bin/quillmire-pack");
        if (fs::exists(fs::path(QM_BUILD_DIR) / "man" / "quillmire-pack.1.gz"))
            expected.insert("usr/share/man/man1/quillmire-pack.1.gz");
    }

    std::set<std::string> installed;
    for (const auto& entry : fs::recursive_directory_iterator(destDir_->path()))
        if (!entry.is_directory())
            installed.insert(fs::relative(entry.path(), destDir_->path()).string());
    EXPECT_EQ(installed, expected);

    for (const char* program : {"quillmire", "quillmire-pack"}) {
        fs::path file = usr() / "bin" / program;
        if (fs::exists(file)) {
            EXPECT_EQ(access(file.c_str(), X_OK), 0) << file;
        }
    }
}

// The installed engine is a working program of its own (no paths into the build folder), and
// it plays a game handed over as its data/game.nfo, as the desktop's "Open with" does.
TEST_F(Installed, InstalledEngineRunsAGameOpenedThroughItsGameNfo) {
    const std::string engine = (usr() / "bin" / "quillmire").string();
    auto version = test::runProcess(engine, {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "Quillmire Gameengine Version 3.1.2\n");

    test::TempDir home;
    fixture::writeGame(fixture::minimalGame(), home / "moor");
    auto run = test::runProcess(
        engine, {"--headless", "--ticks", "1", (home / "moor/data/game.nfo").string()},
        test::engineEnvironment(home.path().string()));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Game folder: " + (home / "moor").string() + "\n"), std::string::npos)
        << run.out;
}

// The desktop entry, the metainfo, the icon and the MIME type name one another correctly.
TEST_F(Installed, DesktopEntryMetainfoIconAndMimeTypeAgree) {
    const std::string entry = readFile(usr() / "share/applications" / (kAppId + ".desktop"));
    const std::string exec = desktopValue(entry, "Exec");
    EXPECT_EQ(exec, "quillmire %f") << "one local file: the game's game.nfo";
    EXPECT_TRUE(fs::exists(usr() / "bin" / desktopValue(entry, "TryExec")));
    EXPECT_TRUE(fs::exists(usr() / "share/icons/hicolor/scalable/apps" /
                           (desktopValue(entry, "Icon") + ".svg")));

    const std::string mimeType = desktopValue(entry, "MimeType");
    const std::string mimeXml = readFile(usr() / "share/mime/packages" / (kAppId + ".xml"));
    EXPECT_EQ(mimeType, "application/x-quillmire-game;");
    EXPECT_NE(mimeXml.find("<mime-type type=\"application/x-quillmire-game\">"), std::string::npos);

    const std::string metainfo = readFile(usr() / "share/metainfo" / (kAppId + ".metainfo.xml"));
    EXPECT_NE(metainfo.find("<id>" + kAppId + "</id>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"),
              std::string::npos);
    EXPECT_NE(metainfo.find("<mediatype>application/x-quillmire-game</mediatype>"),
              std::string::npos);
}

TEST_F(Installed, DesktopEntryPassesDesktopFileValidate) {
    validate("desktop-file-validate",
             {(usr() / "share/applications" / (kAppId + ".desktop")).string()});
}

// validate-tree checks the metainfo and that the desktop entry it launches is installed beside it.
TEST_F(Installed, MetainfoPassesAppstreamValidateTree) {
    validate("appstreamcli", {"validate-tree", "--no-net", destDir_->path().string()});
}

// The desktop's MIME database gives a file named exactly game.nfo the game's type (a literal
// name, matched before the *.nfo of other .nfo files).
TEST_F(Installed, MimeDatabaseTypesGameNfoOnly) {
    std::string update = findProgram("update-mime-database");
    if (update.empty()) GTEST_SKIP() << "update-mime-database is not installed";
    test::TempDir mime;
    fs::create_directories(mime / "packages");
    fs::copy_file(usr() / "share/mime/packages" / (kAppId + ".xml"), mime / "packages/game.xml");
    auto r = test::runProcess(update, {mime.path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::string globs = readFile(mime / "globs2");
    EXPECT_NE(globs.find("80:application/x-quillmire-game:game.nfo:cs\n"), std::string::npos)
        << globs;
}

// groff's warnings about the installed man pages (unknown macros, bad escapes, lines that do
// not fit) come out on stderr.
TEST_F(Installed, ManPagesFormatWithoutWarnings) {
    if (findProgram("groff").empty()) GTEST_SKIP() << "groff is not installed";
    std::vector<fs::path> pages;
    for (const auto& entry : fs::recursive_directory_iterator(usr() / "share/man"))
        if (entry.is_regular_file()) pages.push_back(entry.path());
    ASSERT_FALSE(pages.empty());
    for (const auto& page : pages) {
        auto r = test::runProcess(
            "/bin/sh",
            {"-c", "gzip -dc \"$1\" | LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou -ww -rLL=80n", "sh",
             page.string()});
        EXPECT_EQ(r.exitCode, 0) << page;
        EXPECT_EQ(r.err, "") << page;
        EXPECT_NE(r.out.find("NAME"), std::string::npos) << page;
    }
}

}  // namespace
}  // namespace qm
