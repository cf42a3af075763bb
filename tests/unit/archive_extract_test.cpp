/*
 * Tests how archive members are listed, selected and extracted, using small zip files written for
 * each case. An Archive keeps its archive path, base folder, file specs, password and overwrite
 * setting between calls, so a test sets what it needs before extract and can rely on the rest
 * staying. Results are judged by the files left in the work folder, or by the texts filled in when
 * members are kept in memory. Members that are damaged or cannot be decrypted must leave what was
 * there before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/archive.h"
#include "data/archive_selection.h"
#include "temp_dir.h"
#include "util/console_log.h"
#include "zip_writer.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using fixture::writeZip;

// A file that cannot be opened reads as an empty string, so tests that expect an empty file check
// that it exists as well.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The files below `root`, as sorted relative paths.
std::vector<std::string> filesIn(const fs::path& root) {
    std::vector<std::string> files;
    // A missing folder counts as one without files; the iterator would throw on it.
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).string());
    }
    // Directory order is unspecified, so the names are sorted to be comparable. Capitals come
    // first by byte value: "README" stands before "empty.txt".
    std::sort(files.begin(), files.end());
    return files;
}

void extractAll(Archive& archive, const fs::path& file, const fs::path& folder, ConsoleLog& log) {
    archive.setArchive(file);
    archive.setBaseFolder(folder);
    // The specs outlive an extraction, so those of an earlier call are dropped before the pattern
    // is added. The result of setArchive is not looked at here.
    archive.clearFileSpecs();
    archive.addFileSpec("*.*");
    archive.extract(log);
}

class ArchiveExtract : public ::testing::Test {
  protected:
    test::TempDir dir;
    fs::path work = dir / "work";
    Archive archive;
    ConsoleLog log;
};

TEST_F(ArchiveExtract, ListsMembersInDirectoryOrder) {
    // The third name holds the single byte E4, which is not valid UTF-8; the fourth is already
    // UTF-8.
    writeZip(dir / "game.dat", {{"game.001", "a"},
                                {"game.002", "b"},
                                {"b\xE4r.png", "c"},
                                {"\xC3\xBC.png", "u"},
                                {"noext", "d"}});
    EXPECT_TRUE(archive.setArchive(dir / "game.dat"));
    EXPECT_EQ(archive.archivePath(), dir / "game.dat");
    // A name that is not UTF-8 is read as the editor's code page; UTF-8 stays.
    EXPECT_EQ(archive.members(), (std::vector<std::string>{"game.001", "game.002", "b\xC3\xA4r.png",
                                                           "\xC3\xBC.png", "noext"}));
}

TEST_F(ArchiveExtract, AllMembersReplaceExistingFilesAndLeaveNothingElse) {
    writeZip(dir / "game.dat", {{"game.001", "new one"},
                                {"game.002", std::string(100000, 'x')},
                                {"README", "no dot"},
                                {"empty.txt", ""}});
    fs::create_directories(work);
    // Longer than the new content, so writing over it without cutting the file would leave a tail
    // that the comparison shows.
    writeFile(work / "game.001", "old content that is longer");
    writeFile(work / "keep.txt", "untouched");

    extractAll(archive, dir / "game.dat", work, log);

    EXPECT_EQ(readFile(work / "game.001"), "new one");
    EXPECT_EQ(readFile(work / "game.002"), std::string(100000, 'x'));
    EXPECT_EQ(readFile(work / "README"), "no dot") << "*.* also selects names without a dot";
    EXPECT_TRUE(fs::exists(work / "empty.txt"));
    EXPECT_EQ(readFile(work / "keep.txt"), "untouched");
    EXPECT_EQ(filesIn(work),
              (std::vector<std::string>{"README", "empty.txt", "game.001", "game.002", "keep.txt"}))
        << "no temporary files left behind";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ArchiveExtract, AMemberReplacesASymbolicLinkInsteadOfWritingThroughIt) {
    writeZip(dir / "game.dat", {{"game.001", "from the archive"}});
    fs::create_directories(work);
    writeFile(dir / "outside.txt", "not the engine's");
    // The member's name is already taken by a link leading out of the work folder. Writing through
    // it would change outside.txt, so the link itself has to be replaced.
    fs::create_symlink(dir / "outside.txt", work / "game.001");

    extractAll(archive, dir / "game.dat", work, log);

    EXPECT_FALSE(fs::is_symlink(work / "game.001"));
    EXPECT_EQ(readFile(work / "game.001"), "from the archive");
    EXPECT_EQ(readFile(dir / "outside.txt"), "not the engine's");
}

TEST_F(ArchiveExtract, BaseFolderIsCreatedAndOverwriteOffKeepsFiles) {
    writeZip(dir / "music.dat", {{"theme.ogg", "new"}, {"other.ogg", "fresh"}});
    extractAll(archive, dir / "music.dat", work / "music", log);
    EXPECT_EQ(readFile(work / "music" / "theme.ogg"), "new");

    writeFile(work / "music" / "theme.ogg", "edited");
    fs::remove(work / "music" / "other.ogg");
    // The setting holds for the archive object and survives the setArchive call in extractAll. The
    // edited file stays, while the removed one is written again.
    archive.setOverwrite(false);
    extractAll(archive, dir / "music.dat", work / "music", log);
    EXPECT_EQ(readFile(work / "music" / "theme.ogg"), "edited");
    EXPECT_EQ(readFile(work / "music" / "other.ogg"), "fresh");
}

TEST_F(ArchiveExtract, FileSpecListFindsEntriesByExactName) {
    EXPECT_EQ(archive.indexOfFileSpec("a.png"), -1);
    archive.addFileSpec("a.png");
    archive.addFileSpec("b.png");
    EXPECT_EQ(archive.indexOfFileSpec("b.png"), 1);
    EXPECT_EQ(archive.indexOfFileSpec("B.png"), -1);
    archive.clearFileSpecs();
    EXPECT_EQ(archive.indexOfFileSpec("a.png"), -1);
}

TEST_F(ArchiveExtract, SelectedMembersOncePerBatchUnknownNamesSkipped) {
    writeZip(dir / "gfx.dat",
             {{"room.png", "R"}, {"item.png", "I"}, {"cursor.png", "C"}, {"case.png", "lower"}});
    // Both "-1" and an empty string mean that a name has no file; a name absent from the table
    // gets "-1" from the resolver too.
    const std::map<std::string, std::string, std::less<>> table = {
        {"room", "room.png"}, {"item", "item.png"}, {"ghost", "-1"},
        {"blank", ""},        {"gone", "gone.png"}, {"case", "CASE.PNG"}};
    MemberResolver resolve = [&table](std::string_view name) {
        auto it = table.find(name);
        return it == table.end() ? std::string("-1") : it->second;
    };
    const std::vector<std::string> wanted = {"room",  "ghost",   "item", "room",
                                             "blank", "unknown", "gone", "case"};

    // Of the eight names, ghost, blank and unknown resolve to no file and the second room is a
    // repeat. That leaves room, item, gone and case, a batch of 4. The batch counts requested
    // files, so gone.png is included although the archive lacks it.
    std::size_t batch = extractSelected(archive, dir / "gfx.dat", work, wanted, resolve, log);

    EXPECT_EQ(batch, 4u);
    EXPECT_EQ(archive.fileSpecs(),
              (std::vector<std::string>{"room.png", "item.png", "gone.png", "CASE.PNG"}));
    // A member missing from the archive is just absent; a member found by name
    // in another case is written under the requested spelling.
    EXPECT_EQ(filesIn(work), (std::vector<std::string>{"CASE.PNG", "item.png", "room.png"}));
    EXPECT_EQ(readFile(work / "CASE.PNG"), "lower");
}

TEST_F(ArchiveExtract, BatchWithNothingResolvedDoesNotOpenTheArchive) {
    writeZip(dir / "sfx.dat", {{"a.wav", "A"}});
    const std::vector<std::string> wanted = {"x", "y"};
    std::size_t batch = extractSelected(
        archive, dir / "sfx.dat", work, wanted, [](std::string_view) { return std::string("-1"); },
        log);
    EXPECT_EQ(batch, 0u);
    // An empty path shows that setArchive was not called, and the absent work folder that nothing
    // was extracted.
    EXPECT_TRUE(archive.archivePath().empty());
    EXPECT_FALSE(fs::exists(work));
}

TEST(ArchiveExtractedSounds, RemembersNames) {
    ExtractedSounds sounds;
    EXPECT_FALSE(sounds.contains("door"));
    sounds.add("door");
    sounds.add("door");
    EXPECT_TRUE(sounds.contains("door"));
    EXPECT_FALSE(sounds.contains("Door"));
    // The second add of the same name changes nothing: the size stays 1. Names are compared with
    // their case.
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(ArchiveExtract, MissingOrUnreadableArchivesExtractNothing) {
    writeZip(dir / "good.dat", {{"a.txt", std::string(5000, 'a')}, {"b.txt", "bbb"}});
    const std::string good = readFile(dir / "good.dat");
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file at all
    };
    // The broken variants are cut from a well-formed archive, so the cut is the only thing wrong
    // with them. An empty string can stand for "no file" because no case tests an empty one.
    const Case cases[] = {
        {"missing", ""},
        {"truncated to half", good.substr(0, good.size() / 2)},
        {"cut before the end record", good.substr(0, good.size() - 10)},
        {"not a zip", std::string(300, 'z')},
    };
    for (const Case& c : cases) {
        fs::path file = dir / "case.dat";
        // The cases share one file name; without this the file of an earlier case could stand in
        // for a missing one.
        fs::remove(file);
        if (!c.bytes.empty()) writeFile(file, c.bytes);
        EXPECT_FALSE(archive.setArchive(file)) << c.what;
        EXPECT_TRUE(archive.members().empty()) << c.what;
        archive.setBaseFolder(work);
        archive.clearFileSpecs();
        archive.addFileSpec("*.*");
        // Extracting after a failed setArchive is allowed: it returns 0 and writes nothing.
        EXPECT_EQ(archive.extract(log), 0) << c.what;
        EXPECT_TRUE(filesIn(dir / "work").empty()) << c.what;
    }
}

// Flips bytes in the middle of the first member's stored data.
void damageFirstMember(const fs::path& file) {
    std::string bytes = readFile(file);
    // Zip numbers are little-endian: the low byte comes first. The casts matter because a plain
    // char may be signed, and a byte of 80 hex or more would then spread its sign over the result.
    std::size_t nameLength =
        static_cast<unsigned char>(bytes[26]) | static_cast<unsigned char>(bytes[27]) << 8;
    std::size_t extraLength =
        static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8;
    // Only the low 16 bits of the size are read, so the member must stay below 65536 compressed
    // bytes.
    std::size_t compressed =
        static_cast<unsigned char>(bytes[18]) | static_cast<unsigned char>(bytes[19]) << 8;
    // The local header has 30 fixed bytes, then the name and the extra field, then the data. With
    // a 7-byte name, no extra field and 4000 compressed bytes, the middle is 30 + 7 + 0 + 2000 =
    // 2037, and bytes 2037 to 2044 are inverted. The headers stay intact, so the archive still
    // opens.
    std::size_t middle = 30 + nameLength + extraLength + compressed / 2;
    for (std::size_t i = middle; i < middle + 8; ++i)
        bytes[i] = static_cast<char>(~bytes[i]);
    writeFile(file, bytes);
}

TEST_F(ArchiveExtract, DamagedMemberIsAbsentAndLeavesTheOldFile) {
    // Bytes that deflate cannot shrink.
    std::mt19937 random(7);
    std::string noisy(4000, '\0');
    for (char& c : noisy)
        c = static_cast<char>(random());
    // bad.png has to come first, since damageFirstMember works on the member at the start of the
    // file.
    writeZip(dir / "gfx.dat", {{"bad.png", noisy}, {"good.png", "fine"}});
    damageFirstMember(dir / "gfx.dat");
    fs::create_directories(work);
    writeFile(work / "bad.png", "previous");

    extractAll(archive, dir / "gfx.dat", work, log);

    // The old content survives only if the new data is checked before the file is replaced.
    EXPECT_EQ(readFile(work / "bad.png"), "previous");
    EXPECT_EQ(readFile(work / "good.png"), "fine");
    EXPECT_EQ(filesIn(work), (std::vector<std::string>{"bad.png", "good.png"}));
}

// Members kept in memory are read with the same checks as files but never reach the disk; the
// others are extracted as usual. A member that fails to read leaves the text unset.
TEST_F(ArchiveExtract, KeepsChosenMembersInMemory) {
    writeZip(dir / "game.dat", {{"game.001", "header"},
                                {"GAME.002", std::string(200000, 'e')},
                                {"other.txt", "to the disk"}});
    archive.setArchive(dir / "game.dat");
    archive.setBaseFolder(work);
    archive.addFileSpec("*.*");
    // Map entries keep their address when others are added, so the pointers handed to extract
    // below stay valid.
    std::map<std::string, std::optional<std::string>> texts;
    std::vector<std::string> asked;
    archive.extract(log, [&](std::string_view name) -> std::optional<std::string>* {
        asked.emplace_back(name);
        // A null pointer sends the member to the disk; any other pointer says where its text goes.
        return name == "other.txt" ? nullptr : &texts[std::string(name)];
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"game.001", "GAME.002", "other.txt"}));
    EXPECT_EQ(texts["game.001"], "header");
    EXPECT_EQ(texts["GAME.002"], std::string(200000, 'e'));
    EXPECT_EQ(filesIn(work), (std::vector<std::string>{"other.txt"}));

    // Encrypted members with a wrong password: the text stays unset, nothing is written.
    writeZip(dir / "locked.dat", {{"game.003", "secret"}}, "right");
    // The base folder and the "*.*" spec from the first half still apply, so a member written by
    // mistake would show up in work.
    archive.setArchive(dir / "locked.dat");
    archive.setPassword("wrong");
    std::optional<std::string> locked;
    archive.extract(log, [&](std::string_view) { return &locked; });
    EXPECT_FALSE(locked.has_value());
    archive.setPassword("right");
    // The same archive is read again with only the password changed, which shows that the failed
    // attempt did not spoil it.
    archive.extract(log, [&](std::string_view) { return &locked; });
    EXPECT_EQ(locked, "secret");
    EXPECT_EQ(filesIn(work), (std::vector<std::string>{"other.txt"}));
}

}  // namespace
}  // namespace qm
