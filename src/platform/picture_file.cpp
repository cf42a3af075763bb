/*
 * Moves pictures between files and plain pixel buffers by way of SDL surfaces. Decoding converts
 * whatever was loaded to 32-bit RGBA and packs its rows; writing wraps the caller's pixels in a
 * surface and encodes that. Each function frees the surfaces it made before returning, and
 * failures come back as nullopt or false.
 */
#include "platform/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace qm {

std::optional<RgbaPicture> decodePicture(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return std::nullopt;
    // Converting turns a colour key into transparent pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the loaded one can go whether or not that
    // succeeded.
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;

    std::optional<RgbaPicture> picture;
    if (SDL_LockSurface(rgba) == 0) {
        picture.emplace();
        picture->width = rgba->w;
        picture->height = rgba->h;
        const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
        picture->bytes.resize(rowBytes * static_cast<std::size_t>(rgba->h));
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are copied one by one because the surface's pitch may exceed the row's pixels:
            // at width 3, 12 bytes are taken and any padding is skipped.
            std::memcpy(picture->bytes.data() + rowBytes * y,
                        static_cast<const uint8_t*>(rgba->pixels) +
                            static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                        rowBytes);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

std::optional<PictureSize> readPictureSize(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) return std::nullopt;
    const PictureSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

bool writePng(const std::filesystem::path& file, int width, int height,
              std::span<const uint32_t> argb) {
    // The signs are tested first, since a negative size would turn into a huge std::size_t in the
    // product.
    if (width <= 0 || height <= 0 ||
        argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    // The surface only lends the pixels to the encoder, which reads them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(argb.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace qm
