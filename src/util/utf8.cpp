/*
 * Decodes UTF-8 one character at a time; `pos` must be inside the text on entry.
 */
#include "util/utf8.h"

namespace qm {

char32_t nextUtf8Character(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int length = lead < 0x80             ? 1
                       : (lead & 0xE0) == 0xC0 ? 2
                       : (lead & 0xF0) == 0xE0 ? 3
                       : (lead & 0xF8) == 0xF0 ? 4
                                               : 0;
    if (length <= 1 || pos + length > text.size()) {
        ++pos;
        return lead;
    }
    // The lead byte keeps its low 7 - length bits: E2 82 AC has length 3, mask 0x0F, and becomes
    // 0x20AC.
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            // Skips one byte only, so the byte that broke the sequence is decoded afresh.
            ++pos;
            return lead;
        }
        c = (c << 6) | (next & 0x3F);
    }
    pos += length;
    return c;
}

}  // namespace qm
