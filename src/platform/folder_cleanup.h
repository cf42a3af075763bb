#pragma once

#include "platform/folders.h"

namespace qm {

// Deletes the marker file that says an engine is running.
void removeRunningMarker(const Folders& folders);

// Empties the work folder (its files and the sub-folders "fonts", "music" and
// "ani") and removes it. Whatever cannot be deleted stays, unreported.
void clearWorkFolder(const std::filesystem::path& work);

}  // namespace qm
