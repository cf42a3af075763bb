#include "util/prefault.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace qm {

namespace {

constexpr std::size_t kChunk = std::size_t{2} << 20;

}  // namespace

Prefault::Prefault([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size,
                   [[maybe_unused]] int helpers) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
    if (end <= begin || helpers < 1) return;
    // Helper k takes chunks k, k + helpers, ...: together they stay ahead of a filling that
    // runs from the front.
    for (int k = 0; k < helpers; ++k) {
        try {
            helpers_.emplace_back([begin, end, k, helpers](std::stop_token stop) {
                for (std::uintptr_t at = begin + k * kChunk; at < end && !stop.stop_requested();
                     at += helpers * kChunk) {
                    const std::size_t length = std::min<std::uintptr_t>(kChunk, end - at);
                    // Pages present already are left as they are.
                    madvise(reinterpret_cast<void*>(at), length, MADV_POPULATE_WRITE);
                }
            });
        } catch (const std::system_error&) {
            break;  // no thread to be had: the buffer faults in as it is filled
        }
    }
#endif
}

}  // namespace qm
