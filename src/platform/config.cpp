/*
 * Finds values in configuration lines and builds the display and sound settings from them. Lookups
 * go through configValueOf, where "-1" means a missing key, so readDisplaySettings also gives a
 * written -1 the default. One bad number turns the whole result into an error.
 */
#include "platform/config.h"

#include "util/numbers.h"
#include "util/text_file.h"

namespace qm {

std::string configValueOf(const std::vector<std::string>& lines, std::string_view key) {
    std::string prefix = std::string(key) + " =";
    std::string value = "-1";
    for (const auto& line : lines) {
        // The match starts at the first character, so "Sounddevice = 2" does not count for
        // "Device".
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        // The value starts after "KEY = "; a line that ends right after "KEY =" has none.
        value = line.size() > key.size() + 3 ? line.substr(key.size() + 3) : std::string();
    }
    return value;
}

std::string readConfigValue(const std::filesystem::path& file, std::string_view key) {
    auto lines = readTextLines(file);
    return lines ? configValueOf(*lines, key) : "-1";
}

DisplaySettingsResult readDisplaySettings(const std::filesystem::path& userFolder,
                                          bool developerMode) {
    auto lines = readTextLines(userFolder / "config.cfg").value_or(std::vector<std::string>{});
    DisplaySettings s;
    std::string error;
    auto number = [&](std::string_view key, std::string missing) -> int {
        std::string text = configValueOf(lines, key);
        if (text == "-1") text = std::move(missing);
        auto n = parseWholeNumber(text);
        if (!n) {
            // Keeps the first error; the 0 returned is discarded with the settings.
            if (error.empty())
                error = "config.cfg: the value of \"" + std::string(key) +
                        "\" is not a whole number: '" + text + "'";
            return 0;
        }
        return *n;
    };

    s.vsync = configValueOf(lines, "V-Sync") == "1";
    s.screenMode = number("Screenmode", developerMode ? "1" : "0");
    s.monitor = number("Monitor", "0");
    int sound = number("Sounddevice", "-1");
    s.soundDevice = sound == 0 ? -1 : sound;
    int device = number("Device", "0");
    // Other whole numbers fall back to OpenGL without an error.
    s.device =
        (device == 1 || device == 2) ? static_cast<RenderProvider>(device) : RenderProvider::OpenGL;
    if (!error.empty()) return {std::nullopt, error};
    return {s, {}};
}

}  // namespace qm
