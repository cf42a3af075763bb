#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "render/gl/pass_record.h"
#include "render/gl/pixel_rect.h"

namespace qm {

// The ops of a pass with the pixels each may change (empty for calls that change state only).
struct PassAreas {
    const PassOps& ops;
    const std::vector<PixelRect>& areas;
};

// For two picture ops that differ only in the version of their source (a render target drawn
// again since), the pixels of the target that the change of the source can reach; nullopt
// when not known.
using SourceChange =
    std::function<std::optional<std::vector<PixelRect>>(const PassOp& before, const PassOp& now)>;

// Where drawing the pass `now` into a target can leave other pixels than drawing `before` did:
// the areas of the ops that one pass has and the other has not, in pass order (a few ops put
// in, taken out or changed between equal ones). Outside these rectangles every pixel is drawn
// by the same ops in the same order in both passes. Nullopt when the passes begin differently
// or differ in a call that changes the drawing state.
std::optional<std::vector<PixelRect>> passDamage(PassAreas before, PassAreas now,
                                                 const SourceChange& sourceChange);

// Joins rectangles that overlap or nearly touch, then the pairs that waste the least area,
// until at most `most` are left; empty ones are dropped.
void mergeRects(std::vector<PixelRect>& rects, std::size_t most);

// The pixels changed by the last few changes of a render target, by its version after each.
class DamageHistory {
  public:
    void add(uint64_t version, const PixelRect& changed);
    // Says what the newest change touched when it is less than recorded (a pass is recorded
    // whole when it starts and may be drawn only in part).
    void setNewest(std::vector<PixelRect> changed);
    // The pixels that changed since the target was at `version`, when every change since is
    // known.
    std::optional<std::vector<PixelRect>> since(uint64_t version, uint64_t current) const;

  private:
    struct Change {
        uint64_t version = 0;
        std::vector<PixelRect> rects;
    };
    std::array<Change, 4> changes_{};
    std::size_t newest_ = 0;
    std::size_t count_ = 0;
};

}  // namespace qm
