#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "world/types.h"

namespace qm {

inline constexpr int kAnimationFrames = 500;

// The full-screen animation of `playanimation`.
struct Rmovie {
    std::string name;
    bool active = false;
    int32_t fps = 0;
    double step = 0.0;  // frames per tick
    std::array<int32_t, kAnimationFrames + 1> images = [] {
        std::array<int32_t, kAnimationFrames + 1> a{};
        a.fill(-1);
        return a;
    }();  // store indices, 1-based
    int32_t count = 0;
    TRect display;  // left = x, top = y, right = width, bottom = height
    int32_t anipos = 0;
    double anistep = 0.0;
    bool backwards = false;
};

}  // namespace qm
