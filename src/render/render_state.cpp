/*
 * Remembers where frame pictures sit in the image store, and bundles what drawing writes to.
 */
#include "render/render_state.h"

#include "game/engine.h"
#include "world/frame.h"

namespace qm {

namespace {

bool holdsKey(const ImageStore& store, int index, std::string_view prefix, std::string_view name) {
    if (index < 1 || index > kImageStoreSize) return false;
    const Rimg& record = store.records[index];
    const std::string_view key = record.name;
    // The exact length stops prefix and name from overlapping or leaving a gap: "par" and "leaf"
    // match only the eight characters "par_leaf".
    return record.id >= 0 && key.size() == prefix.size() + 1 + name.size() &&
           key.starts_with(prefix) && key[prefix.size()] == '_' && key.ends_with(name);
}

}  // namespace

int FrameImageCache::resolve(const ImageStore& store, const Rframe& frame, int image,
                             std::string_view prefix, std::string_view name) {
    // try_emplace keeps an existing entry; a new one starts at -1, which holdsKey rejects, forcing
    // a search. A picture not found is searched for again on the next call.
    auto [it, added] = indices_.try_emplace(&frame, std::array<int, 2>{-1, -1});
    int& index = it->second[image == 2 ? 1 : 0];
    if (!holdsKey(store, index, prefix, name)) index = findImage(store, prefix, name);
    return index;
}

int FrameImageCache::cached(const Rframe& frame, int image) const {
    const auto it = indices_.find(&frame);
    return it == indices_.end() ? -1 : it->second[image == 2 ? 1 : 0];
}

Drawing drawingOf(Engine& engine, RenderState& state) {
    return {*engine.canvas, state, imageLoaderOf(engine)};
}

}  // namespace qm
