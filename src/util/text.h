#pragma once

#include <string>
#include <string_view>

namespace qm {

// Names of game elements are compared in lower case. Only A-Z are folded, so
// every part of the engine lower-cases a name to the same text.
constexpr char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

inline void lowerAsciiInto(std::string_view text, std::string& out) {
    out.assign(text);
    for (char& c : out)
        c = lowerAscii(c);
}

inline std::string lowerAscii(std::string_view text) {
    std::string out;
    lowerAsciiInto(text, out);
    return out;
}

}  // namespace qm
