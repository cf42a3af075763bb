#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qm {

// A whole number as the game files write it: optional blanks before it, an
// optional sign and decimal digits, within 32 bits. Anything else is nullopt.
std::optional<int32_t> parseWholeNumber(std::string_view text);

// A real as the game and save files write it: optional blanks before it, an optional sign,
// "." or "," as the decimal separator. Anything else is nullopt.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace qm

namespace qm {

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int64_t roundHalfEven(double value);

// percent % of `full`, rounded half to even; exact for whole percents.
int64_t scaledPercent(double percent, int full);

// Seconds as written in scripts ("2", "1.5", "0,25"; up to three decimals) in ticks of 1/50 s,
// halves to even. A negative or unreadable time gives no ticks.
int32_t secondsToTicks(std::string_view text);
// The same seconds in milliseconds, not rounded to ticks.
int64_t secondsToMillis(std::string_view text);

}  // namespace qm
