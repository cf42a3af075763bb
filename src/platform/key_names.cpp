/*
 * Resolves a key name by folding it to upper case, then taking a single character as its own code
 * and looking longer names up in a table.
 */
#include "platform/key_names.h"

#include <string>

namespace qm {

namespace {

struct NamedKey {
    std::string_view name;
    int code;
};

// Names must be in upper case here, because the folded input is compared with them exactly.
constexpr NamedKey kNamedKeys[] = {
    {"ESC", 27},   {"SPACE", 32}, {"LEFT", 37}, {"UP", 38},   {"RIGHT", 39}, {"DOWN", 40},
    {"ENTER", 13}, {"CTRL", 17},  {"STRG", 17}, {"ALT", 18},  {"SHIFT", 16}, {"BACKSPACE", 8},
    {"F1", 112},   {"F2", 113},   {"F3", 114},  {"F4", 115},  {"F5", 116},   {"F6", 117},
    {"F7", 118},   {"F8", 119},   {"F9", 120},  {"F10", 121},
};

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

}  // namespace

std::optional<int> keyCodeOfName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        c = upperAscii(c);
    if (upper.size() == 1) {
        // Digits and letters are their own virtual-key codes.
        char c = upper[0];
        // "a" has become 'A' by now and gives 65; a lone punctuation mark gives no result.
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return static_cast<int>(c);
        return std::nullopt;
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == upper) return key.code;
    }
    return std::nullopt;
}

}  // namespace qm
