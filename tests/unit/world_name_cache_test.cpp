#include <gtest/gtest.h>

#include <string>

#include "world/name_cache.h"
#include "world/table.h"

namespace qm {
namespace {

struct Named {
    std::string name;
};

const auto kName = [](const Named& r) -> const std::string& { return r.name; };

TEST(WorldNameCache, GivesWhatTheScanGivesAfterRecordsChange) {
    Table<Named, 10> table;
    NameCache cache;
    table[2].name = "door";
    table[4].name = "lamp";
    EXPECT_EQ(cache.find(table, "door", kName), 2);
    EXPECT_EQ(cache.find(table, "lamp", kName), 4);
    EXPECT_EQ(cache.find(table, "", kName), -1);

    // A remembered record that lost its name is looked up again.
    table[2].name.clear();
    EXPECT_EQ(cache.find(table, "door", kName), -1);
    table[7].name = "door";
    EXPECT_EQ(cache.find(table, "door", kName), 7);

    // Written in bulk to a lower record: clear() makes the first one found again.
    table[1].name = "door";
    cache.clear();
    EXPECT_EQ(cache.find(table, "door", kName), 1);

    // A name given to a fresh record is found there without a scan's help.
    table[9].name = "key";
    cache.remember("key", 9);
    EXPECT_EQ(cache.find(table, "key", kName), 9);
}

}  // namespace
}  // namespace qm
