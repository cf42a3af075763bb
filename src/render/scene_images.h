#pragma once

#include "render/canvas.h"
#include "render/image_store.h"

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

}  // namespace qm
