/*
 * Cuts a picture into a grid of rectangles and copies one rectangle at a time from the picture's
 * pixel buffer into a new GL texture. The upload needs a current GL context and a rectangle lying
 * inside the picture, because it computes the source address from the rectangle without checking
 * it.
 */
#include "render/gl/texture_upload.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>

namespace qm {

std::vector<TileRect> splitIntoTiles(int width, int height, int limit) {
    std::vector<TileRect> tiles;
    if (width <= 0 || height <= 0 || limit <= 0) return tiles;
    // With width 2500 and limit 1024 the columns start at 0, 1024 and 2048, and the last is 452
    // wide.
    for (int y = 0; y < height; y += limit) {
        for (int x = 0; x < width; x += limit)
            tiles.push_back({x, y, std::min(limit, width - x), std::min(limit, height - y)});
    }
    return tiles;
}

unsigned int uploadTile(const RgbaPicture& picture, const TileRect& tile, bool mipmap) {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!mipmap) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    // Rows of the picture go to the texture top row first, so texel row 0 is the picture's top.
    const auto* pixels =
        picture.bytes.data() + (static_cast<std::ptrdiff_t>(tile.y) * picture.width + tile.x) * 4;
    // Errors left by earlier GL calls are drained first, so the check below reports this upload.
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The row length makes GL step by the full picture width, not the tile's; it is reset
    // afterwards because it is context state that would skew later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, picture.width);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tile.width, tile.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return 0;
    }
    if (mipmap) glGenerateMipmap(GL_TEXTURE_2D);
    return name;
}

}  // namespace qm
