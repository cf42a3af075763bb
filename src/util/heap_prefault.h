#pragma once

#include <cstddef>
#include <thread>

namespace qm {

// While it lives, the process heap grows `ahead` bytes at a time and a helper thread faults in
// its fresh pages, so that a thread making many small records (the game elements) finds its
// memory ready instead of taking a page fault every 4 KB. The helper never goes past the heap's
// end and changes no memory; where the heap is not grown this way it simply finds nothing to do.
// Destroying this object stops the helper and sets the heap's growth back.
class HeapPrefault {
  public:
    explicit HeapPrefault(std::size_t ahead = std::size_t{32} << 20);
    ~HeapPrefault();
    HeapPrefault(const HeapPrefault&) = delete;
    HeapPrefault& operator=(const HeapPrefault&) = delete;

  private:
    std::jthread helper_;
};

}  // namespace qm
