#pragma once

// Renders a TrueType (or any FreeType-readable) font into the engine's two font forms:
// a game font (fontdata lines and PNG glyph sheets, white glyphs on transparent) and the
// system font (font.png with its description font.xml in the BMFont XML format).

#include <string>
#include <vector>

namespace qm::authoring {

struct GameFontFiles {
    std::vector<std::string> fontdata;  // fontdata.00N, one value per line
    std::vector<std::string> sheets;    // PNG glyph sheets, sheet 1 first
};

struct SystemFontFiles {
    std::string png;
    std::string xml;
};

// The Unicode character that glyph code `code` (32..255) stands for in the code page of
// `charset` (0 westerneurope .. 9 japanese); 0 when the code page has none.
char32_t glyphCharacter(int charset, int code);

// Glyph codes 32..255 of `charset` at `pixelSize` pixels per em. Throws std::runtime_error
// when FreeType cannot read the font or the size is out of range (6..200).
GameFontFiles renderGameFont(const std::string& fontBytes, int pixelSize, int charset);

// The characters 32..126, 160..383, the euro sign and common punctuation, packed into one
// sheet. Throws std::runtime_error as above.
SystemFontFiles renderSystemFont(const std::string& fontBytes, int pixelSize);

}  // namespace qm::authoring
