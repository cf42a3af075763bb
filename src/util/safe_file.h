#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace qm {

// The steps of a safe write, in order.
enum class SafeWriteStep { Create, Write, Sync, Close, Rename, SyncFolder };

struct SafeWriteResult {
    bool ok = false;
    std::string error;  // what failed, when not ok
    explicit operator bool() const { return ok; }
};

// Called before each step; returning false makes that step fail as if the system had refused
// it. Lets tests walk every failure path.
using SafeWriteProbe = std::function<bool(SafeWriteStep)>;

// Replaces the file `target` with `bytes` so that a crash or a full disk never leaves it half
// written: the bytes go to a new temporary file in the same folder, which is flushed to disk and
// then renamed over the target; the folder is synced last. On failure the temporary file is
// removed, the old target stays as it was, and the result says what went wrong. The bytes are
// written as given; an existing target's permission bits are kept.
SafeWriteResult writeFileSafely(const std::filesystem::path& target, std::string_view bytes,
                                const SafeWriteProbe& probe = {});

}  // namespace qm
