#include "data/archive_member.h"

#include <zip.h>

#include <array>
#include <memory>
#include <string>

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

MemberRead writeMemberFile(zip_t* archive, std::uint64_t index, const std::string& password,
                           const std::filesystem::path& folder, std::string_view fileName) {
    std::string bytes;
    const MemberRead result =
        readMember(archive, index, password, [&bytes](const char* data, std::size_t size) {
            bytes.append(data, size);
            return true;
        });
    if (result != MemberRead::kOk) return result;
    // The safe writer renames over the directory entry itself: an existing file or a symbolic
    // link of that name is replaced, never written through.
    return writeFileSafely(folder / utf8Path(fileName), bytes) ? MemberRead::kOk
                                                               : MemberRead::kWriteFailed;
}

}  // namespace qm
