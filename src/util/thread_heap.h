#pragma once

#include <cstddef>

namespace qm {

// Makes room for about `bytes` of small allocations in the calling thread's own heap at once.
// glibc widens a thread's heap one page at a time as it fills, with a system call each time
// that holds up every thread faulting in memory meanwhile; a thread about to make hundreds of
// thousands of small texts widens it in a few large steps instead. The memory is handed back
// to the heap at once; only its room stays. Only a head start: the allocations work the same
// without it.
void reserveThreadHeap(std::size_t bytes);

}  // namespace qm
