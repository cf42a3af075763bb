#pragma once

#include <cstddef>
#include <string_view>

namespace qm {

// A byte that continues a multi-byte character.
constexpr bool utf8ContinuationByte(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The bytes of the character a lead byte starts.
constexpr std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Decodes the character of a UTF-8 text at `pos` and moves past it. A byte that starts no valid
// sequence stands for the character of its own value, so no text is lost.
char32_t nextUtf8Character(std::string_view text, std::size_t& pos);

}  // namespace qm
