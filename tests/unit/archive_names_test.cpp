#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/archive.h"
#include "data/archive_names.h"
#include "temp_dir.h"
#include "util/console_log.h"
#include "zip_writer.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> filesIn(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

int refusedLines(const ConsoleLog& log) {
    return static_cast<int>(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [](const std::string& line) { return line.starts_with("\xC2\xA6Refused"); }));
}

TEST(ArchiveNames, HostileMembersAreRefusedLoggedAndNeverWritten) {
    test::TempDir dir;
    const std::string absolute = (dir.path() / "absolute.txt").string();
    const std::string hostile[] = {
        "../evil.txt",
        "../../evil.txt",
        "work/../../evil.txt",
        absolute,
        "C:evil.txt",
        "C:\\evil.txt",
        "..\\evil.txt",
        "\\evil.txt",
        "\\\\server\\share\\evil.txt",
        "sub/inner.txt",
        "dir/",
        "",
        ".",
        "..",
        ". .",
        std::string("evil\0/../../x.txt", 17),
    };
    for (const std::string& name : hostile) {
        SCOPED_TRACE("member \"" + name + "\"");
        fs::remove_all(dir / "nest");
        fs::remove(absolute);
        fs::path archiveFile = dir / "nest" / "game.dat";
        fs::path work = dir / "nest" / "a" / "work";
        fs::create_directories(archiveFile.parent_path());
        fixture::writeZip(archiveFile, {{"before.txt", "1"}, {name, "EVIL"}, {"after.txt", "2"}});

        Archive archive;
        ConsoleLog log;
        archive.setArchive(archiveFile);
        archive.setBaseFolder(work);
        archive.addFileSpec("*.*");
        EXPECT_EQ(archive.extract(log), 2);

        EXPECT_EQ(filesIn(dir.path()),
                  (std::vector<std::string>{"nest/a/work/after.txt", "nest/a/work/before.txt",
                                            "nest/game.dat"}));
        EXPECT_EQ(refusedLines(log), 1);
    }
}

TEST(ArchiveNames, PlainFileNamesAreSafe) {
    for (std::string_view name :
         {"room.png", "README", ".hidden", "a..b", "x.", "b\xC3\xA4r.ogg", "with blank.wav"}) {
        EXPECT_TRUE(isSafeMemberName(name)) << name;
    }
}

TEST(ArchiveNames, FileSpecMatching) {
    struct Case {
        const char* pattern;
        const char* member;
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "game.001", true},
        {"*.*", "noext", true},
        {"room.png", "room.png", true},
        {"ROOM.PNG", "room.png", true},
        {"room.png", "room.pngx", false},
        {"room.png", "Xroom.png", false},
        {"*.png", "a.png", true},
        {"*.png", "a.png.bak", false},
        {"font.00?", "font.001", true},
        {"font.00?", "font.0012", false},
        {"*a*b*c", "xaxbxbxc", true},
        {"*a*b*c", "xaxbxbxd", false},
        // A pattern name is not a mask: "." and other bytes compare literally.
        {"game.001", "gameX001", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileSpecMatches(c.pattern, c.member), c.matches)
            << c.pattern << " vs " << c.member;
    }
}

}  // namespace
}  // namespace qm
