#pragma once

#include <string>

#include "world/types.h"

namespace qm {

// The text tables of one language. The base language (0) uses the nine lists only; its
// kommandos list is the key list for translating interface words.
struct RLang {
    TStringList speech;
    TStringList voicespeech;
    TStringList offspeech;
    TStringList voiceoffspeech;
    TStringList showinfo;
    TStringList textout;
    TStringList setstring;
    TStringList row;
    TStringList kommandos;
    std::string name;
};

}  // namespace qm
