#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// Plain value types shared by the world records.

struct TPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TPoint2 {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const TPoint2&) const = default;
};

struct TRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const TRect&) const = default;
};

// A colour as the game files write it: red in the low byte.
using TColor = int32_t;

// An owned list of text lines (scripts, sound lists, inventories).
using TStringList = std::vector<std::string>;

// An owned list of 32-bit integers (inventory counts).
using TIntegerList = std::vector<int32_t>;

}  // namespace qm
