#include "util/console_log.h"

namespace qm {

void ConsoleLog::add(std::string line) {
    lines_.push_back(std::move(line));
    while (lines_.size() > kMaxLines)
        lines_.pop_front();
}

void ConsoleLog::engine(std::string_view text) {
    add("\xC2\xA6" + std::string(text));
}

bool ConsoleLog::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace qm
