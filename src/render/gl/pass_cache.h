#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/gl/pass_record.h"
#include "render/gl/pixel_rect.h"

namespace qm {

// Copies of what render-target passes drew, each under the ops that drew it: the whole pass, or
// the beginning that it shares with the pass drawn before it into the same target (a room's
// backdrop before the characters). A pass that starts with stored ops can take the copy and
// draw only the rest; on a software rasteriser a copy costs a small part of a blended pass.
// Needs the OpenGL context current in every call that makes or frees textures.
class PassCache {
  public:
    struct Entry {
        PassOps ops;  // what drew the copy, from the pass's Begin on
        unsigned int texture = 0;
        unsigned int framebuffer = 0;
        int width = 0;  // the copied top-left rectangle of the target
        int height = 0;
        PixelRect drawn;  // the target's tracked rectangles when it was copied
        PixelRect visible;
        PixelRect solid;
        uint64_t used = 0;  // for replacing the least recently used
    };

    PassCache() = default;
    PassCache(const PassCache&) = delete;
    PassCache& operator=(const PassCache&) = delete;

    // The entry with the most ops that `ops` starts with; null when none.
    const Entry* longestStart(const PassOps& ops);
    // A slot for a copy of width x height texels drawn by `ops`: a free one or the least
    // recently used one, with a framebuffer to copy into. Null when no texture can be made.
    Entry* slotFor(const PassOps& ops, int width, int height);
    // Tells whether a pass drew the same ops not long ago, and remembers this one.
    bool seenBefore(const PassOps& ops);
    // Frees every texture.
    void release();

  private:
    static constexpr std::size_t kEntries = 6;
    static constexpr std::size_t kSeen = 16;

    std::vector<Entry> entries_;
    std::array<uint64_t, kSeen> seen_{};
    std::size_t nextSeen_ = 0;
    uint64_t clock_ = 0;
};

}  // namespace qm
