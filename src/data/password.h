#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The divisors that turn game.005's twenty three-digit groups into the media
// password: one divisor for each run of five groups. They are shared with the
// game editor that writes game.005.
inline constexpr std::array<int, 4> kPasswordDivisors = {7, 5, 6, 4};
inline constexpr int kPasswordGroups = 20;
inline constexpr int kGroupsPerDivisor = 5;

// The password encoded in game.005's first line with the given divisors:
// group k is characters 3k-2..3k, divided (truncating) by its run's divisor,
// taken as a character code. nullopt when the line is too short or a group is
// not a number.
// A quotient above 255 keeps its low byte; a divisor below 1 gives nullopt.
std::optional<std::string> derivePassword(std::string_view line,
                                          const std::array<int, 4>& divisors = kPasswordDivisors);

// The reverse, for building game folders: the sixty-digit line whose groups are
// each character's code (0..255) times its run's divisor. nullopt when the
// password is not twenty characters long or a product needs more than three digits.
std::optional<std::string> encodePassword(std::string_view password,
                                          const std::array<int, 4>& divisors = kPasswordDivisors);

}  // namespace qm
