#pragma once

#include <cstdint>
#include <string>

#include "world/array1.h"
#include "world/limits.h"

namespace qm {

// A game font. charwidths are indexed by character code - 31 (codes 32..255 at 1..224);
// images by glyph sheet 1..30.
struct Rfont {
    int32_t bmpcount = 0;  // number of glyph sheets
    int32_t patwidth = 0;
    int32_t patheight = 0;
    int32_t rowcount = 0;
    int32_t colcount = 0;
    Array1<int32_t, kFontChars> charwidths;
    Array1<int32_t, kFontChars> charwidths2;
    Array1<int32_t, kFontSheets> images = Array1<int32_t, kFontSheets>::filled(-1);
    int32_t charset = 0;  // 0..9
    std::string charsetname;
    int32_t fading = 0;  // frames
    int32_t spacing = 0;
};

}  // namespace qm
