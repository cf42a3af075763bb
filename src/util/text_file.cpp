/*
 * Turns 8-bit text files into UTF-8 lines and back. Reading loads all the bytes, converts them and
 * only then splits them; writing joins the lines, converts the whole text once and leaves the
 * replacing of the file to writeFileSafely.
 */
#include "util/text_file.h"

#include <fstream>

#include "util/safe_file.h"

namespace qm {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF is one break: "a\r\nb" gives "a" and "b", where a second break at the LF would put
        // an empty line between them.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Empty text gives no lines at all, and "a\n" gives just "a".
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
    // Opened at its end so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::string>> readTextLines(const std::filesystem::path& path,
                                                      std::string_view codepage) {
    auto bytes = readFileBytes(path);
    if (!bytes) return std::nullopt;
    return splitLines(toUtf8(*bytes, codepage));
}

std::string encodeTextLines(const std::vector<std::string>& lines, std::string_view codepage) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return fromUtf8(text, codepage);
}

bool writeTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    std::string_view codepage) {
    return writeFileSafely(path, encodeTextLines(lines, codepage)).ok;
}

}  // namespace qm
