#pragma once

#include <cstdint>
#include <string>

#include "world/array1.h"
#include "world/frame.h"
#include "world/frame_grid.h"
#include "world/limits.h"
#include "world/types.h"

namespace qm {

// A character definition (look): 36 animations, the first four being the directions.
// Arrays are indexed by animation 1..36.
struct Rcharacter {
    std::string name;
    Array1<uint8_t, kLookAnimations> animspeed;
    Array1<uint8_t, kLookAnimations> ani_count;
    Array1<uint16_t, kLookAnimations> width;
    Array1<uint16_t, kLookAnimations> height;
    TColor textcolor = 0;
    Array1<TPoint, kLookAnimations> middle;  // centre offset per animation
    Array1<std::string, kLookExtraNames> extranames;
    int32_t walkspeed = 0;
    bool dontzoom = false;
    bool useleft = false;
    bool memres = false;
    bool ghost = false;
    std::string walksound_name;
    int32_t defaultfont = 0;
    int32_t charzoom = 0;
    FrameGrid<Rframe, kLookAnimations, kLookFrames> frame;
};

// Animations 13 and 14 are a look's idle animations.
inline constexpr int kIdleAnimation1 = 13;
inline constexpr int kIdleAnimation2 = 14;

// True when the look has an idle animation: animation 13 or 14 has an image in its first frame.
inline bool lookHasBored(const Rcharacter& look) {
    for (int anim : {kIdleAnimation1, kIdleAnimation2}) {
        const Rframe& f = look.frame(anim, 1);
        if (!f.image1.empty() || !f.image2.empty()) return true;
    }
    return false;
}

}  // namespace qm
