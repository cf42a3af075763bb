#include "data/password.h"

#include <cstddef>

namespace qm {

namespace {

constexpr std::size_t kGroupDigits = 3;

// The three-digit group `group` (0-based) of the line, or -1 when it is not
// made of decimal digits only.
int groupValue(std::string_view line, int group) {
    int value = 0;
    for (std::size_t i = 0; i < kGroupDigits; ++i) {
        char c = line[static_cast<std::size_t>(group) * kGroupDigits + i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::string> derivePassword(std::string_view line,
                                          const std::array<int, 4>& divisors) {
    if (line.size() < kPasswordGroups * kGroupDigits) return std::nullopt;
    std::string password;
    password.reserve(kPasswordGroups);
    for (int group = 0; group < kPasswordGroups; ++group) {
        int divisor = divisors[static_cast<std::size_t>(group / kGroupsPerDivisor)];
        int value = groupValue(line, group);
        if (value < 0 || divisor < 1) return std::nullopt;
        password.push_back(static_cast<char>(static_cast<unsigned char>(value / divisor)));
    }
    return password;
}

std::optional<std::string> encodePassword(std::string_view password,
                                          const std::array<int, 4>& divisors) {
    if (password.size() != kPasswordGroups) return std::nullopt;
    std::string line;
    line.reserve(kPasswordGroups * kGroupDigits);
    for (int group = 0; group < kPasswordGroups; ++group) {
        int code = static_cast<unsigned char>(password[static_cast<std::size_t>(group)]);
        int value = code * divisors[static_cast<std::size_t>(group / kGroupsPerDivisor)];
        if (value < 0 || value > 999) return std::nullopt;
        line.push_back(static_cast<char>('0' + value / 100));
        line.push_back(static_cast<char>('0' + value / 10 % 10));
        line.push_back(static_cast<char>('0' + value % 10));
    }
    return line;
}

}  // namespace qm
