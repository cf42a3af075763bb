#include "data/archive_member.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "util/prefault.h"
#include "util/safe_file.h"

namespace qm {

namespace {

const char* passwordArg(const std::string& password) {
    return password.empty() ? nullptr : password.c_str();
}

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFile = std::unique_ptr<zip_file_t, FileCloser>;

MemberRead openMember(zip_t* archive, std::uint64_t index, const std::string& password,
                      ZipFile& out) {
    out.reset(zip_fopen_index_encrypted(archive, index, 0, passwordArg(password)));
    if (out) return MemberRead::kOk;
    int code = zip_error_code_zip(zip_get_error(archive));
    zip_error_clear(archive);
    return (code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD) ? MemberRead::kWrongPassword
                                                                   : MemberRead::kOpenFailed;
}

// The member's size from the directory, to read it without growing copies. A damaged entry may
// claim any size: the claim is believed only as far as deflate can expand the stored bytes
// (at most about 1032 to 1); a member that does expand further simply grows while read.
std::uint64_t sizeHint(zip_t* archive, std::uint64_t index) {
    constexpr std::uint64_t kMaxExpansion = 1100;
    constexpr std::uint64_t kMaxHint = std::uint64_t{1} << 30;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0) return 0;
    if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE)) return 0;
    const std::uint64_t expanded =
        std::min(stat.comp_size, kMaxHint / kMaxExpansion) * kMaxExpansion;
    return std::min({stat.size, expanded, kMaxHint});
}

}  // namespace

std::filesystem::path utf8Path(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

MemberRead readMember(zip_t* archive, std::uint64_t index, const std::string& password,
                      const MemberSink& sink) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0) return MemberRead::kOpenFailed;
    ZipFile file;
    MemberRead opened = openMember(archive, index, password, file);
    if (opened != MemberRead::kOk) return opened;

    std::array<char, 64 * 1024> buffer;
    std::uint64_t total = 0;
    while (true) {
        zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
        if (n < 0) return MemberRead::kBadData;  // CRC, inflate or read error
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        if (!sink(buffer.data(), static_cast<std::size_t>(n))) return MemberRead::kWriteFailed;
    }
    if ((stat.valid & ZIP_STAT_SIZE) && total != stat.size) return MemberRead::kBadData;
    return MemberRead::kOk;
}

bool memberOpens(zip_t* archive, std::uint64_t index, const std::string& password) {
    ZipFile file;
    return openMember(archive, index, password, file) == MemberRead::kOk;
}

MemberRead readMemberBytes(zip_t* archive, std::uint64_t index, const std::string& password,
                           std::string& bytes) {
    std::string read;
    read.reserve(static_cast<std::size_t>(sizeHint(archive, index)));
    // The fresh pages of a member of megabytes are faulted in beside the decompression, a few
    // helpers for a large one. (Huge pages were tried for this: now and then the system took
    // many times longer to clear them than small ones.)
    constexpr std::size_t kLarge = std::size_t{4} << 20;
    constexpr std::size_t kPerHelper = std::size_t{16} << 20;
    std::optional<Prefault> prefault;
    if (read.capacity() >= kLarge) {
        prefault.emplace(
            read.data(), read.capacity(),
            static_cast<int>(std::clamp<std::size_t>(read.capacity() / kPerHelper, 1, 3)));
    }
    const MemberRead result =
        readMember(archive, index, password, [&read](const char* data, std::size_t size) {
            read.append(data, size);
            return true;
        });
    if (result == MemberRead::kOk) bytes = std::move(read);
    return result;
}

MemberRead writeMemberFile(zip_t* archive, std::uint64_t index, const std::string& password,
                           const std::filesystem::path& folder, std::string_view fileName) {
    std::string bytes;
    const MemberRead result = readMemberBytes(archive, index, password, bytes);
    if (result != MemberRead::kOk) return result;
    // The safe writer renames over the directory entry itself: an existing file or a symbolic
    // link of that name is replaced, never written through.
    return writeFileSafely(folder / utf8Path(fileName), bytes) ? MemberRead::kOk
                                                               : MemberRead::kWriteFailed;
}

}  // namespace qm
