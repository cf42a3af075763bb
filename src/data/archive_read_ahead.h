#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// Reads members `indices` of the ZIP archive at `path` into memory at the same time, each on a
// thread of its own with its own handle on the file, since decompressing is most of the work of
// opening a game. Gives one entry per member of the archive (`memberCount`): the bytes of a
// listed member that was read to its end with a good CRC, else nullopt (not listed, failed, or
// no thread to be had). A failed member is simply left to be read again in order, where its
// failure is handled.
std::vector<std::optional<std::string>> readMembersAhead(const std::filesystem::path& path,
                                                         const std::vector<std::size_t>& indices,
                                                         std::size_t memberCount,
                                                         const std::string& password);

}  // namespace qm
