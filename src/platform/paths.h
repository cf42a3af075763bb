#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qm {

// The environment the user folders are found from; a test passes its own.
struct UserEnvironment {
    std::optional<std::string> home;             // $HOME
    std::optional<std::string> xdgDocumentsDir;  // $XDG_DOCUMENTS_DIR
    std::optional<std::string> xdgConfigHome;    // $XDG_CONFIG_HOME
    std::optional<std::string> xdgRuntimeDir;    // $XDG_RUNTIME_DIR
    std::filesystem::path tempDir = "/tmp";

    static UserEnvironment fromProcess();
};

// The user's documents folder: $XDG_DOCUMENTS_DIR, then XDG_DOCUMENTS_DIR in
// user-dirs.dirs of the configuration folder, then ~/Documents.
std::filesystem::path documentsFolder(const UserEnvironment& env);

// A folder only this user can read and write, for files extracted from the
// game archives: $XDG_RUNTIME_DIR/quillmire, else "quillmire-UID" in the
// temporary folder, created with mode 0700. An existing folder is used only when
// it is a real folder (not a link) owned by this user and closed to others.
// nullopt (with `error` set) when no such folder can be had.
std::optional<std::filesystem::path> privateTempFolder(const UserEnvironment& env,
                                                       std::string& error);

// The folder of the running executable.
std::filesystem::path executableFolder();

}  // namespace qm
