#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "util/codepage.h"

namespace qm {

// A game file that cannot be loaded: the message names the file, the line and
// what was expected, e.g. "game.002, line 1234: expected a whole number, found 'abc'".
class GameFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Characters `from`.. of a line (1-based); past the end gives the empty text.
std::string charsFrom(std::string_view line, size_t from);
// `count` characters from position `from` (1-based).
std::string chars(std::string_view line, size_t from, size_t count);

// Reads a game file line by line, converting values and reporting conversion
// errors with the file name and line number. Reading past the end gives empty
// lines, so a cut file fails at its first missing number.
//
// The file is held as one UTF-8 text; the lines handed out are views into it
// and stay valid as long as the reader lives.
class GameFileReader {
  public:
    GameFileReader(std::string fileName, const std::vector<std::string>& lines);

    // Reads `file` in `codepage`; nullopt when it cannot be read.
    static std::optional<GameFileReader> open(const std::filesystem::path& file,
                                              std::string_view codepage = kDefaultCodepage);
    // The file's bytes, already read, in `codepage`.
    static GameFileReader fromBytes(std::string fileName, std::string bytes,
                                    std::string_view codepage = kDefaultCodepage);
    // The whole file as UTF-8.
    std::string_view text() const { return text_; }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The next line (empty past the end).
    std::string_view next();
    // Skips `count` lines.
    void skip(size_t count);
    // Whole lines, each ended by CR LF, that files write the same way many times over.
    struct ExactLines {
        consteval explicit ExactLines(std::string_view text) : text(text) {
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] != '\n') continue;
                ++count;
                if (i + 1 < text.size()) lastStart = i + 1;
            }
            if (!text.ends_with("\r\n")) throw "the lines must end with CR LF";
        }
        std::string_view text;
        size_t count = 0;      // the number of lines
        size_t lastStart = 0;  // where the last line starts
    };
    // When the text ahead is `lines` exactly, reads over them as as many calls of next() would
    // and returns true; else reads nothing. Such lines are passed over without being split.
    bool skipExactly(const ExactLines& lines) {
        if (pos_ >= text_.size() || text_.size() - pos_ < lines.text.size() ||
            std::memcmp(text_.data() + pos_, lines.text.data(), lines.text.size()) != 0)
            return false;
        start_ = pos_ + lines.lastStart;
        length_ = lines.text.size() - 2 - lines.lastStart;
        pos_ += lines.text.size();
        line_ += lines.count;
        return true;
    }
    // The line read last, and its 1-based number.
    std::string_view current() const { return std::string_view(text_).substr(start_, length_); }
    size_t lineNumber() const { return line_; }
    const std::string& fileName() const { return fileName_; }

    // Conversions of a text that belongs to the line read last.
    int32_t wholeNumber(std::string_view text) const { return wholeNumberOfLine(text, line_); }
    bool boolean(std::string_view text) const;
    double real(std::string_view text) const;  // "," is taken as "."
    // The same for a text of an earlier line: an error names line `line`.
    int32_t wholeNumberOfLine(std::string_view text, size_t line) const;

    // The next line as a value.
    int32_t nextInt() { return wholeNumber(next()); }
    bool nextBool() { return boolean(next()); }

    [[noreturn]] void fail(const std::string& expected, std::string_view found) const {
        failAtLine(line_, expected, found);
    }
    [[noreturn]] void failAtLine(size_t line, const std::string& expected,
                                 std::string_view found) const;

  private:
    GameFileReader(std::string fileName, std::string text)
        : fileName_(std::move(fileName)), text_(std::move(text)) {}

    std::string fileName_;
    std::string text_;  // the whole file as UTF-8
    size_t pos_ = 0;    // where the next line starts
    size_t start_ = 0;  // the line read last
    size_t length_ = 0;
    size_t line_ = 0;  // its number
};

}  // namespace qm
