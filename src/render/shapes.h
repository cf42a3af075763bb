#pragma once

#include <cstdint>

#include "render/canvas.h"
#include "render/scene_colour.h"

namespace qm {

// A colour of the game header's "red high" form (0xRRGGBB) with an opacity.
inline Argb withAlpha(uint32_t rgb, int alpha) {
    return static_cast<Argb>(clampByte(alpha)) << 24 | (rgb & 0xFFFFFF);
}

// The outline of a rectangle, one pixel wide.
inline void frameRect(Canvas& canvas, float x, float y, float w, float h, Argb colour) {
    const Vec2 a{x, y}, b{x + w, y}, c{x + w, y + h}, d{x, y + h};
    canvas.line(a, b, colour, colour, false);
    canvas.line(b, c, colour, colour, false);
    canvas.line(c, d, colour, colour, false);
    canvas.line(d, a, colour, colour, false);
}

}  // namespace qm
