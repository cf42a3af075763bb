#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The value of `key` in a configuration file: lines of the form "KEY = VALUE".
// A line belongs to KEY when its first length(KEY) + 2 characters are KEY
// followed by " ="; the value is the rest of the line after "KEY = ". When
// several lines match, the last wins. A missing file or key gives "-1".
std::string readConfigValue(const std::filesystem::path& file, std::string_view key);

// The same rule over lines already read.
std::string configValueOf(const std::vector<std::string>& lines, std::string_view key);

enum class RenderProvider { OpenGL = 0, Direct3D9 = 1, Direct3D11 = 2 };

// The player's display and sound settings from config.cfg, after the defaults
// for missing keys are applied.
struct DisplaySettings {
    bool vsync = false;
    int screenMode = 0;    // 0 full screen, N > 0 a window at N times the game size
    int monitor = 0;       // 1-based monitor number, 0 the primary monitor
    int soundDevice = -1;  // -1 the system default
    RenderProvider device = RenderProvider::OpenGL;
};

struct DisplaySettingsResult {
    std::optional<DisplaySettings> settings;
    std::string error;  // set when a value is not a whole number
};

// Reads config.cfg from `userFolder`. A missing "Screenmode" opens a window at
// 1x in developer mode and full screen otherwise.
DisplaySettingsResult readDisplaySettings(const std::filesystem::path& userFolder,
                                          bool developerMode);

}  // namespace qm
