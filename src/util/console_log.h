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
    void clear() { lines_.clear(); }

  private:
    std::deque<std::string> lines_;
};

}  // namespace qm
