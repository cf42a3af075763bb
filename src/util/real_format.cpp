#include "util/real_format.h"

#include <array>
#include <charconv>

namespace qm {

std::string formatReal(double value) {
    if (value == 0.0) return "0";  // also -0
    std::array<char, 64> buf{};
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 15);
    if (ec != std::errc()) return "0";
    return std::string(buf.data(), end);
}

}  // namespace qm
