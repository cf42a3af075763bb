#pragma once

#include <map>

#include "render/canvas.h"

namespace qm {

// A canvas without a display: loading a picture reads its size and keeps no pixels.
class HeadlessCanvas : public Canvas {
  public:
    int loadImage(const std::filesystem::path& file, bool mipmap) override;
    void removeImage(int id) override;
    ImageSize imageSize(int id) const override;

  private:
    std::map<int, ImageSize> images_;
    int nextId_ = 0;
};

}  // namespace qm
