#include <gtest/gtest.h>

#include <filesystem>

#include "run_process.h"
#include "temp_dir.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

test::ProcessResult engine(const std::vector<std::string>& args, const test::TempDir& home) {
    return test::runProcess(QM_ENGINE_BINARY, args,
                            {"HOME=" + home.path().string(), "XDG_DOCUMENTS_DIR=",
                             "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=",
                             "TMPDIR=" + home.path().string()});
}

TEST(EngineProcess, VersionAndUsage) {
    test::TempDir home;
    auto v = engine({"--version"}, home);
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.out, "Quillmire Gameengine Version 3.1.2\n");

    auto bad = engine({"--frobnicate"}, home);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("unknown option '--frobnicate'"), std::string::npos) << bad.err;
}

TEST(EngineProcess, NoGameEndsWithOneLineOnStderr) {
    test::TempDir home;
    auto r = engine({(home / "nowhere").string()}, home);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.empty());
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
    EXPECT_FALSE(fs::exists(home / "Documents")) << "nothing created";
}

}  // namespace
}  // namespace qm
