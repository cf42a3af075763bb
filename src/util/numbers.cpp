#include "util/numbers.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace qm {

namespace {

// Drops leading blanks and a "+"; false when nothing is left or "+-" stood there.
bool stripBlanksAndPlus(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    return !text.empty();
}

}  // namespace

std::optional<int32_t> parseWholeNumber(std::string_view text) {
    if (!stripBlanksAndPlus(text)) return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(std::string_view text) {
    if (!stripBlanksAndPlus(text)) return std::nullopt;
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', '.');
    double value = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace qm

#include <cmath>

namespace qm {

int64_t roundHalfEven(double value) {
    double r = std::floor(value);
    double diff = value - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return static_cast<int64_t>(r);
}

}  // namespace qm
