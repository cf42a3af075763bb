/*
 * Reads numbers from text and rounds them. The two parsers strip leading blanks and a plus sign,
 * then demand that the whole remainder is a number. Script times are first turned into whole
 * milliseconds by integer arithmetic, and ticks are derived from those.
 */
#include "util/numbers.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace qm {

namespace {

// Drops leading blanks and a "+"; false when nothing is left or "+-" stood there.
bool stripBlanksAndPlus(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes a minus sign itself, so "+-5" would otherwise read as -5.
        if (!text.empty() && text.front() == '-') return false;
    }
    return !text.empty();
}

}  // namespace

std::optional<int32_t> parseWholeNumber(std::string_view text) {
    if (!stripBlanksAndPlus(text)) return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters, even a blank, make the text invalid, as does a value beyond 32 bits.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(std::string_view text) {
    if (!stripBlanksAndPlus(text)) return std::nullopt;
    std::string s(text);
    // from_chars knows only "."; "1,234.5" becomes "1.234.5" and is refused.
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
    // Works below zero too: -2.5 has floor -3 and diff 0.5, and as -3 is odd it goes up to -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return static_cast<int64_t>(r);
}

int64_t scaledPercent(double percent, int full) {
    // percent x full is a whole number for whole percents, and a quotient ending in .5 is exact,
    // so ties are seen as ties (50 x 2.55 would give 127.4999...).
    return roundHalfEven(percent * full / 100);
}

int32_t secondsToTicks(std::string_view text) {
    const int64_t millis = secondsToMillis(text);
    if (millis <= 0) return 0;
    // One tick is 20 ms: "0.25" is 250 ms or 12.5 ticks, which rounds to 12.
    const int64_t ticks = roundHalfEven(static_cast<double>(millis) / 20.0);
    return static_cast<int32_t>(std::min<int64_t>(ticks, std::numeric_limits<int32_t>::max()));
}

int64_t secondsToMillis(std::string_view text) {
    int64_t millis = 0;
    const std::size_t separator = text.find_last_of(".,");
    if (separator == std::string_view::npos) {
        millis = int64_t{parseWholeNumber(text).value_or(0)} * 1000;
    } else {
        const std::string_view whole = text.substr(0, separator);
        // Needed because "-0" parses as 0, and "-0.5" would then come out as plus 500 ms.
        if (whole.starts_with('-')) return 0;
        if (!whole.empty()) millis = int64_t{parseWholeNumber(whole).value_or(0)} * 1000;
        const std::string_view fraction = text.substr(separator + 1);
        int64_t scale = 100;
        for (std::size_t i = 0; i < fraction.size() && i < 3; ++i) {
            // Digits read so far still count: "1.5x" gives 1500.
            if (fraction[i] < '0' || fraction[i] > '9') break;
            millis += (fraction[i] - '0') * scale;
            scale /= 10;
        }
    }
    // Catches negative whole seconds, such as "-2", from the branch without a separator.
    return std::max<int64_t>(millis, 0);
}

}  // namespace qm
