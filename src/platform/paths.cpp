/*
 * Works out the user's folders from a snapshot of environment variables, and the program's folder
 * from the running process. fromProcess() takes the snapshot; documentsFolder() and
 * privateTempFolder() take their variables from it alone, so a caller can supply its own. The
 * documents folder falls back from source to source and ends in a default path, while the private
 * folder can fail with a message, because its owner and mode are checked before it is returned.
 */
#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "util/text_file.h"

namespace qm {
namespace fs = std::filesystem;

namespace {

// An empty variable counts as unset, so the code that later takes front() of a value finds a
// character there.
std::optional<std::string> envValue(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

// Reads XDG_DOCUMENTS_DIR="$HOME/Docs" from a user-dirs.dirs file.
std::optional<fs::path> documentsFromUserDirs(const fs::path& file, const std::string& home) {
    auto lines = readTextLines(file, "UTF-8");
    if (!lines) return std::nullopt;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    for (const auto& raw : *lines) {
        std::string_view line = raw;
        if (line.substr(0, key.size()) != key) continue;
        line.remove_prefix(key.size());
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
            line = line.substr(1, line.size() - 2);
        std::string value(line);
        // With home "/home/u", "$HOME/Docs" becomes "/home/u/Docs"; 5 is the length of "$HOME". A
        // value that is still not absolute is passed over and the search goes on.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value.front() == '/') return fs::path(value);
    }
    return std::nullopt;
}

// True when `dir` is a real folder owned by this user that nobody else can use.
bool isPrivateFolder(const fs::path& dir) {
    struct stat st {};
    // lstat() does not follow a symbolic link, so a link to a folder fails S_ISDIR below. The mask
    // 077 covers the group and other bits: mode 0700 passes, 0750 does not.
    if (lstat(dir.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

UserEnvironment UserEnvironment::fromProcess() {
    UserEnvironment env;
    env.home = envValue("HOME");
    env.xdgDocumentsDir = envValue("XDG_DOCUMENTS_DIR");
    env.xdgConfigHome = envValue("XDG_CONFIG_HOME");
    env.xdgRuntimeDir = envValue("XDG_RUNTIME_DIR");
    if (auto t = envValue("TMPDIR")) env.tempDir = *t;
    return env;
}

fs::path documentsFolder(const UserEnvironment& env) {
    if (env.xdgDocumentsDir && env.xdgDocumentsDir->front() == '/') return *env.xdgDocumentsDir;
    std::string home = env.home.value_or("/tmp");
    fs::path config = env.xdgConfigHome ? fs::path(*env.xdgConfigHome) : fs::path(home) / ".config";
    if (auto docs = documentsFromUserDirs(config / "user-dirs.dirs", home)) return *docs;
    return fs::path(home) / "Documents";
}

std::optional<fs::path> privateTempFolder(const UserEnvironment& env, std::string& error) {
    fs::path dir;
    if (env.xdgRuntimeDir && env.xdgRuntimeDir->front() == '/')
        dir = fs::path(*env.xdgRuntimeDir) / "quillmire";
    else
        dir = env.tempDir / ("quillmire-" + std::to_string(geteuid()));

    // An entry that already exists is no error yet; it has to pass the check below like a new
    // folder.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create the folder " + dir.string();
        return std::nullopt;
    }
    if (!isPrivateFolder(dir)) {
        error = "the folder " + dir.string() +
                " is not a private folder of this user (a link, another owner, or open to others)";
        return std::nullopt;
    }
    return dir;
}

fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable link, the current folder stands in.
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

}  // namespace qm
