#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qm::authoring {

struct ZipMember {
    std::string name;  // stored exactly as given (tests use it for hostile names too)
    std::string data;  // raw bytes
};

// Writes a ZIP archive with `members`, deflate-compressed. With a non-empty
// `password` every member is encrypted with traditional PKWARE encryption.
// Throws std::runtime_error when the archive cannot be written.
void writeZip(const std::filesystem::path& archive, const std::vector<ZipMember>& members,
              const std::string& password = {});

}  // namespace qm::authoring
