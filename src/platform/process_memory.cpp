/*
 * Finds the process's resident memory by scanning the text of /proc/self/status line by line.
 */
#include "platform/process_memory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace qm {

std::optional<int64_t> residentMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        // "VmRSS:   1234 kB" gives 1234: the extraction skips the blanks and stops before the
        // unit.
        std::istringstream fields(line.substr(6));
        int64_t kb = 0;
        if (fields >> kb) return kb;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace qm
