#pragma once

namespace qm {

class GameFileReader;
struct Rfont;

// Reads fontdata.00n: the sheet count, cell size and layout, then one "advance;drawn" line per
// glyph code 32..255. A line without a drawn width draws the glyph as wide as it advances.
// Throws GameFileError where a number cannot be read.
void readFontdata(GameFileReader& in, Rfont& font);

}  // namespace qm
