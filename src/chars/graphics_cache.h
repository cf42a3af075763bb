#pragma once

#include <string>

namespace qm {

struct Engine;

// Costume images of characters, kept in the image store under "cha" + the slot number so that
// two characters wearing one costume have separate copies.

// The image-store category of character slot `slot`.
std::string characterImageCategory(int slot);

// Each tick, slots 1..127 in use: a character in the current room is listed (its graphics
// loaded on first sight); one that has left it is marked, and unloaded on the first tick after
// the next room change on which it is still elsewhere (unless its costume keeps its memory).
void characterGraphicsCachePass(Engine& engine);

// Extracts and loads the graphics and sounds of character `slot` and lists it as in the current
// room (loadchar, and a character first seen in the current room). A listed character only gets
// its status back to "in the room".
void preloadCharacterGraphics(Engine& engine, int slot);

// A room change ages the cache: characters that had left the room become due for unloading.
void ageCharacterGraphicsCache(Engine& engine);

}  // namespace qm
