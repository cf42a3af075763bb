#include "data/game_file_reader.h"

#include <charconv>

#include "data/text_file.h"
#include "util/numbers.h"

namespace qm {

namespace {
const std::string kEmpty;
}

std::string charsFrom(std::string_view line, size_t from) {
    if (from == 0) from = 1;
    return from > line.size() ? std::string() : std::string(line.substr(from - 1));
}

std::string chars(std::string_view line, size_t from, size_t count) {
    return charsFrom(line, from).substr(0, count);
}

GameFileReader::GameFileReader(std::string fileName, std::vector<std::string> lines)
    : fileName_(std::move(fileName)), lines_(std::move(lines)) {}

std::optional<GameFileReader> GameFileReader::open(const std::filesystem::path& file,
                                                   std::string_view codepage) {
    auto lines = readTextLines(file, codepage);
    if (!lines) return std::nullopt;
    return GameFileReader(file.filename().string(), std::move(*lines));
}

const std::string& GameFileReader::next() {
    ++next_;
    return current();
}

void GameFileReader::skip(size_t count) { next_ += count; }

const std::string& GameFileReader::current() const {
    return next_ >= 1 && next_ <= lines_.size() ? lines_[next_ - 1] : kEmpty;
}

void GameFileReader::fail(const std::string& expected, std::string_view found) const {
    throw GameFileError(fileName_ + ", line " + std::to_string(next_) + ": expected " + expected +
                        ", found '" + std::string(found) + "'");
}

int32_t GameFileReader::wholeNumber(std::string_view text) const {
    auto n = parseWholeNumber(text);
    if (!n) fail("a whole number", text);
    return *n;
}

bool GameFileReader::boolean(std::string_view text) const {
    std::string lower;
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    auto n = parseWholeNumber(text);
    if (!n) fail("a boolean (0, -1, true or false)", text);
    return *n != 0;
}

double GameFileReader::real(std::string_view text) const {
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = '.';
    size_t first = s.find_first_not_of(' ');
    double value = 0;
    auto [end, ec] = first == std::string::npos
                         ? std::from_chars_result{s.data(), std::errc::invalid_argument}
                         : std::from_chars(s.data() + first, s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) fail("a number", text);
    return value;
}

}  // namespace qm
