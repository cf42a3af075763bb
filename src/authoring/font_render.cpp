/*
 * Rasterises a font held in memory with FreeType and lays the glyphs out on white-on-transparent
 * sheets. Both public renderers turn characters into Glyph records through renderGlyph, place them
 * relative to a shared ascent, copy them with blit and encode the pixels at the end. The game font
 * puts each code in a cell of a fixed grid, while the system font packs glyphs by their own size
 * and describes each position in XML. Characters the font lacks keep an empty cell in the first
 * and are left out of the second.
 */
#include "authoring/font_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "authoring/media.h"
#include "util/codepage.h"

namespace qm::authoring {

namespace {

constexpr int kRowCount = 16;  // glyph cells per sheet row
constexpr int kColCount = 14;  // rows of cells: 16 x 14 = all 224 codes on one sheet

// Owns the FreeType instance. It must be declared before any Face made from it, so that reverse
// destruction releases the face first.
struct Library {
    FT_Library library = nullptr;
    Library() {
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType did not start");
    }
    ~Library() { FT_Done_FreeType(library); }
};

// Owns one face opened from memory. FreeType reads from the caller's bytes without copying them,
// so they must outlive this object.
struct Face {
    FT_Face face = nullptr;
    Face(FT_Library library, const std::string& bytes, int pixelSize) {
        if (pixelSize < 6 || pixelSize > 200) {
            throw std::runtime_error("the pixel size must be from 6 to 200");
        }
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                               static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
            throw std::runtime_error("not a font FreeType can read");
        }
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            // A constructor that throws never reaches its destructor, so the opened face has to be
            // released here.
            FT_Done_Face(face);
            throw std::runtime_error("the font has no size of " + std::to_string(pixelSize) +
                                     " pixels");
        }
    }
    ~Face() { FT_Done_Face(face); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
};

// A rendered glyph: coverage bytes, its placement and its advance, in whole pixels.
struct Glyph {
    bool present = false;
    int width = 0;
    int rows = 0;
    int left = 0;  // bitmap_left
    int top = 0;   // bitmap_top
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

// Yields a Glyph with present false for character 0, for a character the font lacks (index 0) and
// for a failed load. The coverage is copied because the face's glyph slot is overwritten by the
// next load.
Glyph renderGlyph(FT_Face face, char32_t character) {
    Glyph glyph;
    if (character == 0) return glyph;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return glyph;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.present = true;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // Advances are in 1/64 pixel; adding 32 rounds to the nearest pixel, so 672 (10.5) becomes 11.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            std::uint8_t value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                value = bitmap.buffer[y * bitmap.pitch + x];
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Mono bitmaps hold eight pixels per byte, leftmost in the highest bit: x = 10
                // reads bit 5 of byte 1. The bit is widened to 0 or 255 to match gray coverage.
                value = (bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
            }
            glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = value;
        }
    }
    return glyph;
}

int ascender(FT_Face face) {
    // Rounded up from 1/64 pixel, so a fraction of a pixel above the baseline still gets a full
    // row.
    return static_cast<int>((face->size->metrics.ascender + 63) >> 6);
}

int lineHeight(FT_Face face) {
    const int ascent = ascender(face);
    // FreeType's descender is negative below the baseline, so it is negated before rounding up:
    // -200 gives 263 >> 6 = 4.
    const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    // Some fonts state a line height smaller than ascent plus descent; the larger value keeps both
    // within the line.
    return std::max(static_cast<int>((face->size->metrics.height + 63) >> 6), ascent + descent);
}

// Copies a glyph's coverage as white pixels into `pixels` with the bitmap's top-left corner
// at (x, y), clipped to the rectangle (clipX, clipY, clipW, clipH).
void blit(const Glyph& glyph, std::vector<std::uint32_t>& pixels, int sheetWidth, int x, int y,
          int clipX, int clipY, int clipW, int clipH) {
    for (int gy = 0; gy < glyph.rows; ++gy) {
        for (int gx = 0; gx < glyph.width; ++gx) {
            const int px = x + gx;
            const int py = y + gy;
            if (px < clipX || py < clipY || px >= clipX + clipW || py >= clipY + clipH) continue;
            const std::uint32_t alpha =
                glyph.coverage[static_cast<std::size_t>(gy) * glyph.width + gx];
            // Pixels are overwritten rather than blended, so uncovered ones are skipped to keep
            // what is already there.
            if (alpha == 0) continue;
            pixels[static_cast<std::size_t>(py) * sheetWidth + px] = (alpha << 24) | 0xFFFFFF;
        }
    }
}

// The first character of UTF-8 text, 0 for none.
char32_t firstCharacter(const std::string& utf8) {
    if (utf8.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return lead;
    // Two-byte form: C3 A9 gives (3 << 6) | 0x29 = 0xE9. The size checks keep truncated text from
    // being read past its end, and four-byte sequences fall through to 0.
    if ((lead & 0xE0) == 0xC0 && utf8.size() >= 2) return ((lead & 0x1F) << 6) | (byte(1) & 0x3F);
    if ((lead & 0xF0) == 0xE0 && utf8.size() >= 3) {
        return ((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    }
    return 0;
}

std::string attribute(const char* name, int value) {
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

}  // namespace

// Charsets 1 to 8 go through a Windows code page, for example charset 2, code 192 to U+0410.
// Charset 9 keeps only ASCII, and 0 or an out-of-range charset uses the code itself as the Unicode
// value, without the control range 128..159.
char32_t glyphCharacter(int charset, int code) {
    if (code < 32 || code > 255) return 0;
    if (code == 127) return 0;
    if (charset == 9) return code < 127 ? static_cast<char32_t>(code) : 0;
    if (charset <= 0 || charset > 9) return (code >= 128 && code < 160) ? 0 : code;
    static const char* const kCodepages[] = {"",
                                             "WINDOWS-1250",
                                             "WINDOWS-1251",
                                             "WINDOWS-1253",
                                             "WINDOWS-1254",
                                             "WINDOWS-1255",
                                             "WINDOWS-1256",
                                             "WINDOWS-1257",
                                             "WINDOWS-1258"};
    const char byte = static_cast<char>(code);
    const char32_t character =
        firstCharacter(toUtf8(std::string_view(&byte, 1), kCodepages[charset]));
    // Bytes the code page leaves undefined come back as C1 control characters.
    return (character >= 0x80 && character < 0xA0) ? 0 : character;
}

// Works in two passes, because the cell size must fit the largest glyph before any can be placed.
// The glyph for a code sits at index code - 32 throughout.
GameFontFiles renderGameFont(const std::string& fontBytes, int pixelSize, int charset) {
    Library library;
    Face face(library.library, fontBytes, pixelSize);
    std::vector<Glyph> glyphs;
    for (int code = 32; code <= 255; ++code)
        glyphs.push_back(renderGlyph(face.face, glyphCharacter(charset, code)));
    // Codes without a glyph advance like a space; if the font has no space either, a third of the
    // pixel size serves, such as 4 for size 12.
    const int spaceAdvance = glyphs[0].present ? glyphs[0].advance : pixelSize / 3;

    // A glyph is drawn from the left edge of its cell (plus the one pixel the engine skips),
    // so a negative left bearing moves the bitmap right and widens the advance instead.
    int patWidth = 2;
    for (const Glyph& glyph : glyphs)
        patWidth = std::max(patWidth, std::max(glyph.left, 0) + glyph.width + 2);
    const int ascent = ascender(face.face);
    int patHeight = lineHeight(face.face);
    for (const Glyph& glyph : glyphs) {
        // ascent - top is the bitmap's first row within the cell, so adding its rows gives the
        // lowest row it needs.
        if (glyph.present) patHeight = std::max(patHeight, ascent - glyph.top + glyph.rows);
    }

    const int sheetWidth = kRowCount * patWidth;
    const int sheetHeight = kColCount * patHeight;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(sheetWidth) * sheetHeight, 0);
    GameFontFiles files;
    files.fontdata = {"1", std::to_string(patWidth), std::to_string(patHeight),
                      std::to_string(kRowCount), std::to_string(kColCount)};
    for (int code = 32; code <= 255; ++code) {
        const Glyph& glyph = glyphs[static_cast<std::size_t>(code - 32)];
        const int cell = code - 32;
        // Code 65 is cell 33, which lands in column 1 of row 2, counted from 0.
        const int cellX = cell % kRowCount * patWidth;
        const int cellY = cell / kRowCount * patHeight;
        // With left -2, width 8 and advance 7, the shift is 2 and the line written is "9;8".
        const int shift = std::max(-glyph.left, 0);
        const int drawn = glyph.present ? std::max(glyph.left, 0) + glyph.width : 0;
        const int advance = glyph.present ? glyph.advance + shift : spaceAdvance;
        if (glyph.present) {
            // Clipping to the cell keeps a glyph that rises above the ascent out of the cell
            // above, and off the start of the pixel buffer in the top row.
            blit(glyph, pixels, sheetWidth, cellX + 1 + std::max(glyph.left, 0),
                 cellY + ascent - glyph.top, cellX + 1, cellY, patWidth - 1, patHeight);
        }
        files.fontdata.push_back(std::to_string(advance) + ";" + std::to_string(drawn));
    }
    files.sheets.push_back(encodePixels(sheetWidth, sheetHeight, pixels));
    return files;
}

SystemFontFiles renderSystemFont(const std::string& fontBytes, int pixelSize) {
    Library library;
    Face face(library.library, fontBytes, pixelSize);
    std::vector<char32_t> characters;
    for (char32_t c = 32; c <= 126; ++c)
        characters.push_back(c);
    for (char32_t c = 160; c <= 383; ++c)
        characters.push_back(c);
    for (char32_t c :
         {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x20AC}) {
        characters.push_back(c);
    }

    // Pack the glyphs row by row into a sheet 512 pixels wide, one pixel apart.
    constexpr int kSheetWidth = 512;
    const int ascent = ascender(face.face);
    const int height = lineHeight(face.face);
    struct Placed {
        char32_t character;
        Glyph glyph;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = 1;
    int y = 1;
    int rowHeight = 0;
    for (char32_t c : characters) {
        Glyph glyph = renderGlyph(face.face, c);
        if (!glyph.present) continue;
        // The extra 1 reserves the gap at the right edge: at x = 499 a glyph 12 wide just fits in
        // 512, at x = 500 it starts a new row.
        if (x + glyph.width + 1 > kSheetWidth) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        placed.push_back({c, std::move(glyph), x, y});
        // The glyph was moved into placed, so its size is read from there.
        x += placed.back().glyph.width + 1;
        rowHeight = std::max(rowHeight, placed.back().glyph.rows);
    }
    // The height is the smallest power of two that holds the last row and its gap: y = 100 with
    // rowHeight 20 needs 121 and gets 128.
    int sheetHeight = 1;
    while (sheetHeight < y + rowHeight + 1)
        sheetHeight *= 2;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSheetWidth) * sheetHeight, 0);
    for (const Placed& p : placed)
        blit(p.glyph, pixels, kSheetWidth, p.x, p.y, 0, 0, kSheetWidth, sheetHeight);

    SystemFontFiles files;
    files.png = encodePixels(kSheetWidth, sheetHeight, pixels);
    std::string& xml = files.xml;
    xml = "<?xml version=\"1.0\"?>\n<font>\n";
    xml += std::string("  <info face=\"") + face.face->family_name + "\"" +
           attribute("size", pixelSize) +
           " bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" "
           "aa=\"1\" padding=\"0,0,0,0\" spacing=\"1,1\" outline=\"0\"/>\n";
    xml += "  <common" + attribute("lineHeight", height) + attribute("base", ascent) +
           attribute("scaleW", kSheetWidth) + attribute("scaleH", sheetHeight) +
           " pages=\"1\" packed=\"0\" alphaChnl=\"0\" redChnl=\"4\" greenChnl=\"4\" "
           "blueChnl=\"4\"/>\n";
    xml += "  <pages>\n    <page id=\"0\" file=\"font.png\"/>\n  </pages>\n";
    xml += "  <chars" + attribute("count", static_cast<int>(placed.size())) + ">\n";
    for (const Placed& p : placed) {
        // Offsets run from the pen position and the top of the line, so ascent 15 and top 11 give
        // yoffset 4. A negative left bearing is written as it is, with the advance unchanged,
        // unlike in the game font.
        xml += "    <char" + attribute("id", static_cast<int>(p.character)) + attribute("x", p.x) +
               attribute("y", p.y) + attribute("width", p.glyph.width) +
               attribute("height", p.glyph.rows) + attribute("xoffset", p.glyph.left) +
               attribute("yoffset", ascent - p.glyph.top) + attribute("xadvance", p.glyph.advance) +
               " page=\"0\" chnl=\"15\"/>\n";
    }
    xml += "  </chars>\n</font>\n";
    return files;
}

}  // namespace qm::authoring
