#include "data/game_file_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "util/numbers.h"
#include "util/text_file.h"

namespace qm {

std::string charsFrom(std::string_view line, size_t from) {
    if (from == 0) from = 1;
    return from > line.size() ? std::string() : std::string(line.substr(from - 1));
}

std::string chars(std::string_view line, size_t from, size_t count) {
    return charsFrom(line, from).substr(0, count);
}

namespace {

// Where the first LF or CR is among the `size` characters at `text`; `size` when there is none.
size_t firstLineEnd(const char* text, size_t size) {
    size_t at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight characters at a time: LF and CR turn into zero bytes, and the lowest zero byte
        // is marked exactly (a borrow can only mark bytes above it).
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighs = 0x8080808080808080;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text + at, sizeof word);
            const std::uint64_t lf = word ^ (kOnes * '\n');
            const std::uint64_t cr = word ^ (kOnes * '\r');
            const std::uint64_t ends = (((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr)) & kHighs;
            if (ends) return at + static_cast<size_t>(std::countr_zero(ends)) / 8;
        }
    }
    while (at < size && text[at] != '\n' && text[at] != '\r')
        ++at;
    return at;
}

}  // namespace

GameFileReader::GameFileReader(std::string fileName, const std::vector<std::string>& lines)
    : fileName_(std::move(fileName)) {
    for (const auto& line : lines) {
        text_ += line;
        text_ += "\r\n";
    }
}

std::optional<GameFileReader> GameFileReader::open(const std::filesystem::path& file,
                                                   std::string_view codepage) {
    auto bytes = readFileBytes(file);
    if (!bytes) return std::nullopt;
    return fromBytes(file.filename().string(), std::move(*bytes), codepage);
}

GameFileReader GameFileReader::fromBytes(std::string fileName, std::string bytes,
                                         std::string_view codepage) {
    return GameFileReader(std::move(fileName), takeAsUtf8(std::move(bytes), codepage));
}

std::string_view GameFileReader::next() {
    ++line_;
    if (pos_ >= text_.size()) {
        // Past the end: an empty line at the end of the text.
        start_ = text_.size();
        length_ = 0;
        return {};
    }
    start_ = pos_;
    // CR LF, LF and a lone CR all end a line: the line runs to the next LF or to
    // a CR before it, whichever comes first.
    const char* begin = text_.data() + pos_;
    size_t rest = text_.size() - pos_;
    // Most lines are short: look at their first characters directly, and leave a long line
    // to memchr.
    constexpr size_t kShortLine = 48;
    size_t span = firstLineEnd(begin, std::min(rest, kShortLine));
    if (span == kShortLine) {
        const void* lf = std::memchr(begin + span, '\n', rest - span);
        size_t lfAt = lf ? static_cast<const char*>(lf) - begin : rest;
        const void* cr = std::memchr(begin + span, '\r', lfAt - span);
        span = cr ? static_cast<const char*>(cr) - begin : lfAt;
    }
    size_t end = pos_ + span;
    length_ = end - pos_;
    bool crlf = end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n';
    pos_ = end + (crlf ? 2 : 1);
    return current();
}

void GameFileReader::skip(size_t count) {
    for (size_t i = 0; i < count; ++i)
        next();
}

void GameFileReader::failAtLine(size_t line, const std::string& expected,
                                std::string_view found) const {
    throw GameFileError(fileName_ + ", line " + std::to_string(line) + ": expected " + expected +
                        ", found '" + std::string(found) + "'");
}

int32_t GameFileReader::wholeNumberOfLine(std::string_view text, size_t line) const {
    // Most numbers of a game file are a few plain digits, perhaps after a minus: read those at
    // once (nine digits cannot overflow) and leave blanks, "+" and long numbers to the parser.
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (!digits.empty() && digits.size() <= 9) {
        int32_t value = 0;
        bool plain = true;
        for (char c : digits) {
            if (c < '0' || c > '9') {
                plain = false;
                break;
            }
            value = value * 10 + (c - '0');
        }
        if (plain) return negative ? -value : value;
    }
    auto n = parseWholeNumber(text);
    if (!n) failAtLine(line, "a whole number", text);
    return *n;
}

bool GameFileReader::boolean(std::string_view text) const {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    auto n = parseWholeNumber(text);
    if (!n) fail("a boolean (0, -1, true or false)", text);
    return *n != 0;
}

double GameFileReader::real(std::string_view text) const {
    const std::optional<double> value = parseDecimal(text);
    if (!value) fail("a number", text);
    return *value;
}

}  // namespace qm
