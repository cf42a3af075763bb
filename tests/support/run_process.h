#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {

class TempDir;

struct ProcessResult {
    int exitCode = -1;
    std::string out, err;
};

// A started process whose output is collected into files until wait().
class ChildProcess {
  public:
    // Starts `program` with `args` and extra "NAME=value" environment entries. With
    // `blockStopSignals` the child starts with SIGINT and SIGTERM blocked, so a signal sent at
    // once stays pending until the child looks for it.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& extraEnv = {}, bool blockStopSignals = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Blocks until the process ends; an exit by signal gives 128 + the signal.
    ProcessResult wait();

  private:
    std::unique_ptr<TempDir> dir_;
    pid_t pid_ = -1;
};

// Runs `program` with `args` and extra "NAME=value" environment entries, and
// collects its output. Blocks until it ends.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv = {});

// The environment that gives the engine `home` as its home, documents and temporary folder, so
// that nothing of the user running the tests is touched.
std::vector<std::string> engineEnvironment(const std::string& home);

// Runs the engine executable in engineEnvironment(home).
ProcessResult runEngine(const std::vector<std::string>& args, const std::string& home);

}  // namespace qm::test
