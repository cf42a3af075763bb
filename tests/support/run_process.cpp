/*
 * Starts programs for the tests and collects their exit code and output. The constructor spawns
 * the child with both output streams sent to files in a temporary folder, and wait() reaps it and
 * reads those files. An object destroyed before wait() kills its child, so a failing test leaves
 * no process behind. runProcess does all this in one call, and runEngine adds the engine's path
 * and a private environment.
 */
#include "run_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "temp_dir.h"

extern char** environ;

namespace qm::test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& extraEnv, bool blockStopSignals)
    : dir_(std::make_unique<TempDir>()) {
    // Files rather than pipes: nobody reads while the child runs, and a full pipe would block it.
    const std::string outFile = (*dir_ / "out").string(), errFile = (*dir_ / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT, 0600);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (blockStopSignals) {
        sigset_t stop;
        sigemptyset(&stop);
        sigaddset(&stop, SIGINT);
        sigaddset(&stop, SIGTERM);
        posix_spawnattr_setsigmask(&attributes, &stop);
        // Without this flag posix_spawn ignores the mask. A blocked signal stays blocked across
        // the exec, so the new program starts with it.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }

    // The extra entries replace inherited ones of the same name.
    std::vector<std::string> envStrings = extraEnv;
    auto overridden = [&](const std::string& entry) {
        // The name keeps its '=', so that an extra "HOME=/tmp/a" replaces the inherited "HOME="
        // entry but not one such as "HOMEPAGE=".
        std::string name = entry.substr(0, entry.find('=') + 1);
        for (const auto& e : extraEnv)
            if (e.compare(0, name.size(), name) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) envStrings.emplace_back(*e);
    // These arrays point into envStrings and argStrings, so neither may change once its pointers
    // are taken. posix_spawn needs a null pointer at the end of both.
    std::vector<char*> envp, argv;
    for (auto& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // By convention the first argument is the program itself. posix_spawn does not search PATH, so
    // `program` has to be a path.
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    for (auto& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const int rc =
        posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error code directly. The check comes after the clean-up so that the
    // failure path releases the attributes too.
    if (rc != 0) throw std::runtime_error("cannot start " + program);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        // SIGKILL cannot be blocked, so this also ends a child started with blocked stop signals;
        // the waitpid then removes the zombie.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

ProcessResult ChildProcess::wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    // Marks the child as reaped, so the destructor does not signal a process id the system may
    // have given to another process. Call wait() once per object.
    pid_ = -1;
    auto slurp = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    ProcessResult r;
    // A child ended by SIGKILL (9) gives 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(*dir_ / "out");
    r.err = slurp(*dir_ / "err");
    return r;
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv) {
    return ChildProcess(program, args, extraEnv).wait();
}

std::vector<std::string> engineEnvironment(const std::string& home) {
    // The XDG names are listed so that they displace the inherited entries, which could point at
    // the user's own folders.
    return {"HOME=" + home,
            "XDG_DOCUMENTS_DIR=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "TMPDIR=" + home};
}

ProcessResult runEngine(const std::vector<std::string>& args, const std::string& home) {
    return runProcess(QM_ENGINE_BINARY, args, engineEnvironment(home));
}

}  // namespace qm::test
