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

// Runs the engine executable with `home` as its home, documents and temporary folder, so that
// nothing of the user running the tests is touched.
ProcessResult runEngine(const std::vector<std::string>& args, const std::string& home);

}  // namespace qm::test
