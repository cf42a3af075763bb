#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "util/utf8.h"

namespace qm {

// One glyph of a bitmap font: where it sits in the font picture and how it is placed.
struct BmGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
};

// An AngelCode BMFont description (the XML form): line metrics, glyphs and kerning pairs.
// Characters the font lacks are skipped when measuring and drawing.
class BmFont {
  public:
    // Reads the XML file; false with `error` set when it cannot be read or has no <common> or
    // <chars>.
    bool load(const std::filesystem::path& xml, std::string& error);
    // The same for a description already read; `name` stands for it in the error.
    bool parse(std::string_view xml, const std::string& name, std::string& error);

    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    const BmGlyph* glyph(char32_t character) const;
    int kerning(char32_t first, char32_t second) const;

    // The sum of the advances of the text's glyphs and the kerning between neighbours.
    float width(std::string_view text) const;
    // The line height for a non-empty text, else 0.
    float height(std::string_view text) const;

    // Calls `draw(glyph, left, top)` for every glyph of the text laid out from (x, y).
    template <typename Draw>
    void layout(std::string_view text, float x, float y, Draw&& draw) const;

  private:
    int lineHeight_ = 0;
    int base_ = 0;
    std::unordered_map<char32_t, BmGlyph> glyphs_;
    std::unordered_map<uint64_t, int> kernings_;
};

template <typename Draw>
void BmFont::layout(std::string_view text, float x, float y, Draw&& draw) const {
    float pen = x;
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = nextUtf8Character(text, pos);
        const BmGlyph* g = glyph(c);
        if (!g) continue;
        if (previous) pen += static_cast<float>(kerning(previous, c));
        draw(*g, pen + static_cast<float>(g->xoffset), y + static_cast<float>(g->yoffset));
        pen += static_cast<float>(g->xadvance);
        previous = c;
    }
}

}  // namespace qm
