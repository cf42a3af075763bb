#include "render/measure_text.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "util/utf8.h"
#include "world/world.h"

namespace qm {

namespace {

constexpr int kBlank = 32;

// The Windows code page behind each code page name that maps through a table.
struct NamedCodepage {
    std::string_view name;
    const char* iconvName;
};
constexpr std::array<NamedCodepage, 8> kCodepages = {{
    {"easteurope", "WINDOWS-1250"},
    {"cyrillic", "WINDOWS-1251"},
    {"greek", "WINDOWS-1253"},
    {"turkish", "WINDOWS-1254"},
    {"hebrew", "WINDOWS-1255"},
    {"arabic", "WINDOWS-1256"},
    {"baltic", "WINDOWS-1257"},
    {"vietnamese", "WINDOWS-1258"},
}};

using ByteOfCharacter = std::unordered_map<char32_t, uint8_t>;

// The character each byte 128..255 of the code page stands for, inverted. Bytes the page does
// not define are left out, so the characters they would stand for map to nothing.
ByteOfCharacter buildTable(const char* codepage) {
    ByteOfCharacter table;
    iconv_t cd = iconv_open("UTF-32LE", codepage);
    if (cd == reinterpret_cast<iconv_t>(-1)) return table;
    for (int b = 128; b <= 255; ++b) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);  // fresh state for every byte
        char byte = static_cast<char>(b);
        char* in = &byte;
        size_t inLeft = 1;
        char out[16];
        char* outPtr = out;
        size_t outLeft = sizeof out;
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) continue;
        // A page with combining marks may hold a letter back until it knows what follows.
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        if (outPtr - out != 4) continue;  // not exactly one character
        const auto* u = reinterpret_cast<const unsigned char*>(out);
        const char32_t character = static_cast<char32_t>(u[0] | (u[1] << 8) | (u[2] << 16) |
                                                         (static_cast<uint32_t>(u[3]) << 24));
        table.emplace(character, static_cast<uint8_t>(b));
    }
    iconv_close(cd);
    return table;
}

const ByteOfCharacter* tableFor(std::string_view charsetName) {
    static const std::array<ByteOfCharacter, kCodepages.size()> tables = [] {
        std::array<ByteOfCharacter, kCodepages.size()> t;
        for (std::size_t i = 0; i < kCodepages.size(); ++i)
            t[i] = buildTable(kCodepages[i].iconvName);
        return t;
    }();
    for (std::size_t i = 0; i < kCodepages.size(); ++i) {
        if (kCodepages[i].name == charsetName) return &tables[i];
    }
    return nullptr;
}

}  // namespace

int GlyphCode(std::string_view charsetName, char32_t character) {
    if (charsetName == "westerneurope") return static_cast<int>(character);
    if (charsetName == "japanese") return character < 128 ? static_cast<int>(character) : kBlank;
    const ByteOfCharacter* table = tableFor(charsetName);
    if (!table) return kBlank;
    if (character < 128) return static_cast<int>(character);
    auto it = table->find(character);
    return it == table->end() ? kBlank : it->second;
}

int MeasureText(const Rfont& font, std::string_view text) {
    int width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const int glyph = GlyphCode(font.charsetname, nextUtf8Character(text, pos)) & 0xFF;
        // Widths are stored from code 32 at index 1; lower codes have no glyph and read as 0.
        width += font.charwidths[glyph - 31] + font.spacing;
    }
    return width;
}

int MeasureText(const World& world, std::string_view text, int fontNumber) {
    return MeasureText(world.fonts.get(fontNumber), text);
}

}  // namespace qm
