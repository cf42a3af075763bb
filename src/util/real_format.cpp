#include "util/real_format.h"

#include <array>
#include <charconv>
#include <cmath>

namespace qm {

std::string formatReal(double value) {
    if (value == 0.0) return "0";  // also -0
    // Whole numbers below 10^15 print all their digits in the general form: the quick way.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        std::array<char, 24> digits{};
        auto end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                 static_cast<long long>(value))
                       .ptr;
        return std::string(digits.data(), end);
    }
    std::array<char, 64> buf{};
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 15);
    if (ec != std::errc()) return "0";
    return std::string(buf.data(), end);
}

}  // namespace qm
