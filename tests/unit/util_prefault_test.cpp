#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "util/heap_prefault.h"
#include "util/prefault.h"
#include "util/thread_heap.h"

namespace qm {
namespace {

char pattern(std::size_t i) {
    return static_cast<char>('a' + i * 7 % 26);
}

// The helpers only fault pages in: what the owner wrote before and while they run stays.
TEST(UtilPrefault, HelpersLeaveTheBufferAsItsOwnerWroteIt) {
    constexpr std::size_t kSize = (std::size_t{9} << 20) + 123;
    for (int helpers : {1, 3}) {
        auto buffer = std::make_unique_for_overwrite<char[]>(kSize);
        for (std::size_t i = 0; i < (std::size_t{1} << 20); ++i)
            buffer[i] = pattern(i);
        {
            Prefault prefault(buffer.get(), kSize, helpers);
            for (std::size_t i = std::size_t{1} << 20; i < kSize; ++i)
                buffer[i] = pattern(i);
        }
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < kSize; ++i)
            wrong += buffer[i] != pattern(i);
        EXPECT_EQ(wrong, 0u) << helpers << " helpers";
    }
}

TEST(UtilPrefault, HeapHelpersLeaveEveryAllocationAsWritten) {
    std::vector<std::string> before;
    for (int i = 0; i < 20000; ++i)
        before.push_back("made before the helper " + std::to_string(i));
    std::vector<std::string> during;
    {
        const HeapPrefault warm;
        for (int i = 0; i < 200000; ++i)
            during.push_back("made while the helper runs " + std::to_string(i));
    }
    std::thread([&] {
        reserveThreadHeap(std::size_t{8} << 20);
        for (int i = 0; i < 20000; ++i)
            during.push_back("made on a thread " + std::to_string(i));
    }).join();
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(before[i], "made before the helper " + std::to_string(i));
    for (int i = 0; i < 200000; ++i)
        ASSERT_EQ(during[i], "made while the helper runs " + std::to_string(i));
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(during[200000 + i], "made on a thread " + std::to_string(i));
}

}  // namespace
}  // namespace qm
