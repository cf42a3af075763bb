/*
 * Limits a game to one running instance through an exclusive flock on a file named after its
 * title. The title is encoded into a file name, the file is opened, and the descriptor stays open
 * for as long as the lock is held. A failed attempt keeps no descriptor and notes whether another
 * holder was the cause.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace qm {

namespace {

constexpr std::size_t kMaxTitleLength = 180;  // keeps the name well inside 255 bytes

bool keptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// FNV-1a, 64 bits: stable across builds, unlike std::hash.
uint64_t fnv1a(std::string_view text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

std::string instanceLockFileName(std::string_view title) {
    std::string encoded;
    for (unsigned char c : title) {
        if (keptAsIs(c)) {
            encoded += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    // Escaping can triple the length: 100 escaped bytes become 300 characters, are cut to 180 and
    // gain "~" and 16 hex digits, 197 in all.
    if (encoded.size() > kMaxTitleLength) {
        char hash[24];
        std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(fnv1a(title)));
        encoded.resize(kMaxTitleLength);
        encoded += hash;
    }
    return "quillmire-" + encoded + ".lock";
}

bool InstanceLock::acquire(const std::filesystem::path& folder, std::string_view title) {
    release();
    heldElsewhere_ = false;
    const std::filesystem::path file = folder / instanceLockFileName(title);
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor and with it the
    // lock; O_NOFOLLOW refuses a symbolic link as the lock file.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Read before close(), which may change errno.
        heldElsewhere_ = errno == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void InstanceLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace qm
