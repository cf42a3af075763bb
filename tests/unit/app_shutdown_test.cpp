#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/run.h"
#include "game/engine.h"
#include "temp_dir.h"
#include "util/text_file.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

// Whatever way the run ends, the marker and the work folder go; an exception that escapes the
// run is reported and ends with exit code 1 instead of ending the process unannounced.
TEST(AppShutdown, EveryEndOfARunShutsDownInOrder) {
    struct Case {
        const char* what;
        std::function<int()> body;
        int code;
        const char* message;  // empty: nothing reported
    } cases[] = {
        {"a normal end", [] { return 0; }, 0, ""},
        {"a library exception",
         []() -> int { return std::string_view("abc").substr(7).size(); }, 1,
         "quillmire: unexpected error: "},
        {"an exception of our own", []() -> int { throw std::runtime_error("broken room"); }, 1,
         "quillmire: unexpected error: broken room\n"},
        {"something that is no exception", []() -> int { throw 42; }, 1,
         "quillmire: unexpected error of unknown kind\n"},
    };
    for (auto& c : cases) {
        test::TempDir dir;
        Engine engine;
        engine.folders.marker = dir.path();
        engine.folders.work = dir.path() / "work";
        fs::create_directories(engine.folders.work / "fonts");
        writeTextLines(engine.folders.marker / "ichlaufe.txt", {});
        writeTextLines(engine.folders.work / "game.001", {"3.6"});

        std::ostringstream err;
        EXPECT_EQ(runWithOrderlyShutdown(engine, c.body, err), c.code) << c.what;
        if (*c.message)
            EXPECT_TRUE(err.str().starts_with(c.message)) << c.what << ": " << err.str();
        else
            EXPECT_EQ(err.str(), "") << c.what;
        EXPECT_FALSE(fs::exists(engine.folders.marker / "ichlaufe.txt")) << c.what;
        EXPECT_FALSE(fs::exists(engine.folders.work)) << c.what;
    }
}

}  // namespace
}  // namespace qm
