#pragma once

#include <cstddef>
#include <thread>
#include <vector>

namespace qm {

// Faults in the pages of a large buffer on helper threads while its owner fills it from the
// front: the kernel's work of clearing fresh pages then runs beside the filling instead of
// inside it. Only a head start; the buffer works the same when a helper is late or none runs.
// Destroying this object stops and joins the helpers.
class Prefault {
  public:
    Prefault(void* data, std::size_t size, int helpers);
    ~Prefault() = default;  // the jthreads stop and join
    Prefault(const Prefault&) = delete;
    Prefault& operator=(const Prefault&) = delete;

  private:
    std::vector<std::jthread> helpers_;
};

}  // namespace qm
