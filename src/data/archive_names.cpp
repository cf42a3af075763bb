#include "data/archive_names.h"

#include <cstddef>

#include "util/codepage.h"
#include "util/text.h"

namespace qm {

namespace {

// Glob matching with "*" (any run) and "?" (one byte), iterative with one
// backtrack point, so hostile masks cannot make it exponential.
bool globMatches(std::string_view mask, std::string_view name) {
    std::size_t m = 0;
    std::size_t n = 0;
    std::size_t starMask = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || lowerAscii(mask[m]) == lowerAscii(name[n]))) {
            ++m;
            ++n;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

bool validUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Sequence length, smallest code point allowed for it, and lead bits.
        std::size_t extra = (lead & 0xE0) == 0xC0   ? 1
                            : (lead & 0xF0) == 0xE0 ? 2
                            : (lead & 0xF8) == 0xF0 ? 3
                                                    : 0;
        if (extra == 0 || i + extra >= text.size()) return false;
        const unsigned int minimum[] = {0, 0x80, 0x800, 0x10000};
        unsigned int code = lead & (0x3Fu >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace

bool isSafeMemberName(std::string_view name) {
    if (name.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos) return false;
    return name.find_first_not_of(". ") != std::string_view::npos;
}

bool isFileMask(std::string_view pattern) {
    return pattern.find_first_of("*?") != std::string_view::npos;
}

bool fileSpecMatches(std::string_view pattern, std::string_view member) {
    if (pattern == "*.*") return true;
    if (isFileMask(pattern)) return globMatches(pattern, member);
    if (pattern.size() != member.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (lowerAscii(pattern[i]) != lowerAscii(member[i])) return false;
    }
    return true;
}

std::string memberNameToUtf8(std::string_view raw) {
    return validUtf8(raw) ? std::string(raw) : toUtf8(raw);
}

std::string printableMemberName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return out;
}

}  // namespace qm
