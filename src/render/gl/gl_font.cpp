/*
 * Turns an XML font description into lookup tables and measures text with them. Loading reads the
 * file's bytes and hands them to the parser, which fills the line metrics, glyphs and kerning
 * pairs; lookups and measurements then only read these. Before the first successful parse the
 * tables are empty, so any text has width 0.
 */
#include "render/gl/gl_font.h"

#include <pugixml.hpp>

#include "util/text_file.h"

namespace qm {

namespace {

// The first character fills the high 32 bits, so order counts: (65, 86) gives 0x4100000056, (86,
// 65) another key.
uint64_t pairKey(char32_t first, char32_t second) {
    return (static_cast<uint64_t>(first) << 32) | second;
}

}  // namespace

bool BmFont::load(const std::filesystem::path& xml, std::string& error) {
    const std::optional<std::string> text = readFileBytes(xml);
    if (!text) {
        error = xml.string() + ": the file cannot be read";
        return false;
    }
    return parse(*text, xml.string(), error);
}

bool BmFont::parse(std::string_view xml, const std::string& name, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = name + ": " + parsed.description();
        return false;
    }
    const pugi::xml_node font = doc.child("font");
    const pugi::xml_node common = font.child("common");
    const pugi::xml_node chars = font.child("chars");
    if (!common || !chars) {
        error = name + ": a font description needs <common> and <chars>";
        return false;
    }
    // Members change only after the checks above, so a failed parse leaves an earlier font intact.
    lineHeight_ = common.attribute("lineHeight").as_int();
    base_ = common.attribute("base").as_int();
    glyphs_.clear();
    kernings_.clear();
    for (const pugi::xml_node c : chars.children("char")) {
        // Glyphs on further pages have no picture here.
        if (c.attribute("page").as_int() != 0) continue;
        // A missing attribute reads as 0, and a repeated id replaces the earlier glyph.
        glyphs_[c.attribute("id").as_uint()] = BmGlyph{
            .x = c.attribute("x").as_int(),
            .y = c.attribute("y").as_int(),
            .width = c.attribute("width").as_int(),
            .height = c.attribute("height").as_int(),
            .xoffset = c.attribute("xoffset").as_int(),
            .yoffset = c.attribute("yoffset").as_int(),
            .xadvance = c.attribute("xadvance").as_int(),
        };
    }
    for (const pugi::xml_node k : font.child("kernings").children("kerning")) {
        kernings_[pairKey(k.attribute("first").as_uint(), k.attribute("second").as_uint())] =
            k.attribute("amount").as_int();
    }
    return true;
}

// The pointer is good at most until the next successful parse, which clears the table.
const BmGlyph* BmFont::glyph(char32_t character) const {
    auto it = glyphs_.find(character);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BmFont::kerning(char32_t first, char32_t second) const {
    if (kernings_.empty()) return 0;
    auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

float BmFont::width(std::string_view text) const {
    float width = 0;
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = nextUtf8Character(text, pos);
        const BmGlyph* g = glyph(c);
        // A skipped character leaves `previous` alone, so the glyphs around it are kerned as
        // neighbours, as in layout().
        if (!g) continue;
        if (previous) width += static_cast<float>(kerning(previous, c));
        // Advances 10 and 9 with kerning -2 sum as 10, 8, 17.
        width += static_cast<float>(g->xadvance);
        previous = c;
    }
    return width;
}

float BmFont::height(std::string_view text) const {
    return text.empty() ? 0.0f : static_cast<float>(lineHeight_);
}

}  // namespace qm
