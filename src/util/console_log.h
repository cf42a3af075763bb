#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace qm {

// The developer console's log: engine messages, newest last. Only the last
// `kMaxLines` lines are kept. Lines written by the engine itself start with "¦".
class ConsoleLog {
  public:
    static constexpr std::size_t kMaxLines = 100;

    void add(std::string line);
    // An engine message: "¦" followed by the text.
    void engine(std::string_view text);

    const std::deque<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() {
        lines_.clear();
        typed_ = 0;
    }

    // Lines not written by the engine (typed commands, and a few messages without the mark):
    // how many the log holds, and the n-th most recent (1 = the newest), or "" past the last.
    std::size_t typedCount() const { return typed_; }
    std::string typedLine(std::size_t n) const;

    static bool isEngineLine(std::string_view line);

  private:
    std::deque<std::string> lines_;
    std::size_t typed_ = 0;
};

}  // namespace qm
