#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/codepage.h"

namespace qm {

// Splits text into lines; CR LF, LF and a lone CR all end a line. A final line
// break does not add an empty line.
std::vector<std::string> splitLines(std::string_view text);

// Reads a whole file as raw bytes; nullopt when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

// Reads an 8-bit text file in `codepage` as UTF-8 lines; nullopt when it cannot be read.
std::optional<std::vector<std::string>> readTextLines(const std::filesystem::path& path,
                                                      std::string_view codepage = kDefaultCodepage);

// Joins UTF-8 lines with CR LF (also after the last line) in `codepage`.
std::string encodeTextLines(const std::vector<std::string>& lines,
                            std::string_view codepage = kDefaultCodepage);

// Writes `lines` as 8-bit text with CR LF line ends, replacing the file in one step (an
// interrupted write leaves the old file); false on any I/O error.
bool writeTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    std::string_view codepage = kDefaultCodepage);

}  // namespace qm
