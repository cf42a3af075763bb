#pragma once

#include <string>
#include <vector>

namespace qm::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out, err;
};

// Runs `program` with `args` and extra "NAME=value" environment entries, and
// collects its output. Blocks until it ends.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv = {});

}  // namespace qm::test
