/*
 * Fills the font record strictly in line order, five layout numbers and then the width lines, so
 * one missing line would shift every later value.
 */
#include "data/fontdata.h"

#include "data/game_file_reader.h"
#include "util/args.h"
#include "world/font.h"

namespace qm {

namespace {

constexpr int kFirstWidthLine = 6;  // lines 6..229: codes 32..255

}  // namespace

void readFontdata(GameFileReader& in, Rfont& font) {
    font.bmpcount = in.nextInt();
    font.patwidth = in.nextInt();
    font.patheight = in.nextInt();
    font.rowcount = in.nextInt();
    font.colcount = in.nextInt();
    for (int i = 1; i <= kFontChars; ++i) {
        const std::string_view line = in.next();
        const int32_t advance = in.wholeNumber(ArgField(line, 1));
        const std::string drawn = ArgField(line, 2);
        // Index 1 belongs to code 32, so code 65 is stored at index 34.
        font.charwidths[i] = advance;
        font.charwidths2[i] = drawn.empty() ? advance : in.wholeNumber(drawn);
    }
    static_assert(kFirstWidthLine + kFontChars - 1 == 229);
}

}  // namespace qm
