#pragma once

#include "data/game_file_reader.h"
#include "world/world.h"

namespace qm {

// Reads game.004, the languages; `reader` may be null when the game has no such file. Line 1
// is not used. The base language (langs[0]) comes first: nine sections, lists 1 to 9, each
// ended by a line beginning "*/*" (the ninth also by the end of the file). The "*/*" line that
// ends a ninth section starts the next language (1, 2, ...), named by its characters 4..;
// languages beyond the tenth are read and dropped. Lines are kept as written, empty ones too,
// since scripts address them by line number.
//
// Then, with or without a file, the prefix "*NEU*" is cut from every line of lists 1, 3, 5, 6,
// 7 and 8 of every language; the voice lists (2, 4) and the interface words (9) keep it.
void readGame004(GameFileReader* reader, World& world);

// List n (1..9) of a language: speech, voicespeech, offspeech, voiceoffspeech, showinfo,
// textout, setstring, row, kommandos. Null for another n.
TStringList* languageList(RLang& language, int n);

}  // namespace qm
