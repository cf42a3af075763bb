// Table records live in shared blocks: each is made once, stays where it is, and is ended
// exactly once however the table is emptied, replaced or dropped.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/table.h"

namespace qm {
namespace {

// Each live record holds a copy of the token, so its use count tells how many are alive.
struct Tracked {
    std::shared_ptr<int> token;
    std::string name;
};
using TrackedTable = Table<Tracked, 300>;

std::shared_ptr<int> fill(TrackedTable& t, const std::vector<int>& indices) {
    auto token = std::make_shared<int>(0);
    for (int i : indices) {
        t[i].token = token;
        t[i].name = "r" + std::to_string(i);
    }
    return token;
}

TEST(WorldTableBlocks, RecordsStayPutAndEndOnce) {
    // Indices in no order, spread over many blocks.
    std::vector<int> indices;
    for (int i = 0; i < 300; ++i)
        indices.push_back((i * 7) % 300 + 1);

    TrackedTable t;
    auto token = fill(t, indices);
    std::vector<const Tracked*> where;
    for (int i = 1; i <= 300; ++i)
        where.push_back(t.at(i));
    for (int i = 1; i <= 300; ++i) {
        EXPECT_EQ(t.at(i), where[i - 1]) << i;
        EXPECT_EQ(t.get(i).name, "r" + std::to_string(i));
    }
    EXPECT_EQ(token.use_count(), 301);

    TrackedTable copy = t;
    EXPECT_EQ(token.use_count(), 601);
    copy[5].name = "changed";
    EXPECT_EQ(t.get(5).name, "r5");

    TrackedTable moved = std::move(t);
    EXPECT_EQ(moved.at(1), where[0]) << "a move keeps the records where they are";
    EXPECT_EQ(token.use_count(), 601);

    auto other = fill(copy, {2, 299});  // copy's records 2 and 299 now hold the other token
    copy = moved;                       // replaces all of copy's records
    EXPECT_EQ(other.use_count(), 1);
    EXPECT_EQ(token.use_count(), 601);
    copy = TrackedTable();
    EXPECT_EQ(token.use_count(), 301);

    moved.clear();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(moved.extent(), 0);
    moved[3].name = "again";  // a cleared table makes records as before
    EXPECT_EQ(moved.get(3).name, "again");

    {
        TrackedTable dropped;
        fill(dropped, {1, 150, 300});
        auto kept = dropped[150].token;
        EXPECT_EQ(kept.use_count(), 4);
        dropped.clear();
        EXPECT_EQ(kept.use_count(), 1);
    }
}

}  // namespace
}  // namespace qm
