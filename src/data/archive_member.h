#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct zip;

namespace qm {

// A UTF-8 file name as a path, on every platform.
std::filesystem::path utf8Path(std::string_view name);

// How reading one archive member ended.
enum class MemberRead {
    kOk,             // read to its end, size and CRC good
    kWrongPassword,  // refused at open: no password, or the one-byte header check failed
    kBadData,        // open, but reading failed: bad CRC, bad deflate data, wrong size
    kOpenFailed,     // cannot be opened (unsupported method, damaged directory entry, ...)
    kWriteFailed,    // the consumer of the bytes failed
};

// Receives the member's bytes in order; returns false to stop with kWriteFailed.
using MemberSink = std::function<bool(const char* data, std::size_t size)>;

// Reads member `index` to its end. An empty password means none.
MemberRead readMember(zip* archive, std::uint64_t index, const std::string& password,
                      const MemberSink& sink);

// The cheap test: whether the member opens with `password` (for an encrypted
// member that is the one-byte header check, which about 1 in 128 wrong passwords pass).
bool memberOpens(zip* archive, std::uint64_t index, const std::string& password);

// Reads member `index` into `bytes`, which it replaces only once the member has been read to its
// end with a good CRC; on any failure `bytes` is left as it was.
MemberRead readMemberBytes(zip* archive, std::uint64_t index, const std::string& password,
                           std::string& bytes);

// Reads member `index` into `folder/fileName`. The member is read to its end with
// a good CRC first; only then are its bytes written through the safe writer, which
// replaces the target in one step. On any failure an existing target is left as it
// was and no temporary file remains.
MemberRead writeMemberFile(zip* archive, std::uint64_t index, const std::string& password,
                           const std::filesystem::path& folder, std::string_view fileName);

}  // namespace qm
