#pragma once

#include <cstdint>
#include <optional>

namespace qm {

// The resident memory of this process in kB (VmRSS of /proc/self/status); none where the
// system does not tell.
std::optional<int64_t> residentMemoryKb();

}  // namespace qm
