#pragma once

// Generated media: pictures, tones, game font files and the system font.

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/game_spec.h"

namespace qm::authoring {

// Throws std::runtime_error when SDL cannot encode the picture.
std::string encodePng(const Picture& picture);
std::string encodeBmp(const Picture& picture);
// A PNG of `width` x `height` pixels given row by row as 0xAARRGGBB.
std::string encodePixels(int width, int height, const std::vector<std::uint32_t>& argb);
std::string encodeWav(const Tone& tone);
// A four-channel tracker module (the classic "M.K." format) with one looping square-wave
// instrument: order i plays pattern i, which sounds the note of period `periods[i]` on its
// first row, or stays silent for 0 (428 is the note C).
std::string encodeModule(const std::vector<int>& periods);

// The member of a media file: its name, "." and the extension taken from its
// file name (the last three characters, lower-cased; for movies four when the
// character four places from the end is not ".").
std::string mediaExtension(const std::string& fileName, bool movie);
std::string memberName(const MediaFile& file, bool movie);
// The bytes of a media file's member (see MediaFile).
std::string mediaBytes(const MediaFile& file, bool movie);

// A game font's files: fontdata.00N (UTF-8 lines) and the PNG glyph sheets in
// sheet order (fontN.pn1, fontN.pn2, ...). Glyph code c sits in cell c - 32,
// drawn from one pixel right of the cell's left edge.
std::vector<std::string> fontdataLines(const FontSpec& font);
std::vector<std::string> glyphSheets(const FontSpec& font);
int glyphSheetCount(const FontSpec& font);

// The system font: font.png and its description in the AngelCode BMFont XML
// format, covering the codes 32..126 and 160..255.
std::string systemFontPng();
std::string systemFontXml();

// hole.png: 512 x 512, black with a transparent disc.
Picture defaultHolePicture();

}  // namespace qm::authoring
