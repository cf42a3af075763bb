#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace qm {

// A decoded picture: bytes R, G, B, A per pixel, rows from the top, no padding between rows.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
};

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Reads a picture file of any format the image library knows (PNG, JPEG, BMP, GIF, ...).
// Colour-keyed pictures (GIF, some BMP) have their key colour as transparent pixels. nullopt
// when the file cannot be read or decoded.
std::optional<RgbaPicture> decodePicture(const std::filesystem::path& file);

// The size of a picture file, as decodePicture would give it; nullopt when it cannot be read.
std::optional<PictureSize> readPictureSize(const std::filesystem::path& file);

// Writes `argb` (width x height pixels 0xAARRGGBB, rows from the top) as a PNG file. False
// when the pixels do not fill the picture or the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height,
              std::span<const uint32_t> argb);

}  // namespace qm
