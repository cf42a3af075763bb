#pragma once

#include <cstdint>
#include <string>

#include "world/array1.h"
#include "world/limits.h"
#include "world/types.h"

namespace qm {

// A boolean variable.
struct RGamebool {
    std::string name;
    bool checked = false;
};

// A number or string variable; both kinds share one table.
struct Rgameint {
    std::string name;
    bool isstring = false;
    std::string text;
    int32_t wert = 0;
    double kommawert = 0.0;
};

// An object group: up to 20 member objects and their positions, indexed 1..20.
struct RGroup {
    std::string name;
    Array1<std::string, kMaxGroupMembers> objs;
    Array1<TPoint, kMaxGroupMembers> objxy;
};

}  // namespace qm
