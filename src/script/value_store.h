#pragma once

#include <string_view>

namespace qm {

struct Engine;
struct Rgameint;
struct RGamebool;

// The variable named `name` (lower case), or nullptr.
Rgameint* findVariable(Engine& engine, std::string_view name);
// The variable, created in the first free record when missing; nullptr when the store is full.
Rgameint* findOrCreateVariable(Engine& engine, std::string_view name);

// Number variables go through the recently-set cache first: a hit is used directly, a variable
// found in the store (or created) is entered into the cache.
Rgameint* findNumberVariable(Engine& engine, std::string_view name);
Rgameint* findOrCreateNumberVariable(Engine& engine, std::string_view name);

// The boolean named `name`, created (clear) in the first free record when missing; nullptr when
// all records are used.
RGamebool* findOrCreateBool(Engine& engine, std::string_view name);

}  // namespace qm
