#pragma once

#include <cstdint>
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

    bool atEnd() const { return pos_ >= text_.size(); }
    // The next line (empty past the end).
    std::string_view next();
    // Skips `count` lines.
    void skip(size_t count);
    // The line read last, and its 1-based number.
    std::string_view current() const { return std::string_view(text_).substr(start_, length_); }
    size_t lineNumber() const { return line_; }
    const std::string& fileName() const { return fileName_; }

    // Conversions of a text that belongs to the line read last.
    int32_t wholeNumber(std::string_view text) const;
    bool boolean(std::string_view text) const;
    double real(std::string_view text) const;  // "," is taken as "."

    // The next line as a value.
    int32_t nextInt() { return wholeNumber(next()); }
    bool nextBool() { return boolean(next()); }

    [[noreturn]] void fail(const std::string& expected, std::string_view found) const;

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
