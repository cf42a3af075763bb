#pragma once

#include <cstddef>

namespace qm {

// Asks the system to back the whole 2 MB pages within [data, data + size) with huge pages,
// where it offers them on request: a buffer of tens of megabytes filled once then costs a few
// dozen page faults instead of thousands. Only advice; without it the memory works the same.
void preferHugePages(void* data, std::size_t size);

}  // namespace qm
