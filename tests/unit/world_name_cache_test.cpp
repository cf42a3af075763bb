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

// Many names, some of them losing their records and found again elsewhere, while the cache
// grows and forgets: every answer is the scan's.
TEST(WorldNameCache, ManyNamesComingAndGoingAreFoundWhereTheScanFindsThem) {
    Table<Named, 600> table;
    NameCache cache;
    const auto scan = [&](const std::string& n) { return findByName(table, n, kName); };
    for (int i = 1; i <= 500; ++i)
        table[i].name = "v" + std::to_string(i);
    for (int round = 0; round < 3; ++round) {
        for (int i = 1; i <= 500; ++i) {
            const std::string n = "v" + std::to_string(i);
            ASSERT_EQ(cache.find(table, n, kName), scan(n)) << n << " round " << round;
        }
        // Every third name moves to a record of its own higher up or goes away.
        for (int i = 1 + round; i <= 500; i += 3) {
            const std::string n = "v" + std::to_string(i);
            const int at = table.stored(i) && table[i].name == n ? i : scan(n);
            if (at >= 1) table[at].name.clear();
            if (i % 2 == 0) table[500 + i / 10 + 1].name = n;
        }
    }
}

}  // namespace
}  // namespace qm
