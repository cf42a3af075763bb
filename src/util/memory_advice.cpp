/*
 * Passes the kernel a huge-page hint on Linux and does nothing elsewhere.
 */
#include "util/memory_advice.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace qm {

void preferHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#ifdef __linux__
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // Start rounds up and end down: 4 MB beginning at address 3 MB gives the range 4 to 6 MB.
    const std::uintptr_t start = (begin + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (begin + size) & ~(kHuge - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

}  // namespace qm
