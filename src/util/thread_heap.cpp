#include "util/thread_heap.h"

#include <cstdlib>
#include <vector>

namespace qm {

void reserveThreadHeap(std::size_t bytes) {
    // Pieces below malloc's smallest threshold for a mapping of their own come from the heap.
    constexpr std::size_t kPiece = std::size_t{120} << 10;
    std::vector<void*> pieces;
    pieces.reserve(bytes / kPiece + 1);
    for (std::size_t taken = 0; taken < bytes; taken += kPiece) {
        void* piece = std::malloc(kPiece);
        if (!piece) break;
        pieces.push_back(piece);
    }
    for (void* piece : pieces)
        std::free(piece);
}

}  // namespace qm
