// The name index of the game file readers answers exactly as a scan of the names would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/name_index.h"

namespace qm {
namespace {

// First and last position (1-based) of `name` in `names`; -1 when absent or empty.
int scanFirst(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (!name.empty() && names[i] == name) return static_cast<int>(i) + 1;
    }
    return -1;
}
int scanLast(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = names.size(); i > 0; --i) {
        if (!name.empty() && names[i - 1] == name) return static_cast<int>(i);
    }
    return -1;
}

TEST(DataNameIndex, AnswersAsTheScansDo) {
    // Repeated names, free (empty) records, names that differ only at the end or in length, and
    // enough of them for the index to grow several times while it is filled.
    std::vector<std::string> names = {"door", "", "door", "doors", "do", "lamp", "", "door"};
    for (int i = 0; i < 500; ++i)
        names.push_back("obj" + std::to_string(i % 300));
    FlatNameIndex index;
    for (size_t i = 0; i < names.size(); ++i)
        index.add(names[i], static_cast<int>(i) + 1);

    std::vector<std::string> asked = names;
    for (const char* absent : {"", "doo", "doorx", "Door", "obj300", "obj-1", "lamp "})
        asked.emplace_back(absent);
    for (const std::string& name : asked) {
        EXPECT_EQ(index.first(name), scanFirst(names, name)) << name;
        EXPECT_EQ(index.last(name), scanLast(names, name)) << name;
    }
    EXPECT_EQ(FlatNameIndex().first("door"), -1) << "an empty index finds nothing";
}

// The index keeps its own copy of each name: texts that are gone or reused after being added
// (as a reader's line buffer is) leave the answers as they were, also once the index has grown.
TEST(DataNameIndex, KeepsItsOwnNames) {
    FlatNameIndex index;
    std::string scratch;
    for (int i = 1; i <= 100; ++i) {
        scratch = "room" + std::to_string(i);
        index.add(scratch, i);
        scratch.assign(scratch.size(), '#');
    }
    index.add(std::string("room7"), 101);
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(index.first("room" + std::to_string(i)), i) << i;
    EXPECT_EQ(index.last("room7"), 101);
    EXPECT_EQ(index.first("#####"), -1);
}

}  // namespace
}  // namespace qm
