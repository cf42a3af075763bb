/*
 * Keeps a bounded list of console lines with a running count of those lacking the engine mark, so
 * the count needs no scan.
 */
#include "util/console_log.h"

namespace qm {

namespace {

// The UTF-8 bytes of "¦".
constexpr std::string_view kMark = "\xC2\xA6";

}  // namespace

bool ConsoleLog::isEngineLine(std::string_view line) {
    return line.starts_with(kMark);
}

void ConsoleLog::add(std::string line) {
    // Counted before the move below empties `line`.
    typed_ += !isEngineLine(line);
    lines_.push_back(std::move(line));
    while (lines_.size() > kMaxLines) {
        // Mirrors the count made on entry, so `typed_` stays right as old lines drop out.
        typed_ -= !isEngineLine(lines_.front());
        lines_.pop_front();
    }
}

void ConsoleLog::engine(std::string_view text) {
    add(std::string(kMark) + std::string(text));
}

std::string ConsoleLog::typedLine(std::size_t n) const {
    for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
        if (isEngineLine(*line)) continue;
        // An n of 0 wraps round to a huge value and so ends in "".
        if (--n == 0) return *line;
    }
    return {};
}

bool ConsoleLog::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace qm
