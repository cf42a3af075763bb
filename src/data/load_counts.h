#pragma once

namespace qm {

// What the game readers counted, for the summary in the console log.
struct LoadCounts {
    int items = 0;       // "//Item" blocks of game.002
    int objects = 0;     // "//Object" blocks (object definitions)
    int looks = 0;       // "//Character" blocks
    int characters = 0;  // "//Rcharacter" blocks
    int rooms = 0;       // "//Room" blocks
    int scripts = 0;     // "//Cutscene" blocks of game.003
};

}  // namespace qm
