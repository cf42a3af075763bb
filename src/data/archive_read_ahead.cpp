#include "data/archive_read_ahead.h"

#include <zip.h>

#include <future>
#include <memory>
#include <system_error>

#include "data/archive_member.h"

namespace qm {

namespace {

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

std::optional<std::string> readOne(const std::filesystem::path& path, std::size_t index,
                                   const std::string& password) {
    int error = 0;
    std::unique_ptr<zip_t, ZipDiscard> archive(zip_open(path.c_str(), ZIP_RDONLY, &error));
    if (!archive) return std::nullopt;
    std::string bytes;
    if (readMemberBytes(archive.get(), index, password, bytes) != MemberRead::kOk)
        return std::nullopt;
    return bytes;
}

}  // namespace

std::vector<std::optional<std::string>> readMembersAhead(const std::filesystem::path& path,
                                                         const std::vector<std::size_t>& indices,
                                                         std::size_t memberCount,
                                                         const std::string& password) {
    std::vector<std::optional<std::string>> read(memberCount);
    std::vector<std::pair<std::size_t, std::future<std::optional<std::string>>>> running;
    running.reserve(indices.size());
    for (std::size_t index : indices) {
        if (index >= memberCount) continue;
        try {
            running.emplace_back(index, std::async(std::launch::async, readOne, std::cref(path),
                                                   index, std::cref(password)));
        } catch (const std::system_error&) {
            // No more threads: this member is read in order instead.
        }
    }
    for (auto& [index, future] : running) {
        try {
            read[index] = future.get();
        } catch (const std::exception&) {
            // Out of memory, say: the member is read again in order, where that is handled.
        }
    }
    return read;
}

}  // namespace qm
