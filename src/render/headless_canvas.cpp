#include "render/headless_canvas.h"

#include <SDL_image.h>

namespace qm {

int HeadlessCanvas::loadImage(const std::filesystem::path& file, bool) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) return -1;
    ImageSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    int id = nextId_++;
    images_[id] = size;
    return id;
}

void HeadlessCanvas::removeImage(int id) {
    images_.erase(id);
}

ImageSize HeadlessCanvas::imageSize(int id) const {
    auto it = images_.find(id);
    return it == images_.end() ? ImageSize{} : it->second;
}

}  // namespace qm
