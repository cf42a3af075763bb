#pragma once

#include <string>

namespace qm {

// A real in the shortest general form: up to 15 significant digits, "." as the decimal
// separator whatever the locale, no thousands separator; exponent form ("1e+20") only for very
// large or very small values. Negative zero prints as "0".
std::string formatReal(double value);

}  // namespace qm
