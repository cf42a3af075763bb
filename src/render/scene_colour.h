#pragma once

#include <algorithm>
#include <cstdint>

#include "render/canvas.h"
#include "util/numbers.h"

namespace qm {

inline constexpr Argb kOpaqueWhite = 0xFFFFFFFF;
inline constexpr Argb kOpaqueBlack = 0xFF000000;
inline constexpr Argb kTransparentBlack = 0x00000000;

// A byte from any whole number: below 0 gives 0, above 255 gives 255.
inline uint32_t clampByte(int64_t value) {
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, 255));
}

inline Argb makeArgb(int64_t alpha, int64_t red, int64_t green, int64_t blue) {
    return clampByte(alpha) << 24 | clampByte(red) << 16 | clampByte(green) << 8 | clampByte(blue);
}

// White with the given opacity.
inline Argb whiteWithAlpha(int64_t alpha) {
    return makeArgb(alpha, 255, 255, 255);
}

// One channel of a light applied under another (object or character light under the room's):
// round(own / 255 x room / 255 x 255). Lights stored beyond 0..255 count as their nearest end.
inline int64_t litChannel(int own, int room) {
    return roundHalfEven(clampByte(own) / 255.0 * clampByte(room) / 255.0 * 255.0);
}

}  // namespace qm
