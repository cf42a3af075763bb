#include <gtest/gtest.h>
#include <zip.h>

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
#include "data/password.h"
#include "data/password_recovery.h"
#include "temp_dir.h"
#include "util/console_log.h"
#include "zip_writer.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using fixture::writeZip;

const std::string kSecret = "Quill-Mire-Pass-2024";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> filesIn(const fs::path& root) {
    std::vector<std::string> files;
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::directory_iterator(root)) {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Bytes that deflate cannot shrink, so damage lands inside the member's data.
std::string randomBytes(std::size_t size) {
    std::mt19937 random(12345);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

bool logMentions(const ConsoleLog& log, const std::string& text) {
    return log.contains(text);
}

class ArchivePassword : public ::testing::Test {
  protected:
    int extractAll(const fs::path& file) {
        archive.setArchive(file);
        archive.setBaseFolder(work);
        archive.clearFileSpecs();
        archive.addFileSpec("*.*");
        return archive.extract(log);
    }

    test::TempDir dir;
    fs::path work = dir / "work";
    Archive archive;
    ConsoleLog log;
};

TEST_F(ArchivePassword, Game005LineOpensProtectedArchives) {
    writeZip(dir / "gfx.dat", {{"room.png", "picture"}, {"item.png", "item"}}, kSecret);
    writeZip(dir / "music.dat", {{"theme.ogg", "plain"}});
    ASSERT_TRUE(archive.setPasswordFromGameLine(*encodePassword(kSecret)));

    EXPECT_EQ(extractAll(dir / "gfx.dat"), 2);
    EXPECT_EQ(extractAll(dir / "music.dat"), 1) << "unprotected archives still extract";
    EXPECT_EQ(readFile(work / "room.png"), "picture");
    EXPECT_EQ(readFile(work / "theme.ogg"), "plain");
    EXPECT_TRUE(log.lines().empty()) << "nothing to recover, nothing to log";
}

TEST_F(ArchivePassword, BadGameLineLeavesThePasswordAlone) {
    archive.setPassword(kSecret);
    EXPECT_FALSE(archive.setPasswordFromGameLine("12345"));
    writeZip(dir / "gfx.dat", {{"room.png", "picture"}}, kSecret);
    EXPECT_EQ(extractAll(dir / "gfx.dat"), 1);
}

// A wrong password that the one-byte header check lets through, so that only
// the CRC at the end of the member can reject it.
std::string wrongPasswordPassingHeaderCheck(const fs::path& file) {
    int error = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!za) return {};
    std::string found;
    for (int i = 0; i < 100000 && found.empty(); ++i) {
        std::string candidate = "wrong" + std::to_string(i);
        if (zip_file_t* f = zip_fopen_index_encrypted(za, 0, 0, candidate.c_str())) {
            zip_fclose(f);
            found = candidate;
        }
    }
    zip_discard(za);
    return found;
}

TEST_F(ArchivePassword, WrongOrMissingPasswordLeavesNoFileBehind) {
    const std::string noisy = randomBytes(20000);
    writeZip(dir / "sfx.dat", {{"door.wav", noisy}}, kSecret);
    writeZip(dir / "music.dat", {{"theme.ogg", "plain"}});
    const std::string slipsThrough = wrongPasswordPassingHeaderCheck(dir / "sfx.dat");
    ASSERT_FALSE(slipsThrough.empty());

    struct Case {
        const char* what;
        std::string password;
    };
    const Case cases[] = {
        {"no password", ""},
        {"wrong password", "not-the-password"},
        {"wrong password passing the header check", slipsThrough},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(work);
        fs::create_directories(work);
        std::ofstream(work / "door.wav") << "old";
        archive.setPassword(c.password);

        EXPECT_NO_THROW(EXPECT_EQ(extractAll(dir / "sfx.dat"), 0));
        EXPECT_EQ(extractAll(dir / "music.dat"), 1);
        EXPECT_EQ(filesIn(work), (std::vector<std::string>{"door.wav", "theme.ogg"}));
        EXPECT_EQ(readFile(work / "door.wav"), "old") << "the old file is not replaced by garbage";
    }
    EXPECT_TRUE(log.lines().empty()) << "a plain password is never searched for";
}

TEST_F(ArchivePassword, OtherEditorDivisorsAreRecoveredFromTheLine) {
    const std::array<int, 4> otherDivisors = {3, 8, 2, 5};
    const std::string picture = randomBytes(500);
    writeZip(dir / "gfx.dat", {{"room.png", picture}, {"item.png", "item"}}, kSecret);
    writeZip(dir / "sfx.dat", {{"door.wav", "sound"}}, kSecret);
    ASSERT_TRUE(archive.setPasswordFromGameLine(*encodePassword(kSecret, otherDivisors)));

    EXPECT_EQ(extractAll(dir / "gfx.dat"), 2);
    EXPECT_EQ(extractAll(dir / "sfx.dat"), 1) << "the found password stays set";
    EXPECT_EQ(readFile(work / "room.png"), picture);
    EXPECT_EQ(readFile(work / "door.wav"), "sound");

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(logMentions(log, "divisors 3, 8, 2, 5")) << log.lines().front();
    EXPECT_FALSE(logMentions(log, kSecret));
}

// Whether a wrong password that the search tries before `right` opens `member`.
bool earlierCandidateOpens(const fs::path& file, zip_uint64_t member, const std::string& line,
                           const std::array<int, 4>& right) {
    int error = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!za) return false;
    auto runs = printableDivisors(line);
    bool opens = false;
    for (int a : runs[0]) {
        for (int b : runs[1]) {
            for (int c : runs[2]) {
                for (int d : runs[3]) {
                    std::array<int, 4> divisors = {a, b, c, d};
                    if (divisors >= right || opens) continue;
                    std::string password = *derivePassword(line, divisors);
                    if (zip_file_t* f =
                            zip_fopen_index_encrypted(za, member, 0, password.c_str())) {
                        zip_fclose(f);
                        opens = true;
                    }
                }
            }
        }
    }
    zip_discard(za);
    return opens;
}

TEST_F(ArchivePassword, AnEmptyMemberIsNotTrustedToConfirmAPassword) {
    // Digits times 4 leave divisors 2..6 printable in every run, so 312 wrong
    // combinations come before (4, 4, 4, 4). An empty member "reads to its end
    // with a good CRC" under any password that passes its header check.
    const std::string secret = "01234567890123456789";
    const std::array<int, 4> divisors = {4, 4, 4, 4};
    const std::string line = *encodePassword(secret, divisors);
    const std::string picture = randomBytes(2000);
    bool trapped = false;
    for (int attempt = 0; attempt < 40 && !trapped; ++attempt) {
        // room.png fails first and starts the search; empty.png is the other member.
        writeZip(dir / "gfx.dat", {{"room.png", picture}, {"empty.png", ""}}, secret);
        trapped = earlierCandidateOpens(dir / "gfx.dat", 1, line, divisors);
    }
    ASSERT_TRUE(trapped) << "no archive where a wrong candidate opens the empty member";
    ASSERT_TRUE(archive.setPasswordFromGameLine(line));

    extractAll(dir / "gfx.dat");

    EXPECT_EQ(readFile(work / "room.png"), picture);
    EXPECT_TRUE(logMentions(log, "divisors 4, 4, 4, 4")) << log.lines().back();
}

TEST_F(ArchivePassword, UnrecoverablePasswordIsLoggedOnceAndMembersFail) {
    writeZip(dir / "gfx.dat", {{"room.png", randomBytes(500)}, {"item.png", "item"}},
             "Entirely-Different-1");
    writeZip(dir / "music.dat", {{"theme.ogg", "plain"}});
    ASSERT_TRUE(archive.setPasswordFromGameLine(*encodePassword(kSecret, {3, 8, 2, 5})));

    EXPECT_EQ(extractAll(dir / "gfx.dat"), 0);
    EXPECT_EQ(extractAll(dir / "gfx.dat"), 0);
    EXPECT_EQ(extractAll(dir / "music.dat"), 1);
    EXPECT_EQ(filesIn(work), (std::vector<std::string>{"theme.ogg"}));

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(logMentions(log, "no divisors")) << log.lines().front();
    EXPECT_FALSE(logMentions(log, kSecret));
}

TEST_F(ArchivePassword, DamagedMemberWithTheRightPasswordDoesNotStopTheOthers) {
    const std::string noisy = randomBytes(3000);
    // The damaged member is the smaller one and is extracted first.
    writeZip(dir / "gfx.dat", {{"bad.png", noisy}, {"good.png", noisy + noisy}}, kSecret);
    std::string bytes = readFile(dir / "gfx.dat");
    std::size_t dataStart =
        30 + std::string("bad.png").size() +
        (static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8);
    ASSERT_GT(bytes.size(), dataStart + 1010);
    ASSERT_EQ(bytes.find("good.png"), bytes.find("good.png", dataStart + 3000))
        << "the damage below stays inside bad.png's data";
    for (std::size_t i = dataStart + 1000; i < dataStart + 1010; ++i)
        bytes[i] ^= 0x5A;
    std::ofstream(dir / "gfx.dat", std::ios::binary) << bytes;
    ASSERT_TRUE(archive.setPasswordFromGameLine(*encodePassword(kSecret)));

    extractAll(dir / "gfx.dat");

    EXPECT_EQ(filesIn(work), (std::vector<std::string>{"good.png"}));
    EXPECT_EQ(readFile(work / "good.png"), noisy + noisy);
    EXPECT_TRUE(log.lines().empty()) << "the right password is not searched for";
}

// Members kept in memory are decompressed at the same time with the password set when
// extraction starts; one that fails is read again in its turn, so a password found on it opens
// the members after it, and a damaged one leaves the others alone, as with files.
TEST_F(ArchivePassword, MembersInMemoryFailAndRecoverAsFilesDo) {
    const std::string noisy = randomBytes(3000);
    struct Case {
        const char* what;
        std::array<int, 4> divisors;  // those game.005's line was written with
        bool damageFirst;
        std::vector<std::string> read;  // the members read, in order
        bool logged;
    } cases[] = {
        {"the derived password",
         {-1, -1, -1, -1},
         false,
         {"game.001", "game.002", "game.003"},
         false},
        {"other divisors", {3, 8, 2, 5}, false, {"game.001", "game.002", "game.003"}, true},
        {"a damaged first member", {-1, -1, -1, -1}, true, {"game.002", "game.003"}, false},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / "game.dat";
        writeZip(file, {{"game.001", noisy}, {"game.002", noisy + noisy}, {"game.003", "short"}},
                 kSecret);
        if (c.damageFirst) {
            std::string bytes = readFile(file);
            std::size_t dataStart = 30 + std::string("game.001").size() +
                                    (static_cast<unsigned char>(bytes[28]) |
                                     static_cast<unsigned char>(bytes[29]) << 8);
            for (std::size_t i = dataStart + 1000; i < dataStart + 1010; ++i)
                bytes[i] ^= 0x5A;
            std::ofstream(file, std::ios::binary) << bytes;
        }
        const std::optional<std::string> line =
            c.divisors[0] < 0 ? encodePassword(kSecret) : encodePassword(kSecret, c.divisors);
        Archive memory;
        ConsoleLog memoryLog;
        ASSERT_TRUE(memory.setPasswordFromGameLine(*line)) << c.what;
        memory.setArchive(file);
        memory.setBaseFolder(work);
        memory.addFileSpec("*.*");
        std::map<std::string, std::optional<std::string>> texts;
        memory.extract(memoryLog, [&](std::string_view name) { return &texts[std::string(name)]; });

        std::vector<std::string> read;
        for (const auto& [name, text] : texts)
            if (text) read.push_back(name);
        EXPECT_EQ(read, c.read) << c.what;
        EXPECT_EQ(texts["game.002"], std::optional<std::string>(noisy + noisy)) << c.what;
        EXPECT_EQ(texts["game.003"], std::optional<std::string>("short")) << c.what;
        EXPECT_EQ(memoryLog.lines().size(), c.logged ? 1u : 0u) << c.what;
        EXPECT_TRUE(filesIn(work).empty()) << c.what;
    }
}

}  // namespace
}  // namespace qm
