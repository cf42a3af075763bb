#pragma once

#include <vector>

#include "platform/picture_file.h"

namespace qm {

// A rectangle of a picture that becomes one texture.
struct TileRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Splits a picture into a grid of tiles no larger than `limit` on either side, row by row from
// the top-left. Empty when the picture or the limit is empty.
std::vector<TileRect> splitIntoTiles(int width, int height, int limit);

// Uploads one tile of a decoded picture into a new 2D texture (clamped at the edges, mip-maps
// generated when asked) and returns its name, 0 on failure. Leaves texture unit 0's binding
// changed.
unsigned int uploadTile(const RgbaPicture& picture, const TileRect& tile, bool mipmap);

}  // namespace qm
