#pragma once

#include <cstdint>
#include <string>

#include "world/array1.h"
#include "world/limits.h"

namespace qm {

// A sound effect preset: typ 1..5 selects the effect; werte holds six groups of six values,
// group g value v at index 6 * (g - 1) + v.
struct Rdsp {
    std::string name;
    int32_t typ = 0;
    Array1<float, kDspValues> werte;
};

}  // namespace qm
