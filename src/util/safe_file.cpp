#include "util/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace qm {

namespace fs = std::filesystem;

namespace {

std::string describe(std::string_view what, const fs::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// Opens a new file with a name no other file in `folder` has. The name starts with "." and
// the target's name so that a leftover (after a power cut) is easy to recognise.
int createTemporary(const fs::path& folder, const std::string& base, fs::path& created) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(random()));
        fs::path candidate = folder / ("." + base + suffix + ".tmp");
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            created = std::move(candidate);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable. File systems that cannot sync a folder say EINVAL; there
// the rename is as durable as it gets.
bool syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

}  // namespace

SafeWriteResult writeFileSafely(const fs::path& target, std::string_view bytes,
                                const SafeWriteProbe& probe) {
    auto allowed = [&](SafeWriteStep step) {
        if (!probe || probe(step)) return true;
        errno = EIO;
        return false;
    };
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string base = target.filename().string();
    if (base.empty()) return {false, "not a file name: " + target.string()};

    fs::path temporary;
    int fd = allowed(SafeWriteStep::Create) ? createTemporary(folder, base, temporary) : -1;
    if (fd < 0) return {false, describe("cannot create a file in", folder, errno)};

    auto fail = [&](std::string_view what, const fs::path& path) {
        SafeWriteResult r{false, describe(what, path, errno)};
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return r;
    };

    // Keep the permissions of the file being replaced; a new file gets 0666 less the umask.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        (void)::fchmod(fd, old.st_mode & 07777);

    if (!allowed(SafeWriteStep::Write) || !writeAll(fd, bytes))
        return fail("cannot write", temporary);
    if (!allowed(SafeWriteStep::Sync) || ::fsync(fd) != 0) return fail("cannot sync", temporary);
    bool closed = false;
    if (allowed(SafeWriteStep::Close)) {
        closed = ::close(fd) == 0;
        fd = -1;  // released even when close reports an error
    }
    if (!closed) return fail("cannot close", temporary);
    if (!allowed(SafeWriteStep::Rename) || ::rename(temporary.c_str(), target.c_str()) != 0)
        return fail("cannot replace", target);
    // The new contents are in place; a failed folder sync only means the rename may not yet
    // be on disk.
    if (!allowed(SafeWriteStep::SyncFolder) || !syncFolder(folder))
        return {false, describe("cannot sync folder", folder, errno)};
    return {true, {}};
}

}  // namespace qm
