#include "save/stored_values.h"

#include <system_error>
#include <vector>

#include "platform/config.h"
#include "platform/folders.h"
#include "util/safe_file.h"
#include "util/text_file.h"

namespace qm {

namespace fs = std::filesystem;

fs::path savesFolder(const Folders& folders) {
    return folders.user / "saves";
}

std::string readStoredValue(const fs::path& folder, std::string_view fileName, std::string_view key,
                            std::string_view codepage) {
    auto lines = readTextLines(folder / fileName, codepage);
    return lines ? configValueOf(*lines, key) : "-1";
}

std::string writeStoredValue(const fs::path& folder, std::string_view fileName,
                             std::string_view key, std::string_view value,
                             std::string_view codepage) {
    fs::path file = folder / fileName;
    std::error_code ec;
    fs::create_directories(folder, ec);

    // Lines are compared as bytes in the file's code page, so the lines of other keys are
    // written back exactly as they were read.
    std::vector<std::string> lines;
    if (fs::exists(file, ec)) {
        auto bytes = readFileBytes(file);
        // Writing without the old lines would lose every other stored value.
        if (!bytes) return "cannot read " + file.string();
        lines = splitLines(*bytes);
    }
    std::string keyBytes = fromUtf8(key, codepage);
    std::string prefix = keyBytes + " =";
    std::string entry = keyBytes + " = " + fromUtf8(value, codepage);
    bool found = false;
    for (std::string& line : lines) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        line = entry;
        found = true;
    }
    if (!found) lines.push_back(entry);

    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    SafeWriteResult written = writeFileSafely(file, text);
    return written ? std::string() : written.error;
}

}  // namespace qm
