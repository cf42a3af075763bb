#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qm {

// The file name of a game's instance lock: "quillmire-" + the title + ".lock". Letters, digits,
// "-" and "_" stay; every other byte is written as "%" and two hex digits, so different titles
// never share a lock. A very long title is cut and a hash of the whole title appended.
std::string instanceLockFileName(std::string_view title);

// Held while this process runs the game: one instance per game title and user. The lock is an
// advisory flock on a file in the user's private folder; the system drops it when the process
// ends, however it ends. The file itself stays, so a later instance locks the same file.
class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock() { release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of `title` in `folder` (which must exist). False when another holder has it
    // (heldElsewhere() then tells so) or the lock file cannot be opened.
    bool acquire(const std::filesystem::path& folder, std::string_view title);
    void release();

    bool held() const { return fd_ >= 0; }
    // The last acquire() failed because another instance holds the lock.
    bool heldElsewhere() const { return heldElsewhere_; }

  private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace qm
