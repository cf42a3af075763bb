#include "util/heap_prefault.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <system_error>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>
#define QM_HEAP_PREFAULT 1
#endif

namespace qm {

#ifdef QM_HEAP_PREFAULT

namespace {

constexpr std::size_t kStep = std::size_t{256} << 10;
constexpr int kDefaultTopPad = 128 * 1024;  // glibc's own setting

// The end of the heap, read from the kernel, which leaves it as it is.
std::uintptr_t heapEnd() {
    return static_cast<std::uintptr_t>(syscall(SYS_brk, 0));
}

}  // namespace

HeapPrefault::HeapPrefault(std::size_t ahead) {
    mallopt(M_TOP_PAD, static_cast<int>(ahead));
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (heapEnd() + page - 1) & ~(page - 1);
    try {
        helper_ = std::jthread([start](std::stop_token stop) {
            for (std::uintptr_t at = start; !stop.stop_requested();) {
                const std::uintptr_t end = heapEnd() & ~(kStep - 1);
                if (at >= end) {
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                    continue;
                }
                const std::uintptr_t to = std::min(end, at + kStep);
                // Pages that are there already are left as they are.
                madvise(reinterpret_cast<void*>(at), to - at, MADV_POPULATE_WRITE);
                at = to;
            }
        });
    } catch (const std::system_error&) {
        // No thread: the records fault their pages in themselves.
    }
}

HeapPrefault::~HeapPrefault() {
    if (helper_.joinable()) {
        helper_.request_stop();
        helper_.join();
    }
    mallopt(M_TOP_PAD, kDefaultTopPad);
}

#else

HeapPrefault::HeapPrefault(std::size_t) {}
HeapPrefault::~HeapPrefault() = default;

#endif

}  // namespace qm
