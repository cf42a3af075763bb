#include "data/archive_member.h"

#include <zip.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <system_error>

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

// A name for the temporary file that no member is likely to have.
std::filesystem::path temporaryPath(const std::filesystem::path& folder) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::array<char, 40> name{};
    for (int attempt = 0;; ++attempt) {
        std::snprintf(name.data(), name.size(), ".qmx-%016llx.part",
                      static_cast<unsigned long long>(random()));
        std::filesystem::path path = folder / name.data();
        std::error_code ec;
        if (attempt >= 8 || !std::filesystem::exists(path, ec)) return path;
    }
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
    std::filesystem::path temporary = temporaryPath(folder);
    MemberRead result;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return MemberRead::kWriteFailed;
        result = readMember(archive, index, password, [&out](const char* data, std::size_t size) {
            out.write(data, static_cast<std::streamsize>(size));
            return static_cast<bool>(out);
        });
        out.close();
        if (result == MemberRead::kOk && !out) result = MemberRead::kWriteFailed;
    }
    std::error_code ec;
    if (result == MemberRead::kOk) {
        // rename replaces the directory entry itself: an existing file or a
        // symbolic link of that name is replaced, never written through.
        std::filesystem::rename(temporary, folder / utf8Path(fileName), ec);
        if (ec) result = MemberRead::kWriteFailed;
    }
    if (result != MemberRead::kOk) std::filesystem::remove(temporary, ec);
    return result;
}

}  // namespace qm
