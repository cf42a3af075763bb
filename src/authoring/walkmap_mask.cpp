/*
 * Turns a PNG held in memory into the blocked flags of a walkmap. The picture is first converted
 * to one 32-bit format, so a single brightness and alpha test serves every kind of PNG. Decoding
 * errors return before the walkmap is touched; after that its former content is replaced and one
 * pixel decides each cell.
 */
#include "authoring/walkmap_mask.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "world/walkmap.h"

namespace qm::authoring {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The 0xAARRGGBB pixel at (x, y) of an ARGB8888 surface.
std::uint32_t pixelAt(const SDL_Surface* surface, int x, int y) {
    std::uint32_t argb = 0;
    // Rows are pitch bytes apart, which can be more than 4 * width, so the width cannot give the
    // offset.
    std::memcpy(&argb,
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    return argb;
}

bool freePixel(std::uint32_t argb) {
    const int alpha = static_cast<int>(argb >> 24);
    const int red = static_cast<int>((argb >> 16) & 0xFF);
    const int green = static_cast<int>((argb >> 8) & 0xFF);
    const int blue = static_cast<int>(argb & 0xFF);
    // The weights add up to 1000, so grey 128 is just free. Pure green gives 255 * 587 = 149685
    // and is free; pure red gives 76245 and is blocked.
    return alpha >= 128 && (red * 299 + green * 587 + blue * 114) >= 128 * 1000;
}

}  // namespace

std::string readWalkmapMask(const std::string& pngBytes, bool fine, int gameHeight,
                            Walkmap& walkmap) {
    SDL_RWops* rw = SDL_RWFromConstMem(pngBytes.data(), static_cast<int>(pngBytes.size()));
    if (rw == nullptr) return "cannot read the picture";
    // The 1 hands rw over: it is closed here even when loading fails.
    SurfacePtr loaded(IMG_LoadTyped_RW(rw, 1, "PNG"), &SDL_FreeSurface);
    if (!loaded) return std::string("expected a PNG picture (") + IMG_GetError() + ")";
    SurfacePtr surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                       &SDL_FreeSurface);
    if (!surface) return std::string("cannot convert the picture: ") + SDL_GetError();

    walkmap = Walkmap(fine);
    const int columns = walkmap.columns();
    const int rows = walkmap.rows();
    const bool perCell = surface->w == columns && surface->h == rows;
    const double cell = fine ? FineGridUnit(gameHeight) : GridUnit(gameHeight);
    for (int x = 1; x <= columns; ++x) {
        for (int y = 1; y <= rows; ++y) {
            int px = x - 1;
            int py = y - 1;
            if (!perCell) {
                // With a cell size of 10, column 3 samples pixel floor(2.5 * 10) = 25.
                px = static_cast<int>(std::floor((x - 0.5) * cell));
                py = static_cast<int>(std::floor((y - 0.5) * cell));
            }
            const bool inside = px < surface->w && py < surface->h;
            // pixelAt has no bounds check, so inside has to be tested first.
            walkmap.at(x, y).blocked = !inside || !freePixel(pixelAt(surface.get(), px, py));
        }
    }
    return {};
}

}  // namespace qm::authoring
