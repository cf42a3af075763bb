#pragma once

#include <filesystem>

namespace qm {

// The summed size of an image: the widths and heights of the textures the canvas split it into.
struct ImageSize {
    int width = 0;
    int height = 0;
};

// The drawing surface's image list. The real canvas keeps textures on the GPU; the headless
// canvas only reads picture sizes and keeps no pixels.
class Canvas {
  public:
    virtual ~Canvas() = default;
    // Loads a picture file into the image list: its id, or -1 when it cannot be loaded.
    virtual int loadImage(const std::filesystem::path& file, bool mipmap) = 0;
    virtual void removeImage(int id) = 0;
    virtual ImageSize imageSize(int id) const = 0;
};

}  // namespace qm
