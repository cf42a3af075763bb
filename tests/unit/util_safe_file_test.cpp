/*
 * Checks that writeFileSafely either replaces a file completely or leaves the old one in place,
 * with no temporary file left behind. The optional callback is asked about each step, and
 * answering false makes that step fail, so failures can be produced one by one. After each write
 * the tests look at the target's bytes and at the names in its folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "temp_dir.h"
#include "util/safe_file.h"
#include "util/text_file.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

class SafeFile : public ::testing::Test {
  protected:
    // Each test starts with this file in place, so its old bytes can show whether a write got
    // through.
    void SetUp() override { ASSERT_TRUE(writeFileSafely(target, "old\r\n")); }

    test::TempDir dir;
    // Declared after dir because its initial value is built from it, and members are initialised
    // in order of declaration.
    fs::path target = dir / "nums.sav";
};

TEST_F(SafeFile, ReplacesTheFileAndLeavesNothingElse) {
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after "new".
    SafeWriteResult r = writeFileSafely(target, std::string("new\0bytes", 9));
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(readFileBytes(target), std::string("new\0bytes", 9));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"nums.sav"});
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << "the replaced file keeps its permissions";

    ASSERT_TRUE(writeFileSafely(target, ""));
    EXPECT_EQ(readFileBytes(target), "");
}

TEST_F(SafeFile, AFailedStepKeepsTheOldFileAndRemovesTheTemporary) {
    // SyncFolder is not in this list: it comes after the rename, when the old file is already
    // gone.
    for (SafeWriteStep failing : {SafeWriteStep::Create, SafeWriteStep::Write, SafeWriteStep::Sync,
                                  SafeWriteStep::Close, SafeWriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        SafeWriteResult r =
            writeFileSafely(target, "new\r\n", [&](SafeWriteStep step) { return step != failing; });
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(readFileBytes(target), "old\r\n");
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"nums.sav"});
    }
}

// A false result does not always mean that the old file is still there: here the new bytes are in
// place and only the last step failed.
TEST_F(SafeFile, AFailedFolderSyncIsReportedAfterTheReplace) {
    SafeWriteResult r = writeFileSafely(
        target, "new", [](SafeWriteStep step) { return step != SafeWriteStep::SyncFolder; });
    EXPECT_FALSE(r);
    EXPECT_EQ(readFileBytes(target), "new");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"nums.sav"});
}

TEST_F(SafeFile, RealFailures) {
    // A folder that does not exist.
    EXPECT_FALSE(writeFileSafely(dir / "missing" / "x.sav", "new"));
    EXPECT_FALSE(fs::exists(dir / "missing"));

    // A target that is a folder with a file in it: the rename is refused.
    fs::create_directory(dir / "taken");
    ASSERT_TRUE(writeFileSafely(dir / "taken" / "inner", "keep"));
    SafeWriteResult r = writeFileSafely(dir / "taken", "new");
    EXPECT_FALSE(r);
    // The message names the target, so the caller can tell which file was refused.
    EXPECT_NE(r.error.find("taken"), std::string::npos) << r.error;
    EXPECT_EQ(readFileBytes(dir / "taken" / "inner"), "keep");
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"nums.sav", "taken"}));
}

}  // namespace
}  // namespace qm
