#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/instance_lock.h"
#include "temp_dir.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

TEST(PlatformInstanceLock, SecondHolderOfTheSameTitleFailsUntilTheFirstLetsGo) {
    test::TempDir dir;
    InstanceLock other;
    {
        InstanceLock first;
        ASSERT_TRUE(first.acquire(dir.path(), "Monkey: Tales"));
        EXPECT_TRUE(first.held());

        EXPECT_FALSE(other.acquire(dir.path(), "Monkey: Tales"));
        EXPECT_TRUE(other.heldElsewhere());
        EXPECT_FALSE(other.held());

        InstanceLock otherGame;
        EXPECT_TRUE(otherGame.acquire(dir.path(), "Monkey Tales"));
    }  // the first instance ends
    EXPECT_TRUE(other.acquire(dir.path(), "Monkey: Tales"));
    EXPECT_FALSE(other.heldElsewhere());

    other.release();
    InstanceLock third;
    EXPECT_TRUE(third.acquire(dir.path(), "Monkey: Tales"));
}

TEST(PlatformInstanceLock, MissingFolderIsAFailureNotAnotherInstance) {
    test::TempDir dir;
    InstanceLock lock;
    EXPECT_FALSE(lock.acquire(dir / "missing", "Game"));
    EXPECT_FALSE(lock.heldElsewhere());
}

TEST(PlatformInstanceLock, TitlesBecomeDistinctSafeFileNames) {
    const std::string longA(300, 'a');
    const std::string titles[] = {
        "Game", "game", "A B",         "A_B",       "A%20B",     "../etc/passwd",
        ".",    "",     "K\xC3\xA4se", longA + "1", longA + "2",
    };
    std::set<std::string> names;
    for (const std::string& title : titles) {
        const std::string name = instanceLockFileName(title);
        EXPECT_EQ(name.find('/'), std::string::npos) << title;
        EXPECT_NE(name.front(), '.') << title;
        EXPECT_LE(name.size(), 255u) << title;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size(titles));
}

}  // namespace
}  // namespace qm
