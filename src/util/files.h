#pragma once

#include <filesystem>

namespace qm {

// Deletes the files directly inside `dir` (read-only ones too); sub-folders stay.
// Files that cannot be deleted stay behind without a report.
void deleteFilesIn(const std::filesystem::path& dir);

}  // namespace qm
