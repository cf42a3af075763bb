#pragma once

#include <string>

#include "world/types.h"

namespace qm {

// A named script ("//Cutscene" block): cutscenes, text scenes, the main script and functions.
struct Rcutscene {
    std::string name;
    TStringList skript;
    TStringList exlist;
};

}  // namespace qm
