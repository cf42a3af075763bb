#pragma once

#include <string>

namespace qm {

struct Engine;

// Loads the game fonts: extracts fonts.dat into the folder "fonts" of the work folder, then for
// each font n of game.001 extracts its inner archive "font.00" + n there, reads "fontdata.00" +
// n into the font record and adds its glyph sheets to the image store. Logs the font count to
// the developer console.
//
// Returns the empty text when every font is loaded; otherwise a message naming the missing or
// damaged file, and loading is to end.
std::string loadGameFonts(Engine& engine);

// The number of fonts game.001 lists (the records it filled, from 1 on).
int gameFontCount(const Engine& engine);

}  // namespace qm
