#pragma once

#include <array>
#include <string>

#include "render/canvas.h"
#include "render/image_store.h"
#include "world/frame.h"

namespace qm {

// The store record at `index` when it holds an image, else nullptr (out of range or free).
inline const Rimg* drawableImage(const ImageStore& store, int index) {
    if (index < 1 || index > kImageStoreSize) return nullptr;
    const Rimg& record = store.records[index];
    return record.id >= 0 ? &record : nullptr;
}

// The texel quad of a whole image.
inline Quad wholeImage(const Rimg& image) {
    return rectQuad(0, 0, static_cast<float>(image.width), static_cast<float>(image.height));
}

// Image 1 or 2 of a frame with its offset; an empty name means the frame has no such image.
struct FrameImage {
    const std::string& name;
    int number;
    int dx;
    int dy;
};

inline std::array<FrameImage, 2> frameImages(const Rframe& frame) {
    return {{{frame.image1, 1, frame.x1, frame.y1}, {frame.image2, 2, frame.x2, frame.y2}}};
}

}  // namespace qm
