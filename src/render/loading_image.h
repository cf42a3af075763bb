#pragma once

#include <filesystem>
#include <optional>

namespace qm {

// The game's loading-screen picture in its data folder: loading.bmp, .gif, .jpg or .png, the
// last of these that exists winning; nullopt when there is none.
std::optional<std::filesystem::path> findLoadingImage(const std::filesystem::path& dataFolder);

}  // namespace qm
